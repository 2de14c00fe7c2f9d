// SPDX-License-Identifier: MIT
#pragma once
// Who is auditing, where and when: this computer's name, the user's login
// name and the local date, for reconciling fonts with the licences a firm
// owns. One file per system behind this header.

#include <chrono>
#include <string>

namespace quorvale {

// The host name ("design-03"); empty when the system will not say.
std::string thisMachineName();

// The login name of the user running the program; empty when unknown.
std::string thisUserName();

// Today in the local time zone.
std::chrono::year_month_day localToday();

} // namespace quorvale

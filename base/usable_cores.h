// SPDX-License-Identifier: MIT
#pragma once
// How many processors this program may run on: those its affinity allows
// (taskset, a container's CPU set, Windows' process affinity), not all the
// machine has. Threads beyond them only take turns, each turn a switch.
// One file per system behind this header.

namespace quorvale {

// At least one.
unsigned usableCores();

} // namespace quorvale

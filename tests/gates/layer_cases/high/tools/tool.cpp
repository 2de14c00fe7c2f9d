// SPDX-License-Identifier: MIT
// A folder's own row wins over its parent's.
#include "top/top.h"

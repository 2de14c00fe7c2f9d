// SPDX-License-Identifier: MIT
#pragma once
#include "high.h"
#include "low/low.h"
#include "top/top.h" // refused: an include pointing outward

// SPDX-License-Identifier: MIT
#pragma once
#include "high/high.h" // refused: an include pointing outward
#include "low/other.h"

#include <QString> // refused: an include of Qt below the layers that may see it
#include <string>

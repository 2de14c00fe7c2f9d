// SPDX-License-Identifier: MIT
#pragma once
#include "high/high.h"
#include "low/low.h"

#include <QWidget>

// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// placeholder
#include "formulas/decision/check.h"

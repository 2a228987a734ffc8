// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The program's colours as Qt's, for the code that hands them to Qt: platform/
// and the window in app/. The drawing code (display/, picture/) never needs it.

#include <QColor>

#include "platform/colors.h"

namespace platform {

inline QColor ToQColor(TColor c) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace platform

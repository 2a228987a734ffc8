// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#pragma once
// The classic look: Qt's "Windows" style with a palette of the classic system
// colours and the program's face as the application font.

class QApplication;

namespace platform {

void ApplyClassicLook(QApplication& app);

}  // namespace platform

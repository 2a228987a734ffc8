// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Qt's own texts (the context menus of line edits and scroll bars, key names in
// menus) in Russian, from the translations Qt ships (Debian's
// qt6-translations-l10n), to match the program's Russian interface.

class QCoreApplication;

namespace platform {

// Loads qtbase_ru from Qt's translations folder into the application. Returns
// false (and Qt's texts stay English) where it is not installed.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace platform

// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/main_window.h"
#include "platform/classic_look.h"
#include "platform/qt_translations.h"

namespace {

// Benchmark hook, used only by scripts/bench: with the environment variable
// KELVADO_QUIT_AFTER_FIRST_PAINT set to a non-empty value, the program quits as
// soon as its window has painted once, so that timing the whole process measures
// start-up to the first painted window. Without the variable (as for every user)
// no filter is installed and nothing changes.
class QuitAfterFirstPaint final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued, so that this paint and those of the controls it carries finish first.
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

constexpr char kHelp[] =
    "Usage: kelvado [-h|--help] [-v|--version] [Qt options]\n"
    "Shows the multiple-angle expansions of cos(nx), sin(nx), tn(nx) and ctg(nx)\n"
    "for n from 1 to 20 in a window (the interface is in Russian).\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform or -style, are passed to Qt.\n"
    "For the identities on the command line, for any n up to 1000, see kelvado-cli.\n"
    "See kelvado(1).\n";

// --help and --version are answered before anything of Qt starts, so that they
// need no display. They are matched whole: Qt takes its own options from the
// same line (-platform, -style, -visual, ...), which a parser that splits
// clusters of short options would misread ("-visual" as "-v").
const char* StartUpAnswer(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return kHelp;
    if (std::strcmp(argv[i], "-v") == 0 || std::strcmp(argv[i], "--version") == 0) {
      return "kelvado " KELVADO_VERSION "\n";
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* answer = StartUpAnswer(argc, argv)) {
    // A full disk or a closed output is said, as GNU tools say it, not hidden.
    if (std::fputs(answer, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "kelvado: write error: %s\n", std::strerror(errno));
    return 1;
  }
  QApplication application(argc, argv);
  // Lets the desktop match the window to its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(KELVADO_APP_ID));
  platform::ApplyClassicLook(application);
  platform::InstallQtTranslations(application);
  const auto form = app::CreateMainWindow();
  QuitAfterFirstPaint quitAfterFirstPaint;
  if (!qEnvironmentVariableIsEmpty("KELVADO_QUIT_AFTER_FIRST_PAINT"))
    form->installEventFilter(&quitAfterFirstPaint);
  form->show();
  return application.exec();
}

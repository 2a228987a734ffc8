#include <QApplication>

#include "app/main_window.h"
#include "platform/classic_look.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Lets the desktop match the window to its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(KELVADO_APP_ID));
  platform::ApplyClassicLook(application);
  const auto form = app::CreateMainWindow();
  form->show();
  return application.exec();
}

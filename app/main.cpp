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

}  // namespace

int main(int argc, char** argv) {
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

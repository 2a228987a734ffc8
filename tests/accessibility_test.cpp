// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
// What assistive technology reads of the window, through Qt's accessibility
// interfaces: the tree without the hidden storage fields and the cover, the
// formula area's description after each kind of command, the notification
// shown anew by every command, the labelled n field and the scroll position.
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "window_fixture.h"

namespace {

const QString kNoFormula = QString::fromUtf8("Формулы пока нет");

// The show and hide events of a widget, from which Qt raises the accessibility
// events ObjectShow and ObjectHide (they reach no handler on the offscreen
// platform, which has no accessibility bridge; the real-window test listens to
// them over AT-SPI).
class ShowsAndHides : public QObject {
 public:
  explicit ShowsAndHides(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QEvent::Type> seen;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
      seen.push_back(event->type());
    return false;
  }
};

QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  testing_support::Window form_;

 private slots:
  void init() { form_.Open(); }
  void cleanup() { form_.Close(); }

  void theWindowsChildrenInTheTree() {
    QAccessibleInterface* window = Interface(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kelvado"));
    QList<QPair<QAccessible::Role, QString>> children;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      QVERIFY(child && child->isValid());
      QCOMPARE(window->indexOfChild(child), i);
      QCOMPARE(child->parent(), window);
      children.append({child->role(), child->text(QAccessible::Name)});
    }
    using R = QAccessible::Role;
    const QList<QPair<QAccessible::Role, QString>> expected = {
        {R::StaticText, QString::fromUtf8("   разложение тригонометрических функций    ")},
        {R::StaticText, QString::fromUtf8("количество частей n")},
        {R::StaticText, QString::fromUtf8("  (  теоремы сложения для кратных аргументов: "
                                          "cos(nx), sin(nx), tn(nx), ctg(nx)  )")},
        {R::Graphic, QString::fromUtf8("Формула")},
        {R::Graphic, QString::fromUtf8("Рисунок")},
        {R::StaticText, QStringLiteral("www.kelvado.test")},
        {R::EditableText, QString::fromUtf8("количество частей n")},
        {R::PushButton, QStringLiteral("cos")},
        {R::PushButton, QStringLiteral("sin")},
        {R::PushButton, QStringLiteral("tn")},
        {R::PushButton, QStringLiteral("ctg")},
        {R::ScrollBar, QString::fromUtf8("Прокрутка формулы")},
        {R::Notification, kNoFormula},
    };
    QCOMPARE(children, expected);
  }

  // Storage and the cover: no child of the window, and nothing to read or write
  // even for a client holding their interfaces.
  void theHiddenFieldsAndTheCoverAreOutOfTheTree_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Edit2, the formula or numerator") << "Edit2";
    QTest::newRow("Edit3, the denominator") << "Edit3";
    QTest::newRow("Label4, the cover") << "Label4";
  }
  void theHiddenFieldsAndTheCoverAreOutOfTheTree() {
    QFETCH(QString, name);
    form_.Command("Button3", "4");  // gives the fields text
    QWidget* widget = form_->findChild<QWidget*>(name);
    QAccessibleInterface* iface = Interface(widget);
    QVERIFY(iface);
    QVERIFY(!iface->isValid());
    QVERIFY(!iface->textInterface());
    QVERIFY(!iface->editableTextInterface());
    QVERIFY(iface->text(QAccessible::Value).isEmpty());
    QVERIFY(iface->text(QAccessible::Name).isEmpty());
    QCOMPARE(Interface(form_.get())->indexOfChild(iface), -1);
    // Events about them name no object.
    QAccessibleEvent event(widget, QAccessible::ObjectHide);
    QVERIFY(!event.accessibleInterface());
  }

  void theFormulaAreaDescribesTheIdentity_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("description");
    QTest::newRow("cos 5") << "Button1" << "5"
                           << QString::fromUtf8(
                                  "cos(5x) = cos^5x-10*cos^3x*sin^2x+5*cos x*sin^4x\n"
                                  "косинус 5 икс равно косинус в степени 5 икс минус 10 умножить "
                                  "на косинус в кубе икс умножить на синус в квадрате икс плюс 5 "
                                  "умножить на косинус икс умножить на синус в степени 4 икс");
    QTest::newRow("tn 5") << "Button3" << "5"
                          << QString::fromUtf8(
                                 "tn(5x) = (5*tn x-10*tn^3x+tn^5x)/(1-10*tn^2x+5*tn^4x)\n"
                                 "тангенс 5 икс равно дробь: числитель 5 умножить на тангенс икс "
                                 "минус 10 умножить на тангенс в кубе икс плюс тангенс в степени "
                                 "5 икс, знаменатель 1 минус 10 умножить на тангенс в квадрате "
                                 "икс плюс 5 умножить на тангенс в степени 4 икс");
    QTest::newRow("sin 1") << "Button2" << "1"
                           << QString::fromUtf8("sin(x) = sin x\nсинус икс равно синус икс");
    QTest::newRow("ctg with an empty n field") << "Button4" << "" << kNoFormula;
  }
  void theFormulaAreaDescribesTheIdentity() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QString, description);
    QAccessibleInterface* area = Interface(form_->Image1);
    QCOMPARE(area->text(QAccessible::Description), kNoFormula);
    form_.Command(qPrintable(button), n);
    QCOMPARE(area->text(QAccessible::Name), QString::fromUtf8("Формула"));
    QCOMPARE(area->text(QAccessible::Description), description);
  }

  // Only a command changes the description: the identity is that of the last
  // command, not of the n field or of the part scrolled into view.
  void theDescriptionFollowsTheLastCommandOnly() {
    form_.Command("Button4", "2");
    const QString ctg2 = QString::fromUtf8(
        "ctg(2x) = (ctg^2x-1)/(2*ctg x)\nкотангенс 2 икс равно дробь: числитель котангенс в "
        "квадрате икс минус 1, знаменатель 2 умножить на котангенс икс");
    QAccessibleInterface* area = Interface(form_->Image1);
    QCOMPARE(area->text(QAccessible::Description), ctg2);
    form_->Edit1->setText("9");
    form_->ScrollBar1->setValue(70);
    QCOMPARE(area->text(QAccessible::Description), ctg2);
    form_.Command("Button1", "");
    QCOMPARE(area->text(QAccessible::Description), kNoFormula);
  }

  // Screen readers speak a notification when it appears, so every command hides
  // it and shows it again, with the identity in words as its name.
  void everyCommandShowsTheNotificationAnew_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("sin 2") << "Button2" << "2"
                           << QString::fromUtf8("синус 2 икс равно 2 умножить на косинус икс "
                                                "умножить на синус икс");
    QTest::newRow("tn 1") << "Button3" << "1"
                          << QString::fromUtf8("тангенс икс равно дробь: числитель тангенс "
                                               "икс, знаменатель 1");
    QTest::newRow("cos with an empty n field") << "Button1" << "" << kNoFormula;
  }
  void everyCommandShowsTheNotificationAnew() {
    QFETCH(QString, button);
    QFETCH(QString, n);
    QFETCH(QString, spoken);
    QAccessibleInterface* notice = Interface(form_->FormulaNotice);
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), kNoFormula);
    QVERIFY(!notice->state().invisible);

    for (int run = 0; run < 2; ++run) {  // the same command twice: shown again
      ShowsAndHides events(form_->FormulaNotice);
      form_.Command(qPrintable(button), n);
      QCOMPARE(events.seen, std::vector<QEvent::Type>({QEvent::Hide, QEvent::Show}));
      QCOMPARE(notice->text(QAccessible::Name), spoken);
      QVERIFY(!notice->state().invisible);
    }
  }

  // The notification is the only place the window changes for it: it is never
  // seen, takes no click and no focus.
  void theNotificationDrawsNothingAndTakesNothing() {
    platform::Notification* notice = form_->FormulaNotice;
    QVERIFY(notice->size().isEmpty());
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
  }

  void scrollingAndTheNFieldRaiseNoNotification() {
    form_.Command("Button1", "4");
    ShowsAndHides events(form_->FormulaNotice);
    form_->ScrollBar1->setValue(30);
    form_->Edit1->setText("8");
    QVERIFY(events.seen.empty());
  }

  void theNFieldIsLabelled() {
    QAccessibleInterface* field = Interface(form_->Edit1);
    QCOMPARE(field->text(QAccessible::Name), QString::fromUtf8("количество частей n"));
    const auto labels = field->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), form_->Label2);
  }

  void theScrollBarSaysItsPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("description");
    QTest::newRow("start") << 0 << QString::fromUtf8("Позиция 0 из 100");
    QTest::newRow("37") << 37 << QString::fromUtf8("Позиция 37 из 100");
    QTest::newRow("end") << 100 << QString::fromUtf8("Позиция 100 из 100");
  }
  void theScrollBarSaysItsPosition() {
    QFETCH(int, position);
    QFETCH(QString, description);
    form_->ScrollBar1->setValue(55);
    form_->ScrollBar1->setValue(position);
    QAccessibleInterface* bar = Interface(form_->ScrollBar1);
    QCOMPARE(bar->text(QAccessible::Name), QString::fromUtf8("Прокрутка формулы"));
    QCOMPARE(bar->text(QAccessible::Description), description);
  }

  void thePictureIsNamedAndDescribed() {
    QAccessibleInterface* picture = Interface(form_->Image2);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QString::fromUtf8("Рисунок"));
    QCOMPARE(picture->text(QAccessible::Description),
             QString::fromUtf8("Единичная окружность с углами x и nx, на осях отмечены "
                               "косинус и синус угла nx."));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

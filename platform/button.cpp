#include "platform/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

void Button::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();  // the style draws the bevel and the focus frame only
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect face = rect();
  if (isDown()) {
    face.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
  painter.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

}  // namespace platform

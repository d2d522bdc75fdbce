/*
 * Draws a bar along the top of a window, as one of its children, with the window's icon, its title
 * and a single button. A click on the button goes to the window's close(), so the window's close
 * event can still refuse it. Resizing the bar places the button, and painting reads that place to
 * see how much room the title has.
 */
#include "ui/close_only_title_bar.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPen>

namespace dezuzo {

namespace {

constexpr int kButtonSize = 18;
constexpr int kRightMargin = 8;
constexpr int kIconSize = 22;
constexpr int kIconLeft = 8;
constexpr int kSpacing = 10;

// A cross in the title bar's text colour.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("closeButton"));
    // A click on the cross must not take the keyboard focus from the window's controls.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("閉じる"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // Five pixels off each side leave an 8 by 8 cross in the 18-pixel button.
    const QRectF cross = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
  }
};

}  // namespace

CloseOnlyTitleBar::CloseOnlyTitleBar(QWidget& window)
    : QWidget(&window), closeButton_(new CloseButton(this)) {
  setObjectName(QStringLiteral("titleBar"));
  setGeometry(0, 0, window.width(), kHeight);
  connect(closeButton_, &QAbstractButton::clicked, &window, &QWidget::close);
}

bool CloseOnlyTitleBar::Needed() {
  // A prefix test, so that "wayland-egl" counts as well as "wayland".
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void CloseOnlyTitleBar::resizeEvent(QResizeEvent*) {
  // On a bar 369 wide the button starts at 343, which leaves the title 343 - 10 - 35 = 298 pixels.
  closeButton_->setGeometry(width() - kRightMargin - kButtonSize, (kHeight - kButtonSize) / 2,
                            kButtonSize, kButtonSize);
}

void CloseOnlyTitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QWidget* window = this->window();
  const int iconTop = (kHeight - kIconSize) / 2;
  window->windowIcon().paint(&painter, kIconLeft, iconTop, kIconSize, kIconSize);
  // The title after the icon, cut short well before the close button.
  const QRect room(kIconLeft + kIconSize + kSpacing / 2, 0,
                   closeButton_->x() - kSpacing - (kIconLeft + kIconSize + kSpacing / 2), kHeight);
  painter.setPen(palette().color(QPalette::WindowText));
  const QString title =
      fontMetrics().elidedText(window->windowTitle(), Qt::ElideRight, room.width());
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace dezuzo

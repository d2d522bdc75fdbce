#include "ui/platform/close_only_title_bar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPen>

namespace dezuzo {

namespace {

constexpr int kButtonSize = 18;
constexpr int kRightMargin = 8;
constexpr int kIconSize = 22;
constexpr int kIconLeft = 8;
constexpr int kSpacing = 5;
// The cross spans the button's height over 2.3, as in Qt's own decorations.
constexpr qreal kCrossSize = kButtonSize / 2.3;
// Qt's own Wayland decorations write the title in the application's font at this size.
constexpr int kTitlePixelSize = 14;

// The title bar's text colour, as Qt's own Wayland decorations take it: the palette's window
// text, disabled while the window is not active.
QColor TextColour(const QWidget& bar) {
  const QPalette palette = QGuiApplication::palette();
  return palette.color(bar.isActiveWindow() ? QPalette::Active : QPalette::Disabled,
                       QPalette::WindowText);
}

// A cross in the title bar's text colour.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("closeButton"));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("閉じる"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(TextColour(*this), 2));
    const qreal arm = kCrossSize / 2;
    const QPointF centre = QRectF(rect()).center();
    const QRectF cross(centre - QPointF(arm, arm), centre + QPointF(arm, arm));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
  }
};

}  // namespace

CloseOnlyTitleBar::CloseOnlyTitleBar(QWidget& window)
    : QWidget(&window), closeButton_(new CloseButton(this)) {
  setObjectName(QStringLiteral("titleBar"));
  setGeometry(0, 0, window.width(), kHeight);
  // Some windows (message boxes) take their size only when they are shown.
  window.installEventFilter(this);
  connect(closeButton_, &QAbstractButton::clicked, &window, &QWidget::close);
}

bool CloseOnlyTitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(0, 0, parentWidget()->width(), kHeight);
  }
  return QWidget::eventFilter(watched, event);
}

bool CloseOnlyTitleBar::event(QEvent* event) {
  // The title and the cross change colour with the window's activation.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    update();
  }
  return QWidget::event(event);
}

bool CloseOnlyTitleBar::Needed() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void CloseOnlyTitleBar::resizeEvent(QResizeEvent*) {
  closeButton_->setGeometry(width() - kRightMargin - kButtonSize, (kHeight - kButtonSize) / 2,
                            kButtonSize, kButtonSize);
}

void CloseOnlyTitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
  const QWidget* window = this->window();
  const int iconTop = (kHeight - kIconSize) / 2;
  window->windowIcon().paint(&painter, kIconLeft, iconTop, kIconSize, kIconSize);
  // The title centred across the whole bar, cut off between the icon and the cross.
  const int left = kIconLeft + kIconSize + kSpacing;
  painter.setClipRect(QRect(left, 0, closeButton_->x() - kSpacing - left, kHeight));
  QFont font = QGuiApplication::font();
  font.setPixelSize(kTitlePixelSize);
  painter.setFont(font);
  painter.setPen(TextColour(*this));
  // Placed on whole pixels from the top left, as Qt's decorations place theirs.
  const QFontMetricsF metrics(font);
  const QString title = window->windowTitle();
  const QPoint topLeft(static_cast<int>((width() - metrics.horizontalAdvance(title)) / 2),
                       static_cast<int>((kHeight - metrics.height()) / 2));
  painter.drawText(QPointF(topLeft) + QPointF(0, metrics.ascent()), title);
}

}  // namespace dezuzo

/*
 * Turns each QMessageBox shown anywhere in the application into a checked, recorded and dismissed
 * event. The application-wide event filter notices the show and queues a zero-delay timer, which
 * fires in the event loop the box runs. The handler then checks the box, stores its text with the
 * board, runs the callback and clicks OK. Failed checks are reported without stopping that
 * sequence, so a blocked caller gets control back.
 */
#include "message_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace dezuzo::test {

namespace {

// Ink (pixels other than the background) of a grab within the rows given.
QPair<int, int> InkColumns(const QImage& shown, int top, int bottom) {
  const QRgb background = shown.pixel(0, 0);
  // Starting past both edges lets the first ink pixel set both bounds. With no ink in a
  // 233-pixel-wide grab the result is {233, -1}, and left > right tells the caller that nothing
  // was drawn.
  int left = shown.width(), right = -1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

// Wide enough for the title beside the window manager's buttons, with neither minimise nor
// maximise asked for, and the text and the OK button centred across it.
void ExpectLaidOutForItsTitle(const QMessageBox& box) {
  const Qt::WindowFlags flags = box.windowFlags();
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(box.width(), 233) << "wide enough for a title bar to show \"DEZuzo\" whole";

  const QAbstractButton* ok = box.button(QMessageBox::Ok);
  if (ok == nullptr) {
    ADD_FAILURE() << "no OK button";
    return;
  }
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  const QImage shown = const_cast<QMessageBox&>(box).grab().toImage();
  // The button's geometry is relative to its own parent, so it is moved into the box's coordinates
  // before being compared with the box's width.
  const QRect button = ok->geometry().translated(ok->parentWidget()->mapTo(&box, QPoint()));
  // The text is all the ink above the button.
  const auto [left, right] = InkColumns(shown, 0, button.top() - 1);
  EXPECT_LE(left, right) << "no text above the OK button";
  EXPECT_LE(std::abs(left - (shown.width() - 1 - right)), 2)
      << "text ink from " << left << " to " << right << " in " << shown.width();
  // QRect::right() is the last column inside the button. An 80-pixel button at 76 ends at 155 and
  // leaves 233 - 1 - 155 = 77 on the right; the tolerance of 1 allows for such an odd remainder.
  EXPECT_LE(std::abs(button.left() - (box.width() - 1 - button.right())), 1)
      << "OK at " << button.left() << ".." << button.right() << " in " << box.width();
}

void ExpectTheRulesConvention(const QMessageBox& box, const QWidget& form) {
  EXPECT_EQ(box.windowTitle(), QStringLiteral("DEZuzo"));
  EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
  EXPECT_TRUE(box.iconPixmap().isNull());
  EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box.buttons().size(), 1);
  int shownButtons = 0;
  for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(&box)) ++shownButtons;
  }
  EXPECT_EQ(shownButtons, 1) << "a box shows one button only";
  EXPECT_EQ(box.parentWidget(), &form) << "the game window owns the box";
  ExpectLaidOutForItsTitle(box);
}

void ClickOk(QMessageBox& box) {
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  if (ok == nullptr) {
    ADD_FAILURE() << "the box has no OK button";
    // Ends the box's loop even without a button to click; otherwise the code that opened it would
    // keep waiting.
    box.done(0);
    return;
  }
  QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
  if (box.isVisible()) {
    ADD_FAILURE() << "a click on OK left the box open";
    box.done(0);
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SeenMessage& message) {
  return out << "\"" << message.text.toStdString() << "\" over " << message.board;
}

MessageBoxWatcher::MessageBoxWatcher(const QWidget& form) : form_(form) {
  // Filtering at the application catches boxes that do not exist yet.
  qApp->installEventFilter(this);
}

QList<SeenMessage> MessageBoxWatcher::TakeSeen() {
  QList<SeenMessage> seen;
  seen.swap(seen_);
  return seen;
}

bool MessageBoxWatcher::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  // A show during Meet comes from the callback's hiding and reshowing the box; meeting_ keeps it
  // from being recorded twice.
  if (box != nullptr && box != meeting_ && event->type() == QEvent::Show) {
    // The box's own event loop runs this once the box is shown and laid out.
    QTimer::singleShot(0, box, [this, box] { Meet(*box); });
  }
  return false;
}

void MessageBoxWatcher::Meet(QMessageBox& box) {
  meeting_ = &box;
  ExpectTheRulesConvention(box, form_);
  const SeenMessage message{box.text(), ReadBoard(form_)};
  // Stored before the callback runs, so TakeSeen called from there already includes this box.
  seen_.append(message);
  if (onEachBox_) onEachBox_(message);
  ClickOk(box);
  meeting_ = nullptr;
}

}  // namespace dezuzo::test

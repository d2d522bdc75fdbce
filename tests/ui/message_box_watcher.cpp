#include "message_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace dezuzo::test {

std::ostream& operator<<(std::ostream& out, const SeenMessage& message) {
  return out << "\"" << message.text.toStdString() << "\" over " << message.board;
}

MessageBoxWatcher::MessageBoxWatcher(const QWidget& form) : form_(form) {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::Poll);
  timer_.start();
}

QList<SeenMessage> MessageBoxWatcher::TakeSeen() {
  QList<SeenMessage> seen;
  seen.swap(seen_);
  return seen;
}

void MessageBoxWatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;

  EXPECT_EQ(box->windowTitle(), QStringLiteral("DEZuzo"));
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
  EXPECT_TRUE(box->iconPixmap().isNull());
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box->buttons().size(), 1);
  int shownButtons = 0;
  for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(box)) ++shownButtons;
  }
  EXPECT_EQ(shownButtons, 1) << "a box shows one button only";

  const SeenMessage message{box->text(), ReadBoard(form_)};
  seen_.append(message);
  if (onEachBox_) onEachBox_(message);

  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok == nullptr) {
    ADD_FAILURE() << "the box has no OK button";
    box->done(0);
    return;
  }
  QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
  if (box->isVisible()) {
    ADD_FAILURE() << "a click on OK left the box open";
    box->done(0);
  }
}

}  // namespace dezuzo::test

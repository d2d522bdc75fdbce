#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/message_box.h"

namespace dezuzo::test {
namespace {

// Where the window manager lets the user minimise, maximise or fill the screen with a message
// box, the box undoes it at once: out of sight it would leave the game waiting on it.
TEST(MessageBox, UndoesEveryMinimiseOrMaximiseAtOnce) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  bool met = false;
  QTimer::singleShot(0, &owner, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    met = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    ExpectMinimiseAndMaximiseUndone(*box);
    box->button(QMessageBox::Ok)->click();
  });
  RunMessageBox(owner, QStringLiteral("後手の番です"));
  EXPECT_TRUE(met) << "no message box opened";
}

}  // namespace
}  // namespace dezuzo::test

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "shown_form.h"
#include "ui/message_box.h"

namespace dezuzo::test {
namespace {

using MessageBox = ShownForm;

// Where the window manager lets the user minimise, maximise or fill the screen with a message
// box, the box undoes it at once: out of sight it would leave the game waiting on it.
TEST_F(MessageBox, UndoesEveryMinimiseOrMaximiseAtOnce) {
  MessageBoxWatcher watcher(form_);
  watcher.OnEachBox([](const SeenMessage&) {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    ExpectMinimiseAndMaximiseUndone(*box);
  });
  RunMessageBox(form_, QStringLiteral("後手の番です"));
  EXPECT_EQ(watcher.TakeSeen(), (QList<SeenMessage>{{"後手の番です", {"先手", "", {}}}}));
}

}  // namespace
}  // namespace dezuzo::test

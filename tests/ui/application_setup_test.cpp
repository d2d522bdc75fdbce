#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "ui/japanese_font.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

// The tests' main sets the application up as the program's does, before any window: the
// desktop knows the program by its ID, and the window face at 9 pt is the default font of
// every window made afterwards, the message boxes included, which the game window leaves as
// it is.
TEST(ApplicationSetup, NamesTheProgramAndGivesEveryWindowTheWindowFace) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(DEZUZO_APP_ID));
  const QFont face = JapaneseFont(9);
  EXPECT_EQ(QApplication::font(), face);
  QMessageBox box;
  EXPECT_EQ(box.font(), face);
  Form1 form;
  EXPECT_EQ(form.font(), face);
  EXPECT_EQ(QApplication::font(), face);
}

}  // namespace
}  // namespace dezuzo::test

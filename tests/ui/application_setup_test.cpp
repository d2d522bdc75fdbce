#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "ui/japanese_font.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

// The tests' main sets the application up as the program's does, before any window: the
// desktop knows the program by its ID, and the window font at 9 pt is the default font of
// every window made afterwards, the message boxes included, which the game window leaves as
// it is.
TEST(ApplicationSetup, NamesTheProgramAndGivesEveryWindowTheWindowFont) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.dezuzo.DEZuzo"));
  const QFont windowFont = JapaneseFont(9);
  EXPECT_EQ(QApplication::font(), windowFont);
  QMessageBox box;
  EXPECT_EQ(box.font(), windowFont);
  Form1 form;
  EXPECT_EQ(form.font(), windowFont);
  EXPECT_EQ(QApplication::font(), windowFont);
}

}  // namespace
}  // namespace dezuzo::test

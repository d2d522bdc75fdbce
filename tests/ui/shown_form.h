#ifndef DEZUZO_TESTS_UI_SHOWN_FORM_H
#define DEZUZO_TESTS_UI_SHOWN_FORM_H

#include <QTest>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/main_window.h"

namespace dezuzo::test {

// A test on the game window as the user first sees it: shown and active. An About dialog the
// test opened is closed afterwards, so the next test starts without one.
class ShownForm : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }
  void TearDown() override { CloseAboutDialogs(); }

  Form1 form_;
};

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_SHOWN_FORM_H

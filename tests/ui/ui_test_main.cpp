#include <QApplication>
#include <QByteArray>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "soak_child.h"
#include "ui/application_setup.h"

int main(int argc, char* argv[]) {
  // The tests draw real widgets but need no display; listing them needs none either.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  }
  QApplication application(argc, argv);
  // As the program does before its first window.
  dezuzo::SetUpApplication();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], dezuzo::test::kSoakChildArgument) == 0 && i + 2 < argc) {
      return dezuzo::test::RunSoakChild(
          static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10)), std::atoi(argv[i + 2]));
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  // A death test runs in the test binary started afresh: a fork would copy Qt's threads' state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}

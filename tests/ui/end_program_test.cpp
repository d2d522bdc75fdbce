#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include "end_program_child.h"

namespace dezuzo::test {
namespace {

// The losing card's message, then EndProgram: the process must end at once with status 0,
// with no close event, no destructor and nothing of the clicking handler after it.
TEST(EndProgram, TheLosingCardEndsTheProcessAtOnceWithStatusZero) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kEndProgramChildArgument)});
  ASSERT_TRUE(child.waitForStarted(10000));
  ASSERT_TRUE(child.waitForFinished(30000)) << "the child did not end";

  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  EXPECT_EQ(output.toStdString(), "about dialog open\nmessage あなたの負けです\n");
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit)
      << "stderr: " << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitCode(), 0);
}

}  // namespace
}  // namespace dezuzo::test

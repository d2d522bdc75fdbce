#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iostream>

#include <gtest/gtest.h>

#include "soak_child.h"

namespace dezuzo::test {
namespace {

constexpr int kActions = 10000;
// Each child finishes within this budget unless the game ends first, so the window's normal
// end, with its destructors and the at-exit leak check, is part of the soak too.
constexpr int kChildBudget = 400;
constexpr unsigned kFirstSeed = 20261220;

struct ChildReport {
  bool ended = false;  // by the game's end message, not by the budget
  int actions = 0;
  int boxes = 0;
  int aboutDialogs = 0;
};

// Reads the child's last line; returns false when it is neither of the two reports.
bool ParseReport(const QString& output, ChildReport& report) {
  static const QRegularExpression pattern(
      QStringLiteral("(?:finished (\\d+)|ended after (\\d+) by \\S+) with (\\d+) boxes, (\\d+) "
                     "About dialogs\\n$"));
  const QRegularExpressionMatch match = pattern.match(output);
  if (!match.hasMatch()) return false;
  report.ended = match.capturedLength(2) > 0;
  // The action that brought the end message counts too.
  report.actions = report.ended ? match.captured(2).toInt() + 1 : match.captured(1).toInt();
  report.boxes = match.captured(3).toInt();
  report.aboutDialogs = match.captured(4).toInt();
  return true;
}

// Ten thousand random user actions on the real window, in children that are started anew
// whenever the game ends the program: none may crash, leak (under LeakSanitizer), leave a box
// or menu open, or end in any other way than its report says.
TEST(UiSoak, TenThousandRandomActionsEndOnlyByTheGameWithNoCrashOrLeak) {
  int done = 0;
  int children = 0;
  int endings = 0;
  int boxes = 0;
  int aboutDialogs = 0;
  for (unsigned seed = kFirstSeed; done < kActions; ++seed) {
    const int budget = std::min(kChildBudget, kActions - done);
    const QStringList arguments = {QString::fromLatin1(kSoakChildArgument), QString::number(seed),
                                   QString::number(budget)};
    const std::string replay = "replay: " + QCoreApplication::applicationFilePath().toStdString() +
                               " " + arguments.join(QLatin1Char(' ')).toStdString();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(child.waitForStarted(10000)) << replay;
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child hung; " << replay;
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const std::string errors = child.readAllStandardError().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the child crashed; " << replay << "\n"
                                                        << output.toStdString() << errors;
    ASSERT_EQ(child.exitCode(), 0)
        << (child.exitCode() == kSoakLeakStatus ? "a leak; " : "") << replay << "\n"
        << output.toStdString() << errors;
    ChildReport report;
    ASSERT_TRUE(ParseReport(output, report))
        << "the child ended without its report; " << replay << "\n"
        << output.toStdString() << errors;
    ASSERT_LE(report.actions, budget) << replay;
    ASSERT_TRUE(report.ended || report.actions == budget) << replay;
    done += report.actions;
    ++children;
    endings += report.ended ? 1 : 0;
    boxes += report.boxes;
    aboutDialogs += report.aboutDialogs;
  }
  std::cout << "soak: " << done << " actions in " << children << " children, " << endings
            << " ended by the game, " << boxes << " message boxes dismissed, " << aboutDialogs
            << " About dialogs opened\n";
  EXPECT_EQ(done, kActions);
  EXPECT_GT(boxes, 0);
  EXPECT_GT(aboutDialogs, 0);
}

}  // namespace
}  // namespace dezuzo::test

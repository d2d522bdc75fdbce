#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "game/messages.h"
#include "message_box_watcher.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

constexpr char kWitness[] = "witness: ";

// What the dying program saw, one line each on standard error, which the death test reads.
void Say(const QString& line) {
  std::fprintf(stderr, "%s%s\n", kWitness, line.toUtf8().constData());
  std::fflush(stderr);
}

// Says every close event that reaches a window it watches.
class CloseWitness : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) Say(QStringLiteral("close ") + watched->objectName());
    return false;
  }
};

// Opens the About dialog, clicks the losing card and dismisses the message; returns only if
// the program was not ended.
void LoseWithTheAboutDialogOpen() {
  CloseWitness witness;
  Form1 form;
  form.installEventFilter(&witness);
  QObject::connect(&form, &QObject::destroyed, [] { Say(QStringLiteral("destroyed Form1")); });
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    Say(QStringLiteral("never shown"));
    return;
  }

  ShowAboutDialog();
  for (QWidget* dialog : ShownAboutDialogs()) {
    dialog->installEventFilter(&witness);
    Say(QStringLiteral("about dialog open"));
  }

  MessageBoxWatcher watcher(form);
  watcher.OnEachBox(
      [](const SeenMessage& message) { Say(QStringLiteral("message ") + message.text); });
  ClickWidget(Control(form, QStringLiteral("Image3_11")));
  Say(QStringLiteral("the click returned"));
}

// Matches a dying program's standard error whose witness lines, without whatever else Qt or
// the sanitizers wrote, are exactly the expected ones, in order.
class WitnessedExactly : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit WitnessedExactly(std::string expected) : expected_(std::move(expected)) {}

  bool MatchAndExplain(const std::string& output,
                       ::testing::MatchResultListener* listener) const override {
    std::istringstream lines(output);
    std::string line;
    std::string seen;
    while (std::getline(lines, line)) {
      if (line.rfind(kWitness, 0) == 0) seen += line.substr(sizeof kWitness - 1) + "\n";
    }
    *listener << "witnessed:\n" << seen;
    return seen == expected_;
  }
  void DescribeTo(std::ostream* out) const override { *out << "witnesses:\n" << expected_; }

 private:
  std::string expected_;
};

// The losing card's message, then EndProgram: the process must end at once with status 0,
// with no close event, no destructor and nothing of the clicking handler after it.
TEST(EndProgram, TheLosingCardEndsTheProcessAtOnceWithStatusZero) {
  const std::string expected = std::string("about dialog open\nmessage ") + text::kYouLose + "\n";
  EXPECT_EXIT(LoseWithTheAboutDialogOpen(), ::testing::ExitedWithCode(0),
              ::testing::MakeMatcher(new WitnessedExactly(expected)));
}

}  // namespace
}  // namespace dezuzo::test

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "game/clock_random_source.h"
#include "game/messages.h"
#include "game/random_source.h"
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

// A shown game window that says its close events, its end and every message as they happen,
// and dismisses the messages.
struct WitnessedForm {
  explicit WitnessedForm(RandomSource& random) : form(random), watcher(form) {
    form.installEventFilter(&witness);
    QObject::connect(&form, &QObject::destroyed, [] { Say(QStringLiteral("destroyed Form1")); });
    watcher.OnEachBox(
        [](const SeenMessage& message) { Say(QStringLiteral("message ") + message.text); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) Say(QStringLiteral("never shown"));
  }

  void Click(const char* control) { ClickWidget(Control(form, QLatin1String(control))); }

  CloseWitness witness;  // first, so that it outlives the window it watches
  Form1 form;
  MessageBoxWatcher watcher;
};

// The computer's draws, in order; none beyond them.
class ScriptedDraws : public RandomSource {
 public:
  explicit ScriptedDraws(std::vector<float> draws) : draws_(std::move(draws)) {}
  void ReseedFromClock() override {}
  float Draw() override {
    if (next_ == draws_.size()) {
      Say(QStringLiteral("a draw beyond the script"));
      return 0.0f;
    }
    return draws_[next_++];
  }

 private:
  std::vector<float> draws_;
  std::size_t next_ = 0;
};

// Opens the About dialog, clicks the losing card and dismisses the message; returns only if
// the program was not ended.
void LoseWithTheAboutDialogOpen() {
  ClockRandomSource random;
  WitnessedForm game(random);
  ShowAboutDialog();
  for (QWidget* dialog : ShownAboutDialogs()) {
    dialog->installEventFilter(&game.witness);
    Say(QStringLiteral("about dialog open"));
  }
  game.Click("Image3_11");
  Say(QStringLiteral("the click returned"));
}

// Against the computer, the person opening: two turns of three cards, each answered by a
// random move (two cards, then three up to card 10), and a pass that leaves the computer at
// eleven flips, where it concedes. Returns only if the program was not ended.
void BeatTheComputer() {
  ScriptedDraws draws({0.5f, 0.9f});
  WitnessedForm game(draws);
  auto* personOpens = game.form.findChild<QAction*>(QStringLiteral("mnuPlay_0"));
  if (personOpens == nullptr) {
    Say(QStringLiteral("no mode entry"));
    return;
  }
  personOpens->trigger();
  QCoreApplication::processEvents();  // the entry's rule runs once the menu has closed
  for (const char* control :
       {"Image1_0", "Image1_1", "Image1_2", "Image1_5", "Image1_6", "Image1_7", "Command1"}) {
    game.Click(control);
  }
  Say(QStringLiteral("the pass returned"));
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

::testing::Matcher<const std::string&> WitnessesMessages(const std::string& before,
                                                         std::initializer_list<const char*> texts) {
  std::string expected = before;
  for (const char* text : texts) expected += std::string("message ") + text + "\n";
  return ::testing::MakeMatcher(new WitnessedExactly(expected));
}

// The program's two ends, EndProgram after the message: the process must end at once with
// status 0, with no close event, no destructor and nothing of the calling handler after it.
TEST(EndProgram, TheLosingCardEndsTheProcessAtOnceWithStatusZero) {
  EXPECT_EXIT(LoseWithTheAboutDialogOpen(), ::testing::ExitedWithCode(0),
              WitnessesMessages("about dialog open\n", {text::kYouLose}));
}

TEST(EndProgram, TheComputersConcessionEndsTheProcessAtOnceWithStatusZero) {
  EXPECT_EXIT(BeatTheComputer(), ::testing::ExitedWithCode(0),
              WitnessesMessages("", {text::kYouBegin, text::kHardOne, text::kYourTurn, text::kHmm,
                                     text::kYourTurn, text::kComputerLoses}));
}

}  // namespace
}  // namespace dezuzo::test

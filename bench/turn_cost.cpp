// What a turn costs: plays the game window as a person at it would, for the number of flips
// given as the argument (1000 without one). It clicks one face-up card after the other, answers
// every message box with a click on its OK button, lets the window repaint after each click,
// and opens a new window once the last ordinary card is turned. Under callgrind with
// --toggle-collect='*PlayFlips*' only the flips count, not the windows' starts. It prints how
// many flips and boxes it saw and, with a benchmark listening, waits for it to read its memory.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_pipe.h"
#include "game/card.h"
#include "ui/application_setup.h"
#include "ui/main_window.h"

namespace {

struct Tally {
  int flips = 0;
  int boxes = 0;
};

void Click(QWidget& widget) {
  QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
}

// Clicks the first `count` ordinary cards of a fresh window, each once; false when a card did
// not turn. A box the click opens is answered from inside it, once it shows.
Q_NEVER_INLINE bool PlayFlips(dezuzo::Form1& form, int count, Tally& tally) {
  for (dezuzo::CardIndex card = 0; card < count; ++card) {
    auto* image1 = form.findChild<QWidget*>(QStringLiteral("Image1_%1").arg(card));
    if (image1 == nullptr || !image1->isEnabled()) return false;
    QTimer::singleShot(0, &form, [&tally] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++tally.boxes;
        Click(*box->button(QMessageBox::Ok));
      }
    });
    Click(*image1);
    QCoreApplication::processEvents();  // the window repaints
    if (image1->isEnabled() || QApplication::activeModalWidget() != nullptr) return false;
    ++tally.flips;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  dezuzo::SetUpApplication();
  const int flips = argc > 1 ? std::atoi(argv[1]) : 1000;
  Tally tally;
  do {
    dezuzo::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QCoreApplication::processEvents();  // its first frame
    const int count = std::min<int>(flips - tally.flips, dezuzo::kLastOrdinaryCard + 1);
    if (!PlayFlips(form, count, tally)) {
      std::fprintf(stderr, "dezuzo_turn_cost: flip %d did not turn its card\n", tally.flips + 1);
      return 1;
    }
  } while (tally.flips < flips);
  std::printf("%d flips, %d boxes answered\n", tally.flips, tally.boxes);
  std::fflush(stdout);
  dezuzo::bench::TellTheBenchmark();
  return 0;
}

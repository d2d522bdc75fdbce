#include "soak_child.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "game/messages.h"
#include "message_box_watcher.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define DEZUZO_HAVE_LSAN 1
#endif

namespace dezuzo::test {

namespace {

void Say(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The program's end skips every at-exit check, so the leak check runs while the last message
// is still on screen.
void CheckLeaksBeforeTheEnd() {
#ifdef DEZUZO_HAVE_LSAN
  if (__lsan_do_recoverable_leak_check() != 0) {
    Say(QStringLiteral("leak"));
    std::_Exit(kSoakLeakStatus);
  }
#endif
}

struct Tally {
  int actions = 0;
  int boxes = 0;
  int aboutDialogs = 0;

  QString Counts() const {
    return QStringLiteral("%1 boxes, %2 About dialogs").arg(boxes).arg(aboutDialogs);
  }
};

// The message boxes are checked for the rules' convention as GoogleTest expectations, which
// record a failure even outside a test.
void ExitOnBrokenConvention() {
  if (::testing::Test::HasFailure()) {
    Say(QStringLiteral("a message box broke the convention"));
    std::_Exit(EXIT_FAILURE);
  }
}

// Counts the boxes; the game's end message first checks for leaks and says how the game ended.
void WatchTheBoxes(MessageBoxWatcher& watcher, Tally& tally) {
  watcher.OnEachBox([&tally](const SeenMessage& message) {
    ExitOnBrokenConvention();
    ++tally.boxes;
    if (message.text == QString::fromUtf8(text::kYouLose) ||
        message.text == QString::fromUtf8(text::kComputerLoses)) {
      CheckLeaksBeforeTheEnd();
      Say(QStringLiteral("ended after %1 by %2 with %3")
              .arg(tally.actions)
              .arg(message.text, tally.Counts()));
    }
  });
}

// Opens the menu by a click on its title in the menu bar, then clicks the entry.
void ChooseFromMenu(Form1& form, const char* menuName, const char* entryName) {
  auto* menu = form.findChild<QMenu*>(QLatin1String(menuName));
  auto* entry = form.findChild<QAction*>(QLatin1String(entryName));
  if (menu == nullptr || entry == nullptr) {
    Say(QStringLiteral("missing %1").arg(QLatin1String(entryName)));
    std::exit(EXIT_FAILURE);
  }
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(menu->menuAction()).center());
  if (!menu->isVisible()) {
    Say(QStringLiteral("the menu %1 did not open").arg(QLatin1String(menuName)));
    std::exit(EXIT_FAILURE);
  }
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  QCoreApplication::processEvents();  // the entry's rule runs once the menu has closed
}

enum class Action { kCard, kPass, kMode, kAbout, kCloseAbout, kLosingCard };

Action Draw(std::mt19937& random) {
  // Mostly play; the losing card rarely, since it ends the game.
  static std::discrete_distribution<int> weights{600, 200, 60, 30, 30, 1};
  return static_cast<Action>(weights(random));
}

}  // namespace

int RunSoakChild(unsigned seed, int actions) {
  std::mt19937 random(seed);
  Tally tally;
  {
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 4;
    MessageBoxWatcher watcher(form);
    WatchTheBoxes(watcher, tally);

    for (; tally.actions < actions; ++tally.actions) {
      switch (Draw(random)) {
        case Action::kCard:
          ClickWidget(Control(
              form,
              QStringLiteral("Image1_%1").arg(std::uniform_int_distribution<>(0, 10)(random))));
          break;
        case Action::kPass:
          ClickWidget(Control(form, QStringLiteral("Command1")));
          break;
        case Action::kMode: {
          const char* entries[] = {"mnuPlay_0", "mnuPlay_1", "mnuPlay_2"};
          ChooseFromMenu(form, "mnuGame", entries[std::uniform_int_distribution<>(0, 2)(random)]);
          break;
        }
        case Action::kAbout: {
          const bool wasOpen = !ShownAboutDialogs().isEmpty();
          ChooseFromMenu(form, "mnuHelp", "mnuVer");
          if (ShownAboutDialogs().size() != 1) {
            Say(QStringLiteral("the About dialog did not open"));
            return 5;
          }
          if (!wasOpen) ++tally.aboutDialogs;
          break;
        }
        case Action::kCloseAbout:
          CloseAboutDialogs();
          break;
        case Action::kLosingCard:
          ClickWidget(Control(form, QStringLiteral("Image3_11")));
          break;
      }
      QCoreApplication::processEvents();
      ExitOnBrokenConvention();
      if (QApplication::activeModalWidget() != nullptr ||
          QApplication::activePopupWidget() != nullptr) {
        Say(QStringLiteral("a box or menu stayed open after action %1").arg(tally.actions));
        return 6;
      }
    }
    CloseAboutDialogs();
    Say(QStringLiteral("finished %1 with %2").arg(tally.actions).arg(tally.Counts()));
  }
  return 0;
}

}  // namespace dezuzo::test

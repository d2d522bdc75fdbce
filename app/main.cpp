/*
 * Reads the arguments twice, before and after Qt takes out its own options, then opens the game
 * window and runs the event loop, whose result becomes the exit status.
 */
#include <QApplication>

#include <cstdio>

#include "app/command_line.h"
#include "app/japanese_font_check.h"
#include "app/start_failure.h"
#include "game/clock_random_source.h"
#include "ui/application_setup.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they need no display.
  const dezuzo::CommandLine asked(dezuzo::Arguments(argc, argv));
  // The error in asked goes unread, since Qt's own options still count as unknown here; --help
  // wins over --version.
  if (asked.Has("--help")) {
    std::fputs(dezuzo::HelpText().c_str(), stdout);
    return 0;
  }
  if (asked.Has("--version")) {
    std::fputs(dezuzo::VersionText().c_str(), stdout);
    return 0;
  }
  // Until the window is shown: a platform without a screen fails only there.
  dezuzo::HoldStartMessages();
  QApplication application(argc, argv);
  const dezuzo::CommandLine commandLine(QCoreApplication::arguments());
  if (!commandLine.Error().isEmpty()) {
    // Returning without this would lose the messages held so far.
    dezuzo::ReleaseStartMessages();
    std::fprintf(stderr, "dezuzo: %s\n%s\n", qPrintable(commandLine.Error()),
                 dezuzo::UsageLine().c_str());
    return 2;
  }
  if (const char* missing = dezuzo::MissingJapaneseFontMessage(); missing != nullptr) {
    std::fprintf(stderr, "%s\n", missing);
  }
  dezuzo::SetUpApplication();
  // Declared before the window, so it is destroyed after it.
  dezuzo::ClockRandomSource random;
  dezuzo::Form1 window(random);
  if (commandLine.Has("--keyboard")) window.EnableKeyboardPlay();
  window.show();
  dezuzo::ReleaseStartMessages();
  return application.exec();
}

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
  if (dezuzo::Asks(argc, argv, "--help")) {
    std::fputs(dezuzo::HelpText().c_str(), stdout);
    return 0;
  }
  if (dezuzo::Asks(argc, argv, "--version")) {
    std::fputs(dezuzo::VersionText().c_str(), stdout);
    return 0;
  }
  if (const char* option = dezuzo::QtOptionWithoutValue(argc, argv); option != nullptr) {
    std::fprintf(stderr, "dezuzo: the value of %s is missing; %s\n", option,
                 dezuzo::UsageLine().c_str());
    return 2;
  }
  // Until the window is shown: a platform without a screen fails only there.
  dezuzo::HoldStartMessages();
  QApplication application(argc, argv);
  // Qt has taken its own options out of the arguments: the rest are the program's.
  const dezuzo::CommandLine commandLine = dezuzo::ParseCommandLine(QCoreApplication::arguments());
  if (!commandLine.Error().empty()) {
    dezuzo::ReleaseStartMessages();
    std::fprintf(stderr, "dezuzo: %s; %s\n", commandLine.Error().c_str(),
                 dezuzo::UsageLine().c_str());
    return 2;
  }
  if (const char* missing = dezuzo::MissingJapaneseFontMessage(); missing != nullptr) {
    std::fprintf(stderr, "%s\n", missing);
  }
  dezuzo::SetUpApplication();
  dezuzo::ClockRandomSource random;
  dezuzo::Form1 window(random);
  if (commandLine.Has("--keyboard")) window.EnableKeyboardPlay();
  window.show();
  dezuzo::ReleaseStartMessages();
  return application.exec();
}

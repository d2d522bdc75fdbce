#include <QApplication>

#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/japanese_face_check.h"
#include "app/start_failure.h"
#include "game/clock_random_source.h"
#include "ui/japanese_font.h"
#include "ui/main_window.h"
#include "ui/qt_japanese_texts.h"

int main(int argc, char* argv[]) {
  // The command line is read before Qt starts, so --help and --version need no display.
  const dezuzo::CommandLine commandLine = dezuzo::ParseCommandLine(argc, argv);
  if (!commandLine.Unknown().empty()) {
    const std::string& unknown = commandLine.Unknown();
    std::fprintf(stderr, "dezuzo: %s %s; %s\n",
                 unknown.starts_with('-') ? "unknown option" : "unexpected argument",
                 unknown.c_str(), dezuzo::UsageLine().c_str());
    return 2;
  }
  if (commandLine.Has("--help")) {
    std::fputs(dezuzo::HelpText().c_str(), stdout);
    return 0;
  }
  if (commandLine.Has("--version")) {
    std::fputs(dezuzo::VersionText().c_str(), stdout);
    return 0;
  }
  std::optional<dezuzo::StartFailureGuard> guard(std::in_place);
  QApplication application(argc, argv);
  guard->RequireScreen();
  guard.reset();
  if (const char* missing = dezuzo::MissingJapaneseFaceMessage(); missing != nullptr) {
    std::fprintf(stderr, "%s\n", missing);
  }
  // Desktops find the program's entry and icon by this name (Wayland shows no icon without it).
  QGuiApplication::setDesktopFileName(QStringLiteral(DEZUZO_APP_ID));
  // The window face as the default font before any control exists, so that none first sets
  // itself up in another face (the game window sets it again for a window made elsewhere).
  QApplication::setFont(dezuzo::JapaneseFont(9));
  dezuzo::LoadQtJapaneseTexts();
  dezuzo::ClockRandomSource random;
  dezuzo::Form1 window(random);
  if (commandLine.Has("--keyboard")) window.EnableKeyboardPlay();
  window.show();
  return application.exec();
}

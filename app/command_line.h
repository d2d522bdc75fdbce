#ifndef DEZUZO_APP_COMMAND_LINE_H
#define DEZUZO_APP_COMMAND_LINE_H

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace dezuzo {

// The program's own options. Each is a switch; the program asks for one by its name with
// CommandLine::Has. A new option is one more row here (--help lists it).
struct OwnOption {
  std::string_view name;
  std::string_view help;
};
inline constexpr OwnOption kOwnOptions[] = {
    {"--help", "show this help and exit"},
    {"--version", "show the program's name and version and exit"},
    {"--keyboard", "play the cards by keyboard too (on by itself with a screen reader)"},
};

// The arguments as QCoreApplication::arguments() gives them, for reading them before Qt starts.
QStringList Arguments(int argc, const char* const argv[]);

// What the arguments ask for, read by QCommandLineParser, which takes a word after one dash as
// one option too (-keyboard). Before Qt starts, Qt's options are unknown ones among them; once
// QApplication has taken them out (QCoreApplication::arguments()), the rest are the program's.
class CommandLine {
 public:
  explicit CommandLine(QStringList arguments);
  // Whether the named own option was given.
  bool Has(std::string_view name) const;
  // What is wrong with the arguments, such as "Unknown option 'frob'.", or empty. A long
  // argument shows there by its first few dozen characters and "…".
  const QString& Error() const { return error_; }

 private:
  std::vector<std::string_view> given_;
  QString error_;
};

// "usage: dezuzo [--help] [--version] [Qt options]", without a line end.
std::string UsageLine();
// The text --help prints: the usage line, what the program is, every own option and a word on
// Qt's options.
std::string HelpText();
// The text --version prints: "dezuzo" and the version, one line.
std::string VersionText();

}  // namespace dezuzo

#endif  // DEZUZO_APP_COMMAND_LINE_H

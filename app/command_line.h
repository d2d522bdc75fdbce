#ifndef DEZUZO_APP_COMMAND_LINE_H
#define DEZUZO_APP_COMMAND_LINE_H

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

// Whether one of the arguments is exactly `name`. For --help and --version, which are answered
// before Qt starts, so that they need no display.
bool Asks(int argc, const char* const argv[], std::string_view name);

// The last argument where it is one of Qt's options that take a value, given without it, or
// nullptr. Read before Qt starts: Qt passes over some of them without a word.
const char* QtOptionWithoutValue(int argc, const char* const argv[]);

// What the arguments that Qt leaves (QCoreApplication::arguments()) ask for.
class CommandLine {
 public:
  // Whether the named own option was given.
  bool Has(std::string_view name) const;
  // What is wrong with the arguments, such as "unknown option --frob", or empty.
  const std::string& Error() const { return error_; }

 private:
  friend CommandLine ParseCommandLine(const QStringList& arguments);
  std::vector<std::string_view> given_;
  std::string error_;
};

// Reads the arguments after Qt has taken its own options out of them: whatever is left is the
// program's, so no list of Qt's options is needed.
CommandLine ParseCommandLine(const QStringList& arguments);

// "usage: dezuzo [--help] [--version] [Qt options]", without a line end.
std::string UsageLine();
// The text --help prints: the usage line, what the program is, every own option and a word on
// Qt's options.
std::string HelpText();
// The text --version prints: "dezuzo" and the version, one line.
std::string VersionText();

}  // namespace dezuzo

#endif  // DEZUZO_APP_COMMAND_LINE_H

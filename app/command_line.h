#ifndef DEZUZO_APP_COMMAND_LINE_H
#define DEZUZO_APP_COMMAND_LINE_H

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
    {"--keyboard", "play the cards from the keyboard too (on by itself with a screen reader)"},
};

// What the arguments asked for. Qt's own options are let through for QApplication.
class CommandLine {
 public:
  // Whether the named own option was given.
  bool Has(std::string_view name) const;
  // The first argument that is neither an own option nor one of Qt's, or empty.
  const std::string& Unknown() const { return unknown_; }

 private:
  friend CommandLine ParseCommandLine(int argc, const char* const argv[]);
  std::vector<std::string_view> given_;
  std::string unknown_;
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);

// "usage: dezuzo [--help] [--version] [Qt options]", without a line end.
std::string UsageLine();
// The text --help prints: the usage line, what the program is, every own option and a word on
// Qt's options.
std::string HelpText();
// The text --version prints: "dezuzo" and the version, one line.
std::string VersionText();

}  // namespace dezuzo

#endif  // DEZUZO_APP_COMMAND_LINE_H

#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLatin1String>

#include <algorithm>

namespace dezuzo {

namespace {

// Qt's options that take a value, from QGuiApplication, QApplication and the X11 platform. Qt
// takes its options out of the arguments itself; this list serves only to say which value is
// missing at the end of the arguments, where Qt passes over some of these options without a
// word (-platform, -geometry) and leaves the others as if they were the program's (-display,
// -style). An option missing here is only passed over or called unknown in that one case.
constexpr std::string_view kQtOptionsWithValue[] = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle",    "-geometry",
    "-title",           "-icon",
    "-session",         "-style",
    "-stylesheet",      "-qmljsdebugger",
    "-display",         "-name",
    "-visual",
};

QLatin1String Written(std::string_view text) {
  return QLatin1String(text.data(), qsizetype(text.size()));
}

// An own option's name as QCommandLineOption takes it, without its dashes.
QString ParserName(const OwnOption& option) { return Written(option.name.substr(2)); }

bool IsOwnOption(const QString& argument) {
  return std::any_of(
      std::begin(kOwnOptions), std::end(kOwnOptions),
      [&argument](const OwnOption& option) { return argument == Written(option.name); });
}

// The argument that QCommandLineParser did not take as given (it names an option without its
// dashes, and splits "-frob" into letters): the first option that is none of the program's.
QString RefusedOption(const QStringList& arguments) {
  for (const QString& argument : arguments.sliced(1)) {
    if (argument == QLatin1String("--")) break;
    if (argument.size() > 1 && argument.startsWith(u'-') && !IsOwnOption(argument)) {
      return argument;
    }
  }
  return {};
}

}  // namespace

bool Asks(int argc, const char* const argv[], std::string_view name) {
  return std::find(argv + 1, argv + argc, name) != argv + argc;
}

const char* QtOptionWithoutValue(int argc, const char* const argv[]) {
  if (argc < 2) return nullptr;
  std::string_view last = argv[argc - 1];
  // Qt takes each of its options with one dash or two.
  if (last.starts_with("--")) last.remove_prefix(1);
  const bool takesValue = std::find(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue),
                                    last) != std::end(kQtOptionsWithValue);
  return takesValue ? argv[argc - 1] : nullptr;
}

bool CommandLine::Has(std::string_view name) const {
  return std::find(given_.begin(), given_.end(), name) != given_.end();
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  for (const OwnOption& option : kOwnOptions) {
    parser.addOption(QCommandLineOption(ParserName(option)));
  }
  CommandLine commandLine;
  if (!parser.parse(arguments)) {
    commandLine.error_ = "unknown option " + RefusedOption(arguments).toStdString();
    return commandLine;
  }
  if (const QStringList strays = parser.positionalArguments(); !strays.isEmpty()) {
    commandLine.error_ = strays.first().isEmpty()
                             ? std::string("unexpected empty argument")
                             : "unexpected argument " + strays.first().toStdString();
    return commandLine;
  }
  for (const OwnOption& option : kOwnOptions) {
    if (parser.isSet(ParserName(option))) commandLine.given_.push_back(option.name);
  }
  return commandLine;
}

std::string UsageLine() {
  std::string line = "usage: dezuzo";
  for (const OwnOption& option : kOwnOptions) {
    line += " [" + std::string(option.name) + "]";
  }
  return line + " [Qt options]";
}

std::string HelpText() {
  std::string text = UsageLine() + "\n";
  text +=
      "DEZuzo, a card game with Japanese texts: take turns turning over red octopus cards;\n"
      "whoever touches the blue octopus loses.\n\n";
  std::size_t width = 0;
  for (const OwnOption& option : kOwnOptions) width = std::max(width, option.name.size());
  for (const OwnOption& option : kOwnOptions) {
    text += "  " + std::string(option.name) + std::string(width - option.name.size() + 2, ' ') +
            std::string(option.help) + "\n";
  }
  text += "\nQt's own options work too, for example -platform NAME, -style NAME or -reverse.\n";
  return text;
}

std::string VersionText() { return std::string("dezuzo ") + DEZUZO_VERSION + "\n"; }

}  // namespace dezuzo

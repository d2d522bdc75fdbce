#include "app/command_line.h"

#include <algorithm>

namespace dezuzo {

namespace {

// Qt's options for every program (QGuiApplication, QApplication and the X11 platform), written
// with one dash or two; those that take a value take the next argument or, where Qt allows it,
// "=value".
struct QtOption {
  std::string_view name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},
    {"-qwindowtitle", true},    {"-session", true},
    {"-display", true},         {"-geometry", true},
    {"-title", true},           {"-icon", true},
    {"-style", true},           {"-stylesheet", true},
    {"-qmljsdebugger", true},   {"-reverse", false},
    {"-widgetcount", false},
};
constexpr std::string_view kWithValueInline[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

std::string_view OneDash(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument;
}

// How many arguments a Qt option spans, counting its value: 0 if it is none of Qt's.
int QtOptionLength(std::string_view argument, bool hasNext) {
  argument = OneDash(argument);
  for (std::string_view prefix : kWithValueInline) {
    if (argument.starts_with(prefix)) return 1;
  }
  for (const QtOption& option : kQtOptions) {
    if (argument == option.name) return !option.takesValue ? 1 : hasNext ? 2 : 0;
  }
  return 0;
}

bool IsOwnOption(std::string_view argument) {
  return std::any_of(std::begin(kOwnOptions), std::end(kOwnOptions),
                     [argument](const OwnOption& option) { return option.name == argument; });
}

}  // namespace

bool CommandLine::Has(std::string_view name) const {
  return std::find(given_.begin(), given_.end(), name) != given_.end();
}

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine commandLine;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (IsOwnOption(argument)) {
      commandLine.given_.push_back(argument);
    } else if (const int length = QtOptionLength(argument, i + 1 < argc); length > 0) {
      i += length - 1;
    } else if (commandLine.unknown_.empty()) {
      commandLine.unknown_ = argument;
    }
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

#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLatin1StringView>

#include <algorithm>

namespace dezuzo {

namespace {

// How much of an argument a refusal shows. No own option is that long, so an argument cut there
// is refused all the same.
constexpr qsizetype kShown = 40;

// An own option's name as QCommandLineOption takes it, without its dashes.
QString ParserName(const OwnOption& option) {
  const std::string_view name = option.name.substr(2);
  return QLatin1StringView(name.data(), qsizetype(name.size()));
}

}  // namespace

QStringList Arguments(int argc, const char* const argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

CommandLine::CommandLine(QStringList arguments) {
  for (QString& argument : arguments) {
    if (argument.size() <= kShown) continue;
    // A character beyond the first 65,536 takes two places: it is shown whole or not at all.
    argument =
        argument.first(argument.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown) + u'…';
  }
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const OwnOption& option : kOwnOptions) {
    parser.addOption(QCommandLineOption(ParserName(option)));
  }
  if (!parser.parse(arguments)) {
    error_ = parser.errorText();
  } else if (const QStringList strays = parser.positionalArguments(); !strays.isEmpty()) {
    error_ = QStringLiteral("Unexpected argument '%1'.").arg(strays.first());
  }
  // The parser knows what it found also where it refused the rest, as it refuses Qt's options
  // before Qt starts.
  for (const OwnOption& option : kOwnOptions) {
    if (parser.isSet(ParserName(option))) given_.push_back(option.name);
  }
}

bool CommandLine::Has(std::string_view name) const {
  return std::find(given_.begin(), given_.end(), name) != given_.end();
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

#ifndef DEZUZO_APP_JAPANESE_FONT_CHECK_H
#define DEZUZO_APP_JAPANESE_FONT_CHECK_H

namespace dezuzo {

// What the program prints, alone on one line, when no installed font can write Japanese: it
// still starts, but every text of the windows shows as boxes.
inline constexpr char kNoJapaneseFontMessage[] =
    "dezuzo: no Japanese font is installed, so the texts show as boxes; "
    "install one (Debian: fonts-ipafont-gothic)";

// The line for a missing Japanese font, or nullptr where one is installed or the platform has
// no fonts to ask. Needs the QApplication.
const char* MissingJapaneseFontMessage();

}  // namespace dezuzo

#endif  // DEZUZO_APP_JAPANESE_FONT_CHECK_H

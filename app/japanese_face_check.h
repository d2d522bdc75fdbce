#ifndef DEZUZO_APP_JAPANESE_FACE_CHECK_H
#define DEZUZO_APP_JAPANESE_FACE_CHECK_H

namespace dezuzo {

// What the program prints, alone on one line, when no installed face can write Japanese. It
// still starts; what shows as boxes depends on whether it carries the face of its own texts.
inline constexpr char kNoJapaneseFaceMessage[] =
    "dezuzo: no Japanese font is installed, so the texts show as boxes; "
    "install one (Debian: fonts-ipafont-gothic)";
inline constexpr char kNoFaceForTypedTextMessage[] =
    "dezuzo: no Japanese font is installed, so Japanese typed into the count box shows as "
    "boxes; install one (Debian: fonts-ipafont-gothic)";

// The line for a missing Japanese face, or nullptr where one is installed or the platform has
// no fonts to ask. Needs the QApplication.
const char* MissingJapaneseFaceMessage();

}  // namespace dezuzo

#endif  // DEZUZO_APP_JAPANESE_FACE_CHECK_H

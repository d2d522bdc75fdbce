#ifndef DEZUZO_UI_PICTURES_H
#define DEZUZO_UI_PICTURES_H

#include <QIcon>
#include <QPixmap>

namespace dezuzo {

// The pictures bundled with the program, white standing for transparent.
QPixmap OrdinaryCardPicture();  // 64 x 64, the red octopus from the front
QPixmap BackPicture();          // 64 x 64, the same octopus from behind
QPixmap LosingCardPicture();    // 64 x 53, the blue octopus
QIcon ProgramIcon();            // both windows' title bar icon

}  // namespace dezuzo

#endif  // DEZUZO_UI_PICTURES_H

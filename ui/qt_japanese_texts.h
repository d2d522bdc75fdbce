#ifndef DEZUZO_UI_QT_JAPANESE_TEXTS_H
#define DEZUZO_UI_QT_JAPANESE_TEXTS_H

namespace dezuzo {

// Makes the texts that Qt itself draws (the context menu of a text box, for one) Japanese,
// whatever the system's locale, from Qt's own translations. Returns false where they are not
// installed; Qt's texts then stay English. Call once, after the application exists.
bool LoadQtJapaneseTexts();

}  // namespace dezuzo

#endif  // DEZUZO_UI_QT_JAPANESE_TEXTS_H

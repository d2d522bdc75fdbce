#ifndef DEZUZO_APP_START_FAILURE_H
#define DEZUZO_APP_START_FAILURE_H

namespace dezuzo {

// From HoldStartMessages() to ReleaseStartMessages(), around QApplication and the first window
// shown, Qt's messages are held back. Where the window system cannot be opened (no display set,
// no server or a refusing one at the display named, no such platform plugin, a platform without
// a screen), Qt's fatal message then ends the program with one line on standard error instead,
// "dezuzo: cannot open a window: " with the causes Qt gave and what to do, and status 1, where
// Qt would abort with a core dump. Releasing writes the held messages out and gives Qt's
// messages back to the handler they had.
void HoldStartMessages();
void ReleaseStartMessages();

}  // namespace dezuzo

#endif  // DEZUZO_APP_START_FAILURE_H

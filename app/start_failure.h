#ifndef DEZUZO_APP_START_FAILURE_H
#define DEZUZO_APP_START_FAILURE_H

namespace dezuzo {

// While one lives, a window system that cannot be opened (no display set, no server or a
// refusing one at the display named, no such platform plugin) ends the program with one line
// on standard error that says what was tried, why it failed and what to do, and status 1,
// where Qt would abort with a core dump. Meant to live around the construction of
// QApplication: what Qt and the libraries below it write meanwhile is held back, and shown when
// the start succeeds after all.
class StartFailureGuard {
 public:
  StartFailureGuard();
  ~StartFailureGuard();
  StartFailureGuard(const StartFailureGuard&) = delete;
  StartFailureGuard& operator=(const StartFailureGuard&) = delete;

  // Ends the program in the same way where the platform started without a screen (Qt's linuxfb
  // without a frame buffer), on which the first window would abort. Needs the QApplication.
  void RequireScreen() const;
};

}  // namespace dezuzo

#endif  // DEZUZO_APP_START_FAILURE_H

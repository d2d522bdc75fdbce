#ifndef DEZUZO_APP_START_FAILURE_H
#define DEZUZO_APP_START_FAILURE_H

namespace dezuzo {

// While one lives, a window system that cannot be opened (no server at the display named, no
// such platform plugin) ends the program with one line on standard error and status 1, where
// Qt would abort with a core dump. Meant to live around the construction of QApplication: Qt's
// messages of that time are held back, and shown when it succeeds after all.
class StartFailureGuard {
 public:
  StartFailureGuard();
  ~StartFailureGuard();
  StartFailureGuard(const StartFailureGuard&) = delete;
  StartFailureGuard& operator=(const StartFailureGuard&) = delete;
};

}  // namespace dezuzo

#endif  // DEZUZO_APP_START_FAILURE_H

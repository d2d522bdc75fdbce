#ifndef DEZUZO_BENCH_SCREEN_WATCH_H
#define DEZUZO_BENCH_SCREEN_WATCH_H

#include <string>

struct xcb_connection_t;

namespace dezuzo::bench {

// One connection to an X server, held for the whole run, that sees when a program first draws
// on the screen: the first change the server records after Arm(), whatever toolkit drew it.
// Holding it also keeps the server from resetting between programs.
class ScreenWatch {
 public:
  // Throws std::runtime_error when the display cannot be opened or lacks the DAMAGE extension.
  explicit ScreenWatch(const std::string& display);
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Waits until the windows of programs that have ended are gone, then forgets every change
  // so far: the next one is the next program's.
  void Arm();
  // The descriptor to poll for the server's events.
  int fd() const;
  // Reads what the server sent; true once something was drawn since Arm().
  bool DrawnSinceArm();

 private:
  int TopLevelWindows();

  xcb_connection_t* connection_ = nullptr;
  unsigned root_ = 0;
  unsigned damage_ = 0;
  int damageEvent_ = 0;
  int idleWindows_ = 0;  // the root's children before any program ran
  bool drawn_ = false;
};

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_SCREEN_WATCH_H

#ifndef DEZUZO_BENCH_XVFB_DISPLAY_H
#define DEZUZO_BENCH_XVFB_DISPLAY_H

#include <sys/types.h>

#include <string>

namespace dezuzo::bench {

// An X server of the benchmark's own, on a free display, for as long as the object lives.
class XvfbDisplay {
 public:
  // Xvfb's messages go to the file errorLog. Throws std::runtime_error, with those messages,
  // when Xvfb cannot be started.
  explicit XvfbDisplay(const std::string& errorLog);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The value for DISPLAY, e.g. ":1".
  const std::string& name() const { return name_; }

 private:
  void Stop();

  pid_t server_ = 0;
  std::string name_;
};

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_XVFB_DISPLAY_H

// Loaded into a program with LD_PRELOAD, so that the program itself carries no benchmark code.
// When the program's main window has painted its first frame, it writes the moment, in
// nanoseconds of CLOCK_MONOTONIC, to the file descriptor named by DEZUZO_FIRST_FRAME_FD and
// stops there, so that the benchmark can read the process's memory figures before it ends it.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void ReportAndExit() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%lld\n", nanoseconds);
  const char* fd = std::getenv("DEZUZO_FIRST_FRAME_FD");
  if (fd != nullptr && length > 0) {
    [[maybe_unused]] const ssize_t written = write(std::atoi(fd), line, length);
    for (;;) pause();
  }
  std::_Exit(EXIT_SUCCESS);
}

class FirstFrameProbe : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!reported_ && event->type() == QEvent::Paint &&
        qobject_cast<QMainWindow*>(watched) != nullptr) {
      reported_ = true;
      // The window paints first and its children after it, all in the same pass, which then
      // flushes the frame; a queued call runs once that pass is over.
      QMetaObject::invokeMethod(this, &ReportAndExit, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool reported_ = false;
};

void InstallProbe() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new FirstFrameProbe(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

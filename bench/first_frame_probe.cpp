// Loaded into a program with LD_PRELOAD, so that the program itself carries no benchmark code.
// When the program's main window has painted its first frame, it tells the benchmark the
// moment, in nanoseconds of CLOCK_MONOTONIC, and stops there; without a benchmark listening
// (under callgrind) it ends the program there.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>

#include <cstdlib>

#include "bench/bench_pipe.h"

namespace {

void ReportAndExit() {
  dezuzo::bench::TellTheBenchmark();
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

/*
 * Builds a game window, opens the About dialog and clicks the card Image3_11, printing what
 * happens in the order it happens. The event filter and the message box watcher are in place
 * before the click. If the click returns, the result is status 3; a window that was never exposed
 * gives 4.
 */
#include "end_program_child.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <cstdio>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"

namespace dezuzo::test {

namespace {

void Say(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

// Reports every close event and the end of each top-level window of the program.
class Witness : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) Say(QStringLiteral("close ") + watched->objectName());
    return false;
  }
};

}  // namespace

int RunEndProgramChild() {
  // Declared before the form so that it is destroyed after it and can still watch while the form
  // goes.
  Witness witness;
  Form1 form;
  form.installEventFilter(&witness);
  QObject::connect(&form, &QObject::destroyed, [] { Say(QStringLiteral("destroyed Form1")); });
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 4;

  ShowAboutDialog();
  for (QWidget* dialog : ShownAboutDialogs()) {
    dialog->installEventFilter(&witness);
    Say(QStringLiteral("about dialog open"));
  }

  MessageBoxWatcher watcher(form);
  watcher.OnEachBox(
      [](const SeenMessage& message) { Say(QStringLiteral("message ") + message.text); });
  ClickWidget(Control(form, QStringLiteral("Image3_11")));
  Say(QStringLiteral("the click returned"));
  return 3;
}

}  // namespace dezuzo::test

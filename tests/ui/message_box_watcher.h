#ifndef DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H
#define DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <ostream>

#include "form_probe.h"

class QWidget;

namespace dezuzo::test {

// One message box as the user saw it, with the board behind it at that moment.
struct SeenMessage {
  QString text;
  BoardView board;

  friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

std::ostream& operator<<(std::ostream& out, const SeenMessage& message);

// Plays the user in front of the message boxes: while it lives, every application-modal
// QMessageBox that opens is checked for the rules' convention (title "DEZuzo", one OK button,
// no icon), recorded with the board behind it, and dismissed by a click on its OK button.
class MessageBoxWatcher : public QObject {
  Q_OBJECT

 public:
  explicit MessageBoxWatcher(const QWidget& form);

  // The boxes seen since the last call, in order.
  QList<SeenMessage> TakeSeen();

  // Called for every box just before it is dismissed.
  void OnEachBox(std::function<void(const SeenMessage&)> callback) { onEachBox_ = callback; }

 private:
  void Poll();

  const QWidget& form_;
  QTimer timer_;
  QList<SeenMessage> seen_;
  std::function<void(const SeenMessage&)> onEachBox_;
};

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H

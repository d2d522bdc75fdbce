#ifndef DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H
#define DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <ostream>

#include "form_probe.h"

class QMessageBox;
class QWidget;

namespace dezuzo::test {

// One message box as the user saw it, with the board behind it at that moment.
struct SeenMessage {
  QString text;
  BoardView board;

  friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

std::ostream& operator<<(std::ostream& out, const SeenMessage& message);

// Plays the user in front of the message boxes: while it lives, every QMessageBox that the
// program shows is checked for the rules' convention (title "DEZuzo", application-modal, one OK
// button, no icon, owned by the game window, laid out for its title), recorded with the board
// behind it, and dismissed by a click on its OK button, as soon as its own event loop runs.
// The checks are GoogleTest expectations.
class MessageBoxWatcher : public QObject {
  Q_OBJECT

 public:
  explicit MessageBoxWatcher(const QWidget& form);

  // The boxes seen since the last call, in order.
  QList<SeenMessage> TakeSeen();

  // Called for every box as it opens, before it is dismissed. A box that the callback hides
  // and shows again is not met again.
  void OnEachBox(std::function<void(const SeenMessage&)> callback) { onEachBox_ = callback; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Meet(QMessageBox& box);

  const QWidget& form_;
  QList<SeenMessage> seen_;
  std::function<void(const SeenMessage&)> onEachBox_;
  const QMessageBox* meeting_ = nullptr;
};

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_MESSAGE_BOX_WATCHER_H

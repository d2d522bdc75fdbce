#ifndef DEZUZO_TESTS_UI_PLAY_STEPS_H
#define DEZUZO_TESTS_UI_PLAY_STEPS_H

#include <QList>

#include <functional>
#include <vector>

#include "form_probe.h"
#include "message_box_watcher.h"

namespace dezuzo::test {

// One user action and everything it brings: the message boxes in order, each with the board
// behind it, and the board afterwards.
struct Step {
  const char* action;
  std::function<void()> act;
  QList<SeenMessage> messages;
  BoardView after;
};

// Runs the steps in order and checks each one whole.
void RunSteps(MessageBoxWatcher& watcher, const QWidget& form, const std::vector<Step>& steps);

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_PLAY_STEPS_H

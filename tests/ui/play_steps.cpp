/*
 * Acts out each step, then compares the boxes and the board; TakeSeen empties the record, so steps
 * don't mix.
 */
#include "play_steps.h"

#include <gtest/gtest.h>

namespace dezuzo::test {

void RunSteps(MessageBoxWatcher& watcher, const QWidget& form, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    step.act();
    EXPECT_EQ(watcher.TakeSeen(), step.messages);
    EXPECT_EQ(ReadBoard(form), step.after);
  }
}

}  // namespace dezuzo::test

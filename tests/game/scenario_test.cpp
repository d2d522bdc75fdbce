/*
 * Plays one table row and compares trace and end state as text; unused draws fail too, since they
 * would leave no mark in the trace.
 */
#include <gtest/gtest.h>

#include "recording_window.h"
#include "scenario.h"

namespace dezuzo::testing {
namespace {

TEST_P(Scenarios, TellTheWindowEverythingInOrder) {
  const Scenario& scenario = GetParam();
  TestMatch game(scenario.start, scenario.draws);
  game.Play(scenario.events);
  EXPECT_EQ(game.trace.lines(), scenario.trace);
  EXPECT_EQ(Describe(game.match.state), scenario.end);
  EXPECT_TRUE(game.random.AllDrawn()) << "some scripted draws were never used";
}

}  // namespace
}  // namespace dezuzo::testing

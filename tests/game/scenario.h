#ifndef DEZUZO_TESTS_GAME_SCENARIO_H
#define DEZUZO_TESTS_GAME_SCENARIO_H

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/match_state.h"
#include "recording_window.h"

namespace dezuzo::testing {

// Draws that make the computer's random move one, two or three cards long.
inline constexpr float kOneCard = 0.1f;
inline constexpr float kTwoCards = 0.5f;
inline constexpr float kThreeCards = 0.9f;

// One row of a scenario table: from a start state, a line of events, and everything the window
// must have been told, in order, with the state left behind.
struct Scenario {
  const char* name;
  MatchState start;
  std::vector<float> draws;
  const char* events;
  std::vector<std::string> trace;
  const char* end;
};

inline std::ostream& operator<<(std::ostream& out, const Scenario& scenario) {
  return out << scenario.name;
}

inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  return info.param.name;
}

class ScenarioTest : public ::testing::TestWithParam<Scenario> {};

// Plays the row and checks the whole trace, the end state and that every scripted draw was used.
inline void PlayAndCheck(const Scenario& scenario) {
  TestMatch game(scenario.start, scenario.draws);
  game.Play(scenario.events);
  EXPECT_EQ(game.trace.lines(), scenario.trace);
  EXPECT_EQ(Describe(game.match.state), scenario.end);
  EXPECT_TRUE(game.random.AllDrawn()) << "some scripted draws were never used";
}

}  // namespace dezuzo::testing

#endif  // DEZUZO_TESTS_GAME_SCENARIO_H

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

// Every scenario table is an instantiation of this one test (scenario_test.cpp), which plays the
// row and checks the whole trace, the end state and that every scripted draw was used:
//   INSTANTIATE_TEST_SUITE_P(WhatTheTableShows, Scenarios, ::testing::Values(...), ScenarioName);
class Scenarios : public ::testing::TestWithParam<Scenario> {};

}  // namespace dezuzo::testing

#endif  // DEZUZO_TESTS_GAME_SCENARIO_H

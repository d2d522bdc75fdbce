/*
 * Plays fixed sequences of moves against the rules and compares what the window was told, and the
 * state left behind, as text. The two scenario tables are rows for the shared Scenarios test,
 * which feeds the event line to TestMatch and reads its trace. The tests after them call
 * StartWindow, ToggleTurn and FlipCardRange directly, so they open trace events themselves where
 * they expect entries.
 */
#include <gtest/gtest.h>

#include "game/match_state.h"
#include "scenario.h"

namespace dezuzo::testing {
namespace {

// A row that starts here runs from the default member values; rows that need another start name
// just the fields they change.
constexpr MatchState kStart{};

// The third flip passes the turn within the same event: the count is shown as 3, then label,
// message and count 0 follow in that order. In the second row cards 5 to 9 make total=5, because a
// pass adds nothing to the total; card 9 comes after the turn has passed, hence flips=1 and
// second=0.
INSTANTIATE_TEST_SUITE_P(
    TwoPlayerPlay, Scenarios,
    ::testing::Values(
        Scenario{"third_flip_passes_to_the_second_player",
                 kStart,
                 {},
                 "c0 c1 c2",
                 {
                     "card 0: count 1, flip 0",
                     "card 1: count 2, flip 1",
                     "card 2: count 3, flip 2, label 後手, message 後手の番です, count 0",
                 },
                 "flips=0 second=1 vs=0 stage=0 total=3 target=0 first=0"},
        Scenario{"pass_button_works_at_any_count_and_alternates_the_sides",
                 kStart,
                 {},
                 "p p c5 p c6 c7 c8 c9",
                 {
                     "pass: label 後手, message 後手の番です, count 0",
                     "pass: label 先手, message 先手の番です, count 0",
                     "card 5: count 1, flip 5",
                     "pass: label 後手, message 後手の番です, count 0",
                     "card 6: count 1, flip 6",
                     "card 7: count 2, flip 7",
                     "card 8: count 3, flip 8, label 先手, message 先手の番です, count 0",
                     "card 9: count 1, flip 9",
                 },
                 "flips=1 second=0 vs=0 stage=0 total=5 target=0 first=0"},
        // computerFirst means nothing while two people play.
        Scenario{"computer_first_is_ignored_in_two_player_play",
                 MatchState{.computerStage = 2, .computerFirst = 1},
                 {},
                 "c10 p",
                 {
                     "card 10: count 1, flip 10",
                     "pass: label 後手, message 後手の番です, count 0",
                 },
                 "flips=0 second=1 vs=0 stage=2 total=1 target=0 first=1"}),
    ScenarioName);

// Touching the losing card loses and ends the game without counting anything, the same way
// whoever moves and whatever the mode.
INSTANTIATE_TEST_SUITE_P(
    LosingCard, Scenarios,
    ::testing::Values(
        Scenario{"as_the_very_first_action",
                 kStart,
                 {},
                 "L c0",
                 {"losing card: message あなたの負けです, end"},
                 "flips=0 second=0 vs=0 stage=0 total=0 target=0 first=0"},
        Scenario{"in_the_middle_of_a_turn",
                 kStart,
                 {},
                 "c3 L",
                 {"card 3: count 1, flip 3", "losing card: message あなたの負けです, end"},
                 "flips=1 second=0 vs=0 stage=0 total=1 target=0 first=0"},
        Scenario{"by_the_second_player",
                 MatchState{.secondToMove = 1},
                 {},
                 "L",
                 {"losing card: message あなたの負けです, end"},
                 "flips=0 second=1 vs=0 stage=0 total=0 target=0 first=0"},
        Scenario{"against_the_computer_replying",
                 MatchState{.flipsThisTurn = 2,
                            .vsComputer = true,
                            .computerStage = 3,
                            .flippedTotal = 7,
                            .randomTarget = 5},
                 {},
                 "L",
                 {"losing card: message あなたの負けです, end"},
                 "flips=2 second=0 vs=1 stage=3 total=7 target=5 first=0"},
        Scenario{"against_the_computer_opening",
                 MatchState{.secondToMove = 1, .vsComputer = true, .computerFirst = 1},
                 {},
                 "L",
                 {"losing card: message あなたの負けです, end"},
                 "flips=0 second=1 vs=1 stage=0 total=0 target=0 first=1"}),
    ScenarioName);

// computerFirst starts at 1 and is still 1 afterwards, while vsComputer is cleared.
TEST(StartWindow, SetsTwoPlayerPlayAndTellsTheWindowNothing) {
  TestMatch game(MatchState{.vsComputer = true, .computerFirst = 1});
  StartWindow(game.match);
  // No BeginEvent is needed: Trace::Add opens a line by itself, so a single traced call to the
  // window would make this list non-empty.
  EXPECT_TRUE(game.trace.lines().empty());
  EXPECT_EQ(Describe(game.match.state), "flips=0 second=0 vs=0 stage=0 total=0 target=0 first=1");
}

TEST(ToggleTurn, KeepsTheLabelAndTheSideTogether) {
  TestMatch game(kStart);
  game.trace.BeginEvent("toggle twice");
  ToggleTurn(game.match);
  EXPECT_EQ(game.match.state.secondToMove, 1);
  EXPECT_EQ(game.window.GetTurnLabel(), "後手");
  ToggleTurn(game.match);
  EXPECT_EQ(game.match.state.secondToMove, 0);
  // Two label entries and nothing else: ToggleTurn alone shows neither a message nor a count;
  // those entries come with a pass.
  EXPECT_EQ(game.trace.lines(), std::vector<std::string>{"toggle twice: label 後手, label 先手"});
}

struct RangeCase {
  CardIndex first;
  CardIndex last;
  const char* flips;
};

class FlipCardRange : public ::testing::TestWithParam<RangeCase> {};

// FlipCardRange reaches the recording FlipCard card by card, and AddFlip folds the run into one
// entry, so the order of the numbers is the order of the calls.
TEST_P(FlipCardRange, FlipsFromFirstToLastInclusiveAscending) {
  TestMatch game(kStart);
  game.trace.BeginEvent("range");
  game.window.FlipCardRange(GetParam().first, GetParam().last);
  EXPECT_EQ(game.trace.lines(), std::vector<std::string>{GetParam().flips});
}

// A first card above the last, as in 3 to 2, is an empty range: nothing is added and the line
// stays at its bare colon.
INSTANTIATE_TEST_SUITE_P(GameWindow, FlipCardRange,
                         ::testing::Values(RangeCase{3, 2, "range:"},
                                           RangeCase{5, 5, "range: flip 5"},
                                           RangeCase{8, 10, "range: flip 8 9 10"},
                                           RangeCase{0, 2, "range: flip 0 1 2"}));

}  // namespace
}  // namespace dezuzo::testing

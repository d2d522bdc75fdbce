/*
 * Plays scripts against the strategy that answers when computerFirst is not 0, where the person
 * holds the second side. A scenario lists its name, starting state, random draws, script, expected
 * log and final state. In the script p passes, cN clicks card N, mN picks mode entry N and L
 * clicks the losing card; each step gives one log line, which includes any computer reply it sets
 * off.
 */
#include <gtest/gtest.h>

#include "game/match_state.h"
#include "scenario.h"

namespace dezuzo::testing {
namespace {

// Right after the computer's opening: the person moves as the second side.
constexpr MatchState kComputerOpened{.secondToMove = 1, .vsComputer = true, .computerFirst = 1};

// A reply shows two labels: 先手 when the computer takes the turn, 後手 when the nested pass from
// HandBackToPlayer gives it back. Only the person's clicks are counted, so the whole game ends
// with total=4 for cards 4, 7, 8 and 9. The click on card 9 is the third of its turn and starts a
// reply without a p. The last scenario begins with secondToMove 0, the computer's side, so the
// pass toggles once and keeps the count of 2.
INSTANTIATE_TEST_SUITE_P(
    ComputerOpens, Scenarios,
    ::testing::Values(
        Scenario{"first_reply_turns_over_cards_3_to_6",
                 kComputerOpened,
                 {},
                 "p",
                 {"pass: label 先手, message どうしようかな・・・, flip 3 4 5 6, message "
                  "あなたの番です, "
                  "count 0, label 後手"},
                 "flips=0 second=1 vs=1 stage=1 total=0 target=0 first=1"},
        Scenario{
            "a_whole_game_repeats_cards_8_to_10_and_never_ends_it",
            MatchState{},
            {},
            "m1 c4 p c7 c8 c9 p L",
            {
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "card 4: count 1, flip 4",
                "pass: label 先手, message どうしようかな・・・, flip 3 4 5 6, message "
                "あなたの番です, count 0, label 後手",
                "card 7: count 1, flip 7",
                "card 8: count 2, flip 8",
                "card 9: count 3, flip 9, label 先手, message ここをひっくり返して・・・, flip 8 9 "
                "10, message あなたの番です, count 0, label 後手",
                "pass: label 先手, message ここをひっくり返して・・・, flip 8 9 10, message "
                "あなたの番です, count 0, label 後手",
                "losing card: message あなたの負けです, end",
            },
            "flips=0 second=1 vs=1 stage=1 total=4 target=0 first=1"},
        // A stage left by the other strategy selects the second scripted move and survives it.
        Scenario{"any_stage_but_0_plays_cards_8_to_10",
                 MatchState{.secondToMove = 1,
                            .vsComputer = true,
                            .computerStage = 3,
                            .flippedTotal = 6,
                            .randomTarget = 7,
                            .computerFirst = 1},
                 {},
                 "p",
                 {"pass: label 先手, message ここをひっくり返して・・・, flip 8 9 10, message "
                  "あなたの番です, count 0, label 後手"},
                 "flips=0 second=1 vs=1 stage=3 total=6 target=7 first=1"},
        Scenario{"pass_on_the_computers_side_only_gives_the_turn_over",
                 MatchState{.flipsThisTurn = 2, .vsComputer = true, .computerFirst = 1},
                 {},
                 "p",
                 {"pass: label 後手"},
                 "flips=2 second=1 vs=1 stage=0 total=0 target=0 first=1"}),
    ScenarioName);

}  // namespace
}  // namespace dezuzo::testing

/*
 * Picks entries of the mode menu, at start-up and during a game, and plays on to show what a
 * choice leaves behind. Entry 1 ends in PassTurn after vsComputer and computerFirst are set, so
 * its effect depends on whose turn it finds. With the first side to move, that is already the
 * computer's side, and the pass only toggles the label, without a message or a count. With the
 * second side to move, the same pass sets off a full computer reply. Counters and stage carry
 * over, so later moves depend on what happened before the choice.
 */
#include <gtest/gtest.h>

#include "game/match_state.h"
#include "scenario.h"

namespace dezuzo::testing {
namespace {

// A mode choice never clears the board or resets a counter; only the mode changes, and entry 1
// adds the computer's opening and the hand-over.
INSTANTIATE_TEST_SUITE_P(
    ModeMenuAtStartUp, Scenarios,
    ::testing::Values(
        Scenario{"entry_0_announces_the_person_and_flips_nothing",
                 MatchState{},
                 {},
                 "m0",
                 {"mode 0: message あなたからです。"},
                 "flips=0 second=0 vs=1 stage=0 total=0 target=0 first=0"},
        Scenario{"entry_1_opens_with_cards_0_to_2_uncounted_and_hands_over",
                 MatchState{},
                 {},
                 "m1",
                 {"mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                  "label 後手"},
                 "flips=0 second=1 vs=1 stage=0 total=0 target=0 first=1"},
        Scenario{"entry_2_changes_nothing_in_two_player_play",
                 MatchState{},
                 {},
                 "m2",
                 {"mode 2:"},
                 "flips=0 second=0 vs=0 stage=0 total=0 target=0 first=0"},
        Scenario{"an_index_without_an_entry_does_nothing",
                 MatchState{},
                 {},
                 "m3",
                 {"mode 3:"},
                 "flips=0 second=0 vs=0 stage=0 total=0 target=0 first=0"}),
    ScenarioName);

// The state left behind decides what follows. After c5 c6 the hand-over of entry 1 keeps the count
// at 2, so c7 is the third flip and sets off a reply. After two replies under entry 0 the stage is
// 2, so the computer goes straight to cards 8 to 10 and skips 3 to 6. Cards 0 to 2 clicked before
// and after entry 0 make the total 3, which leads to a random move: one card, number 3, for a
// total of 4. After entry 2 computerFirst stays 1 but has no effect, because PassTurn reads it
// only when vsComputer is set.
INSTANTIATE_TEST_SUITE_P(
    ModeMenuDuringAGame, Scenarios,
    ::testing::Values(
        // When entry 1 finds the second side to move, its hand-over runs a whole computer move.
        Scenario{
            "entry_1_twice_in_a_row",
            MatchState{},
            {},
            "m1 m1",
            {
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 先手, message どうしようかな・・・, flip 3 4 5 6, message あなたの番です, "
                "count 0, label 後手",
            },
            "flips=0 second=1 vs=1 stage=1 total=0 target=0 first=1"},
        Scenario{
            "entry_1_while_the_second_player_is_to_move",
            MatchState{},
            {},
            "c0 p m1",
            {
                "card 0: count 1, flip 0",
                "pass: label 後手, message 後手の番です, count 0",
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 先手, message どうしようかな・・・, flip 3 4 5 6, message あなたの番です, "
                "count 0, label 後手",
            },
            "flips=0 second=1 vs=1 stage=1 total=1 target=0 first=1"},
        Scenario{
            "entry_1_in_the_middle_of_a_turn_keeps_the_count",
            MatchState{},
            {},
            "c5 c6 m1 c7",
            {
                "card 5: count 1, flip 5",
                "card 6: count 2, flip 6",
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "card 7: count 3, flip 7, label 先手, message どうしようかな・・・, flip 3 4 5 6, "
                "message あなたの番です, count 0, label 後手",
            },
            "flips=0 second=1 vs=1 stage=1 total=3 target=0 first=1"},
        Scenario{
            "entry_1_goes_on_from_the_stage_the_other_strategy_left",
            MatchState{},
            {},
            "m0 p c3 p m1 c7 p",
            {
                "mode 0: message あなたからです。",
                "pass: label 後手, message まずはこうして, flip 0 1 2, message あなたの番です, "
                "count 0, label 先手",
                "card 3: count 1, flip 3",
                "pass: label 後手, message どうしようかな・・・, flip 3 4 5 6, message "
                "あなたの番です, count 0, label 先手",
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "card 7: count 1, flip 7",
                "pass: label 先手, message ここをひっくり返して・・・, flip 8 9 10, message "
                "あなたの番です, count 0, label 後手",
            },
            "flips=0 second=1 vs=1 stage=2 total=2 target=0 first=1"},
        Scenario{
            "entry_0_in_the_middle_of_a_turn",
            MatchState{},
            {kOneCard},
            "c0 c1 m0 c2",
            {
                "card 0: count 1, flip 0",
                "card 1: count 2, flip 1",
                "mode 0: message あなたからです。",
                "card 2: count 3, flip 2, label 後手, message なやむなぁ・・・, reseed, draw, flip "
                "3, message あなたの番です, count 0, label 先手",
            },
            "flips=0 second=0 vs=1 stage=3 total=4 target=3 first=0"},
        // After entry 1 the second side moves, so the first pass only gives the turn back.
        Scenario{
            "entry_0_after_entry_1",
            MatchState{},
            {},
            "m1 m0 p p",
            {
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "mode 0: message あなたからです。",
                "pass: label 先手",
                "pass: label 後手, message まずはこうして, flip 0 1 2, message あなたの番です, "
                "count 0, label 先手",
            },
            "flips=0 second=0 vs=1 stage=1 total=0 target=0 first=0"},
        Scenario{"entry_2_returns_to_two_player_play",
                 MatchState{},
                 {},
                 "m0 c0 m2 c1 c2",
                 {
                     "mode 0: message あなたからです。",
                     "card 0: count 1, flip 0",
                     "mode 2:",
                     "card 1: count 2, flip 1",
                     "card 2: count 3, flip 2, label 後手, message 後手の番です, count 0",
                 },
                 "flips=0 second=1 vs=0 stage=0 total=3 target=0 first=0"},
        Scenario{
            "entry_2_after_entry_1_keeps_the_turn_and_the_rest",
            MatchState{},
            {},
            "m1 m2 p",
            {
                "mode 1: message コンピュータからです。, flip 0 1 2, message あなたの番です。, "
                "label 後手",
                "mode 2:",
                "pass: label 先手, message 先手の番です, count 0",
            },
            "flips=0 second=0 vs=0 stage=0 total=0 target=0 first=1"}),
    ScenarioName);

}  // namespace
}  // namespace dezuzo::testing

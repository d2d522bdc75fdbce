/*
 * Plays scripts against the strategy that answers when computerFirst is 0, where the person holds
 * the first side. A reply takes the turn, concedes if flippedTotal is exactly 11, and otherwise
 * goes by computerStage. From stage 0, totals of 0 to 2 lead into a fixed script through stages 1
 * and 2, while totals of 3 or more lead to random play at stage 3. Random moves add to
 * flippedTotal and scripted ones do not, so the expected final state shows which path was taken.
 * The suites cover the script, random play, the concession and the moves near card 10; the last
 * test covers the rounding of a draw.
 */
#include <gtest/gtest.h>

#include "game/match_state.h"
#include "scenario.h"

namespace dezuzo::testing {
namespace {

// Against the computer, the person opening, the person to move.
constexpr MatchState kVsComputer{.vsComputer = true};

// Starts late in a game without playing up to it. Only the numbers are set: no card has been
// flipped in the window, which the rules cannot notice because they go by the counters.
// secondToMove and computerFirst stay 0, so the person is to move and a single p sets off a reply
// by ComputerTurnSecond.
constexpr MatchState AtStage(std::int16_t stage, std::int16_t flippedTotal) {
  // Designated initializers must follow the member order of MatchState, and the braces refuse a
  // narrowing int, hence the int16_t parameters.
  return MatchState{.vsComputer = true, .computerStage = stage, .flippedTotal = flippedTotal};
}

// None of these scenarios supplies a draw, since the fixed script needs none. In the whole game
// card 0 makes the total 1, so the first reply is scripted: stage 0 flips cards 0 to 2, stage 1
// flips 3 to 6 and stage 2 flips 8 to 10. The total ends at 7, the person's own clicks, so the
// script never reaches the concession at 11. An unknown stage such as 5 still takes the turn and
// hands it back, but flips nothing and keeps its value.
INSTANTIATE_TEST_SUITE_P(
    ComputerRepliesFixedScript, Scenarios,
    ::testing::Values(
        Scenario{"pass_without_a_flip_gets_cards_0_to_2_uncounted",
                 kVsComputer,
                 {},
                 "p",
                 {"pass: label 後手, message まずはこうして, flip 0 1 2, message あなたの番です, "
                  "count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=1 total=0 target=0 first=0"},
        Scenario{
            "opening_of_two_cards_is_answered_over_cards_0_to_2_all_the_same",
            kVsComputer,
            {},
            "c1 c0 p",
            {
                "card 1: count 1, flip 1",
                "card 0: count 2, flip 0",
                "pass: label 後手, message まずはこうして, flip 0 1 2, message あなたの番です, "
                "count 0, label 先手",
            },
            "flips=0 second=0 vs=1 stage=1 total=2 target=0 first=0"},
        Scenario{
            "a_whole_game_leaves_the_person_with_the_losing_card",
            MatchState{},
            {},
            "m0 c0 p c3 c4 c5 c7 c8 c9 p L",
            {
                "mode 0: message あなたからです。",
                "card 0: count 1, flip 0",
                "pass: label 後手, message まずはこうして, flip 0 1 2, message あなたの番です, "
                "count 0, label 先手",
                "card 3: count 1, flip 3",
                "card 4: count 2, flip 4",
                "card 5: count 3, flip 5, label 後手, message どうしようかな・・・, flip 3 4 5 6, "
                "message あなたの番です, count 0, label 先手",
                "card 7: count 1, flip 7",
                "card 8: count 2, flip 8",
                "card 9: count 3, flip 9, label 後手, message ここをひっくり返して・・・, flip 8 9 "
                "10, message あなたの番です, count 0, label 先手",
                // Stage 2 repeats for good, flipping cards that are already flipped.
                "pass: label 後手, message ここをひっくり返して・・・, flip 8 9 10, message "
                "あなたの番です, count 0, label 先手",
                "losing card: message あなたの負けです, end",
            },
            "flips=0 second=0 vs=1 stage=2 total=7 target=0 first=0"},
        Scenario{"a_stage_no_script_knows_only_hands_the_turn_back",
                 AtStage(5, 4),
                 {},
                 "p",
                 {"pass: label 後手, message あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=5 total=4 target=0 first=0"},
        // The nested pass of a reply leaves the count alone, so a count of 3 survives a pass that
        // only gives the turn back, and the next click opens a new count at 1.
        Scenario{"pass_on_the_computers_side_only_gives_the_turn_back",
                 MatchState{
                     .flipsThisTurn = 3, .secondToMove = 1, .vsComputer = true, .flippedTotal = 3},
                 {},
                 "p c5",
                 {"pass: label 先手", "card 5: count 1, flip 5"},
                 "flips=1 second=0 vs=1 stage=0 total=4 target=0 first=0"}),
    ScenarioName);

// A random move starts at the card numbered flippedTotal and ends at randomTarget. In the first
// game three clicks make the total 3, two cards (3 and 4) make it 5, three clicks 8 and three
// cards 11, so the next pass concedes; c4 leaves no log line because the program has ended. In the
// second game the total is 9 after the computer's card 8, and the clicks on 9, 10 and 2 make it
// 12. It was 11 only in the middle of the person's turn, when no reply looks at it, so the
// concession is missed for good.
INSTANTIATE_TEST_SUITE_P(
    ComputerRepliesRandomPlay, Scenarios,
    ::testing::Values(
        Scenario{
            "three_card_opening_leads_to_random_moves_and_the_concession",
            MatchState{},
            {kTwoCards, kThreeCards},
            "m0 c0 c1 c2 c5 c6 c7 p c4",
            {
                "mode 0: message あなたからです。",
                "card 0: count 1, flip 0",
                "card 1: count 2, flip 1",
                // The remark comes before the dice are thrown.
                "card 2: count 3, flip 2, label 後手, message なやむなぁ・・・, reseed, draw, flip "
                "3 4, message あなたの番です, count 0, label 先手",
                "card 5: count 1, flip 5",
                "card 6: count 2, flip 6",
                "card 7: count 3, flip 7, label 後手, message うーん・・・, reseed, draw, flip 8 9 "
                "10, message あなたの番です, count 0, label 先手",
                "pass: label 後手, message 私の負けです。, end",
            },
            "flips=0 second=1 vs=1 stage=3 total=11 target=10 first=0"},
        Scenario{
            "cards_flipped_out_of_order_are_counted_twice_and_the_computer_never_concedes",
            kVsComputer,
            {kTwoCards, kOneCard, kOneCard, kThreeCards},
            "c0 c1 c4 c5 c6 c7 c9 c10 c2 p L",
            {
                "card 0: count 1, flip 0",
                "card 1: count 2, flip 1",
                "card 4: count 3, flip 4, label 後手, message なやむなぁ・・・, reseed, draw, flip "
                "3 4, message あなたの番です, count 0, label 先手",
                "card 5: count 1, flip 5",
                "card 6: count 2, flip 6",
                "card 7: count 3, flip 7, label 後手, message うーん・・・, reseed, draw, flip 8, "
                "message あなたの番です, count 0, label 先手",
                "card 9: count 1, flip 9",
                "card 10: count 2, flip 10",
                "card 2: count 3, flip 2, label 後手, message うーん・・・, reseed, draw, message "
                "ここをひっくり返して・・・, flip 8 9 10, message あなたの番です, count 0, label "
                "先手",
                "pass: label 後手, message うーん・・・, reseed, draw, message "
                "ここをひっくり返して・・・, flip 8 9 10, message あなたの番です, count 0, label "
                "先手",
                "losing card: message あなたの負けです, end",
            },
            "flips=0 second=0 vs=1 stage=3 total=12 target=14 first=0"}),
    ScenarioName);

// The concession is a test for exactly eleven, made before the stage is looked at.
INSTANTIATE_TEST_SUITE_P(
    ComputerRepliesConcession, Scenarios,
    ::testing::Values(Scenario{"at_eleven_in_random_play",
                               AtStage(3, 11),
                               {},
                               "p",
                               {"pass: label 後手, message 私の負けです。, end"},
                               "flips=0 second=1 vs=1 stage=3 total=11 target=0 first=0"},
                      Scenario{"at_eleven_in_the_fixed_script",
                               AtStage(2, 11),
                               {},
                               "p",
                               {"pass: label 後手, message 私の負けです。, end"},
                               "flips=0 second=1 vs=1 stage=2 total=11 target=0 first=0"},
                      Scenario{"at_eleven_before_the_first_reply",
                               AtStage(0, 11),
                               {},
                               "p",
                               {"pass: label 後手, message 私の負けです。, end"},
                               "flips=0 second=1 vs=1 stage=0 total=11 target=0 first=0"},
                      Scenario{"not_above_eleven",
                               AtStage(3, 12),
                               {0.0f},
                               "p",
                               {"pass: label 後手, message うーん・・・, reseed, draw, message "
                                "ここをひっくり返して・・・, flip 8 9 10, message あなたの番です, "
                                "count 0, label 先手"},
                               "flips=0 second=0 vs=1 stage=3 total=12 target=12 first=0"}),
    ScenarioName);

// A random move at stage 3 that would pass card 10 turns over cards 8 to 10 uncounted instead.
INSTANTIATE_TEST_SUITE_P(
    ComputerRepliesRandomMoveNearTheEnd, Scenarios,
    ::testing::Values(
        Scenario{"from_8_three_cards_end_on_card_10",
                 AtStage(3, 8),
                 {kThreeCards},
                 "p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, flip 8 9 10, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=11 target=10 first=0"},
        Scenario{"from_9_one_card",
                 AtStage(3, 9),
                 {kOneCard},
                 "p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, flip 9, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=10 target=9 first=0"},
        Scenario{"from_9_two_cards",
                 AtStage(3, 9),
                 {kTwoCards},
                 "p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, flip 9 10, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=11 target=10 first=0"},
        Scenario{"from_9_three_cards_fall_back",
                 AtStage(3, 9),
                 {kThreeCards},
                 "p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, message "
                  "ここをひっくり返して・・・, flip 8 9 10, message あなたの番です, count 0, label "
                  "先手"},
                 "flips=0 second=0 vs=1 stage=3 total=9 target=11 first=0"},
        Scenario{"from_10_one_card_then_a_pass_concedes",
                 AtStage(3, 10),
                 {kOneCard},
                 "p p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, flip 10, message "
                  "あなたの番です, count 0, label 先手",
                  "pass: label 後手, message 私の負けです。, end"},
                 "flips=0 second=1 vs=1 stage=3 total=11 target=10 first=0"},
        Scenario{"from_10_two_cards_fall_back",
                 AtStage(3, 10),
                 {kTwoCards},
                 "p",
                 {"pass: label 後手, message うーん・・・, reseed, draw, message "
                  "ここをひっくり返して・・・, flip 8 9 10, message あなたの番です, count 0, label "
                  "先手"},
                 "flips=0 second=0 vs=1 stage=3 total=10 target=11 first=0"}),
    ScenarioName);

// The first random move has no fall-back; it stops at card 10 and keeps the drawn target.
INSTANTIATE_TEST_SUITE_P(
    ComputerRepliesFirstRandomMoveLate, Scenarios,
    ::testing::Values(
        Scenario{"from_9_three_cards_stop_at_card_10",
                 AtStage(0, 9),
                 {kThreeCards},
                 "p p",
                 {"pass: label 後手, message なやむなぁ・・・, reseed, draw, flip 9 10, message "
                  "あなたの番です, count 0, label 先手",
                  "pass: label 後手, message 私の負けです。, end"},
                 "flips=0 second=1 vs=1 stage=3 total=11 target=11 first=0"},
        Scenario{"from_9_one_card",
                 AtStage(0, 9),
                 {kOneCard},
                 "p",
                 {"pass: label 後手, message なやむなぁ・・・, reseed, draw, flip 9, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=10 target=9 first=0"},
        Scenario{"from_10_two_cards_stop_at_card_10",
                 AtStage(0, 10),
                 {kTwoCards},
                 "p",
                 {"pass: label 後手, message なやむなぁ・・・, reseed, draw, flip 10, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=11 target=11 first=0"},
        Scenario{"from_10_three_cards_stop_at_card_10",
                 AtStage(0, 10),
                 {kThreeCards},
                 "p",
                 {"pass: label 後手, message なやむなぁ・・・, reseed, draw, flip 10, message "
                  "あなたの番です, count 0, label 先手"},
                 "flips=0 second=0 vs=1 stage=3 total=11 target=12 first=0"}),
    ScenarioName);

// The move size is floor(u * 3 + 1) worked out in double: just below a third it is one card,
// where float arithmetic would round up to two.
struct DrawCase {
  // A float, as RandomSource::Draw returns it; the cases depend on neighbouring float values,
  // which a double would not reproduce.
  float u;
  std::int16_t target;  // from flippedTotal 4, so the target is 3 + k
};

// An empty fixture that only carries the parameter. Each case builds its own TestMatch, so no
// stage or total leaks from one draw to the next.
class MoveSize : public ::testing::TestWithParam<DrawCase> {};

// Reads the move size back from the state instead of the log: with k cards the target is 4 + k - 1
// and the total becomes 4 + k.
TEST_P(MoveSize, FollowsTheDrawInDoublePrecision) {
  // Stage 3 with a total of 4 leaves room for the largest move, which ends on card 6. Nearer to
  // card 10 the fall-back could step in, and it leaves the total unchanged.
  TestMatch game(AtStage(3, 4), {GetParam().u});
  // One pass uses the one draw supplied; the nested pass that hands the turn back takes none.
  game.Play("p");
  EXPECT_EQ(game.match.state.randomTarget, GetParam().target);
  // Holds only if the move was really made and counted: the total is then the number of the card
  // after the target.
  EXPECT_EQ(game.match.state.flippedTotal, GetParam().target + 1);
}

// Pairs of draws on either side of a third and of two thirds, plus both ends of the range.
// 0.33333331 * 3 + 1 is about 1.99999994, floored to one card and target 4, while the float
// nearest to 1/3 lies slightly above it and gives just over 2, so two cards and target 5.
// 0.66666663 stays just below 3 and gives two cards; the float nearest to 2/3 is again slightly
// too large and gives three. The largest draw below 1 still gives three cards, not four.
INSTANTIATE_TEST_SUITE_P(ComputerTurnSecond, MoveSize,
                         ::testing::Values(DrawCase{0.0f, 4}, DrawCase{0.33333331f, 4},
                                           DrawCase{1.0f / 3.0f, 5}, DrawCase{0.66666663f, 5},
                                           DrawCase{2.0f / 3.0f, 6}, DrawCase{0.99999994f, 6}));

}  // namespace
}  // namespace dezuzo::testing

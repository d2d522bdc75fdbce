/*
 * Plays many random games against the rules and checks after each step that the state and the
 * messages fit together. PlaySequence derives both the events and the dice from one seed, runs up
 * to kLongestSequence steps, and returns a failure text that names the seed. BoardWindow supplies
 * the board from which playable cards are picked, and it ends a game by throwing, which
 * PlaySequence catches and judges as a loss or a concession.
 */
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/clock_random_source.h"
#include "game/match_state.h"
#include "game/messages.h"

namespace dezuzo {
namespace {

constexpr int kSequences = 100000;
constexpr int kLongestSequence = 60;

// A window that keeps the board as the real one would and records only what the invariants need.
class BoardWindow : public GameWindow {
 public:
  struct Ended {};

  void SetTurnLabel(const std::string& text) override { label = text; }
  std::string GetTurnLabel() const override { return label; }
  void ShowTurnFlips(std::int16_t) override {}
  // A card outside the ordinary range is noted and not used as an index; PlaySequence reports it
  // with its seed once the step is over.
  void FlipCard(CardIndex card) override {
    if (!IsOrdinaryCard(card)) {
      badFlips.push_back(card);
      return;
    }
    faceUp[static_cast<std::size_t>(card)] = false;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  [[noreturn]] void EndProgram() override { throw Ended{}; }

  // StartWindow sets no label, so the window must begin with the first player's.
  std::string label = text::kFirstPlayer;
  std::array<bool, kLastOrdinaryCard + 1> faceUp{};
  std::vector<std::string> messages;  // of the current event
  std::vector<int> badFlips;
};

// The computer's dice, seeded once per sequence so that a failure replays exactly.
class SeededDice : public RandomSource {
 public:
  explicit SeededDice(std::uint32_t seed) : engine_(seed) {}
  void ReseedFromClock() override {}
  float Draw() override { return UnitFloatFromBits(static_cast<std::uint32_t>(engine_())); }

 private:
  std::mt19937 engine_;
};

// The stage may stay, go 0 to 1 to 2, or go 0 to 3; 2 and 3 have no way out, so 1 to 3 or 3 to 0
// is a failure.
bool StageStepAllowed(int from, int to) {
  return from == to || (from == 0 && (to == 1 || to == 3)) || (from == 1 && to == 2);
}

bool IsComputerRemark(const std::string& text) {
  for (const char* remark :
       {text::kWhatShallIDo, text::kITurnThese, text::kFirstLikeThis, text::kHardOne, text::kHmm}) {
    if (text == remark) return true;
  }
  return false;
}

// Plays one random sequence; returns an empty string or what went wrong, with the events so far.
std::string PlaySequence(std::uint32_t seed) {
  std::mt19937 events(seed);
  BoardWindow window;
  window.faceUp.fill(true);
  // The XOR gives the dice another seed than the events, so the two generators do not run through
  // the same numbers.
  SeededDice dice(seed ^ 0x9E3779B9u);
  Match match{MatchState{}, window, dice};
  StartWindow(match);
  std::string played;

  for (int step = 0; step < kLongestSequence; ++step) {
    const MatchState before = match.state;
    window.messages.clear();
    // Out of 100 rolls, on average 2 touch the losing card, 6 choose a mode, 22 pass and 70 click
    // a card.
    const int roll = static_cast<int>(events() % 100);
    std::string event;
    bool ended = false;
    try {
      if (roll < 2) {
        event = "L";
        ClickLosingCard(match);
      } else if (roll < 8) {
        const auto entry = static_cast<std::int16_t>(events() % 3);
        event = "m" + std::to_string(entry);
        ChoosePlayMode(match, entry);
      } else if (roll < 30) {
        event = "p";
        PassTurn(match);
      } else {
        std::vector<CardIndex> faceUp;
        for (CardIndex card = 0; card <= kLastOrdinaryCard; ++card) {
          if (window.faceUp[static_cast<std::size_t>(card)]) faceUp.push_back(card);
        }
        // With no card left face up the click becomes a pass, which also keeps the modulo below
        // from dividing by zero.
        if (faceUp.empty()) {
          event = "p";
          PassTurn(match);
        } else {
          const CardIndex card = faceUp[events() % faceUp.size()];
          event = "c" + std::to_string(card);
          ClickCard(match, card);
        }
      }
    } catch (const BoardWindow::Ended&) {
      ended = true;
    }
    // event is set before the call that may throw, so the step that ended the game is in the list
    // too.
    played += (played.empty() ? "" : " ") + event;
    const MatchState& after = match.state;
    const auto fail = [&](const std::string& what) {
      return "seed " + std::to_string(seed) + ": " + what + " after events: " + played;
    };

    if (!window.badFlips.empty()) {
      return fail("flipped card " + std::to_string(window.badFlips.front()));
    }
    if (after.flipsThisTurn < 0 || after.flipsThisTurn > 3) return fail("count out of 0..3");
    if (!StageStepAllowed(before.computerStage, after.computerStage)) {
      return fail("stage went from " + std::to_string(before.computerStage) + " to " +
                  std::to_string(after.computerStage));
    }
    const bool computerMoved =
        std::any_of(window.messages.begin(), window.messages.end(), IsComputerRemark);
    if (ended) {
      // The conditional makes a copy, and binding it to a const reference keeps that copy alive to
      // the end of the block.
      const std::string& last = window.messages.empty() ? std::string() : window.messages.back();
      const bool lost = event == "L" && last == text::kYouLose;
      const bool conceded =
          event != "L" && last == text::kComputerLoses && after.flippedTotal == 11;
      if (!lost && !conceded) return fail("the program ended after \"" + last + "\"");
      return {};
    }
    // computerMoved implies at least one message, so back() is valid here.
    if (computerMoved && window.messages.back() != text::kYourTurn) {
      return fail("a computer reply ended with \"" + window.messages.back() + "\"");
    }
    // secondToMove 0 must go with the first player's label and other values with the second's; the
    // second half rejects a third text, which the first would accept while secondToMove is not 0.
    if ((window.label == text::kFirstPlayer) != (after.secondToMove == 0) ||
        (window.label != text::kFirstPlayer && window.label != text::kSecondPlayer)) {
      return fail("label " + window.label + " with secondToMove " +
                  std::to_string(after.secondToMove));
    }
  }
  return {};
}

// Random sequences of clicks, passes, mode choices and the rare losing card keep every invariant
// of the rules. DEZUZO_RANDOM_PLAY_SEED=N replays the one sequence a failure names.
TEST(RandomSequences, KeepsEveryInvariantOverAHundredThousandSequences) {
  if (const char* replay = std::getenv("DEZUZO_RANDOM_PLAY_SEED")) {
    const std::string failure = PlaySequence(static_cast<std::uint32_t>(std::stoul(replay)));
    EXPECT_TRUE(failure.empty()) << failure;
    return;
  }
  for (std::uint32_t seed = 0; seed < kSequences; ++seed) {
    const std::string failure = PlaySequence(seed);
    ASSERT_TRUE(failure.empty()) << failure;
  }
}

}  // namespace
}  // namespace dezuzo

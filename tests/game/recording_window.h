#ifndef DEZUZO_TESTS_GAME_RECORDING_WINDOW_H
#define DEZUZO_TESTS_GAME_RECORDING_WINDOW_H

#include <deque>
#include <string>
#include <vector>

#include "game/match_state.h"

namespace dezuzo::testing {

// What the window was told, one line per event: "card 2: count 3, flip 2, label 後手, ...".
// Consecutive flips fold into one entry ("flip 3 4 5 6"); the dice add "reseed" and "draw".
class Trace {
 public:
  void BeginEvent(const std::string& event);
  void Add(const std::string& entry);
  void AddFlip(CardIndex card);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  bool lastWasFlip_ = false;
};

// Thrown by EndProgram, so that a scenario stops where the program would.
struct ProgramEnded {};

class RecordingWindow : public GameWindow {
 public:
  RecordingWindow(Trace& trace, std::string turnLabel)
      : trace_(trace), turnLabel_(std::move(turnLabel)) {}

  void SetTurnLabel(const std::string& text) override;
  std::string GetTurnLabel() const override { return turnLabel_; }
  void ShowTurnFlips(std::int16_t flipsThisTurn) override;
  void FlipCard(CardIndex card) override;
  void ShowMessage(const std::string& text) override;
  [[noreturn]] void EndProgram() override;

 private:
  Trace& trace_;
  std::string turnLabel_;
};

// Hands out the draws a scenario scripts, in order.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom(Trace& trace, std::vector<float> draws)
      : trace_(trace), draws_(draws.begin(), draws.end()) {}

  void ReseedFromClock() override { trace_.Add("reseed"); }
  float Draw() override;
  bool AllDrawn() const { return draws_.empty(); }

 private:
  Trace& trace_;
  std::deque<float> draws_;
};

// A game driven through the rules as the window would drive it.
struct TestMatch {
  explicit TestMatch(const MatchState& start, std::vector<float> draws = {});

  // Runs events separated by spaces: "c4" a click on card 4, "L" on the losing card, "p" the
  // pass button, "m1" mode entry 1. Stops after the event that ends the program.
  void Play(const std::string& events);

  Trace trace;
  RecordingWindow window;
  ScriptedRandom random;
  Match match;
  bool ended = false;
};

// The state in one line: "flips=0 second=1 vs=1 stage=3 total=11 target=10 first=0".
std::string Describe(const MatchState& state);

}  // namespace dezuzo::testing

#endif  // DEZUZO_TESTS_GAME_RECORDING_WINDOW_H

/*
 * Turns the calls the rules make on the window and the dice into lines of text, and drives the
 * rules from a line of short event codes. Play opens a trace line per event and calls the rules;
 * RecordingWindow and ScriptedRandom append their entries to that line through the shared Trace.
 * EndProgram leaves the rules by an exception that Play catches, after which it reads no further
 * events.
 */
#include "recording_window.h"

#include <sstream>

#include <gtest/gtest.h>

#include "game/messages.h"

namespace dezuzo::testing {

void Trace::BeginEvent(const std::string& event) {
  lines_.push_back(event + ":");
  lastWasFlip_ = false;
}

void Trace::Add(const std::string& entry) {
  if (lines_.empty()) lines_.emplace_back("(no event):");
  std::string& line = lines_.back();
  // A colon at the end means the line has no entry yet: after "card 2:" comes a space, before
  // later entries a comma.
  line += line.back() == ':' ? " " : ", ";
  line += entry;
  lastWasFlip_ = false;
}

void Trace::AddFlip(CardIndex card) {
  if (lastWasFlip_) {
    lines_.back() += " " + std::to_string(card);
    return;
  }
  Add("flip " + std::to_string(card));
  // Add clears the flag, so it is set after the call; set before, flips 3 and 4 would read "flip
  // 3, flip 4".
  lastWasFlip_ = true;
}

void RecordingWindow::SetTurnLabel(const std::string& text) {
  turnLabel_ = text;
  trace_.Add("label " + text);
}

void RecordingWindow::ShowTurnFlips(std::int16_t flipsThisTurn) {
  trace_.Add("count " + std::to_string(flipsThisTurn));
}

void RecordingWindow::FlipCard(CardIndex card) {
  EXPECT_TRUE(IsOrdinaryCard(card)) << "the rules flipped card " << card;
  trace_.AddFlip(card);
}

void RecordingWindow::ShowMessage(const std::string& text) { trace_.Add("message " + text); }

void RecordingWindow::EndProgram() {
  trace_.Add("end");
  throw ProgramEnded{};
}

float ScriptedRandom::Draw() {
  trace_.Add("draw");
  if (draws_.empty()) {
    ADD_FAILURE() << "the rules drew more often than the scenario scripted";
    return 0.0f;
  }
  const float u = draws_.front();
  draws_.pop_front();
  return u;
}

namespace {

std::string StartLabel(const MatchState& start) {
  return start.secondToMove == 0 ? text::kFirstPlayer : text::kSecondPlayer;
}

}  // namespace

// Members are built in the order of their declaration, trace first, because window and random keep
// references to it.
TestMatch::TestMatch(const MatchState& start, std::vector<float> draws)
    : window(trace, StartLabel(start)),
      random(trace, std::move(draws)),
      match{start, window, random} {}

void TestMatch::Play(const std::string& events) {
  std::istringstream tokens(events);
  std::string token;
  while (!ended && tokens >> token) {
    const char kind = token.front();
    // "c10" gives 10; a lone letter gives 0, which p and L ignore.
    const auto number =
        static_cast<std::int16_t>(token.size() > 1 ? std::stoi(token.substr(1)) : 0);
    try {
      switch (kind) {
        case 'c':
          trace.BeginEvent("card " + std::to_string(number));
          ClickCard(match, number);
          break;
        case 'L':
          trace.BeginEvent("losing card");
          ClickLosingCard(match);
          break;
        case 'p':
          trace.BeginEvent("pass");
          PassTurn(match);
          break;
        case 'm':
          trace.BeginEvent("mode " + std::to_string(number));
          ChoosePlayMode(match, number);
          break;
        default:
          // FAIL returns from Play, so the rest of the line is not played.
          FAIL() << "unknown event " << token;
      }
    } catch (const ProgramEnded&) {
      ended = true;
    }
  }
}

std::string Describe(const MatchState& s) {
  std::ostringstream out;
  out << "flips=" << s.flipsThisTurn << " second=" << s.secondToMove << " vs=" << s.vsComputer
      << " stage=" << s.computerStage << " total=" << s.flippedTotal << " target=" << s.randomTarget
      << " first=" << s.computerFirst;
  return out.str();
}

}  // namespace dezuzo::testing

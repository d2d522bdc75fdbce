#include <algorithm>
#include <cmath>

#include "game/counter.h"
#include "game/match_state.h"
#include "game/messages.h"

namespace dezuzo {
namespace {

constexpr std::int16_t kConcessionCount = 11;
constexpr std::int16_t kRandomPlayThreshold = 3;

// The stages of the script: 0 -> 1 -> 2 answers an opening of fewer than three cards with
// fixed ranges; 0 -> 3 answers a three-card opening with random moves.
enum Stage : std::int16_t { kOpening = 0, kMiddle = 1, kFixedEnd = 2, kRandomPlay = 3 };

// Sets randomTarget to the last card of a move of one to three cards that starts at
// flippedTotal, the script's guess at the next face-up card.
void DrawRandomTarget(Match& match) {
  match.random.ReseedFromClock();
  const float u = match.random.Draw();
  // Product and sum in double, so the product is not rounded to float before the addition.
  const int k = static_cast<int>(std::floor(static_cast<double>(u) * 3.0f + 1.0f));
  match.state.randomTarget = static_cast<std::int16_t>(k + match.state.flippedTotal - 1);
}

// Counts every card of the range, also one the player flipped already. Both bounds are read
// once, so the counting does not move the range it starts from.
void FlipCountedRange(Match& match, CardIndex first, CardIndex last) {
  for (int card = first; card <= last; ++card) {
    match.window.FlipCard(static_cast<CardIndex>(card));
    Increment(match.state.flippedTotal);
  }
}

void PlayOpeningReply(Match& match) {
  MatchState& state = match.state;
  if (state.flippedTotal < kRandomPlayThreshold) {
    match.window.ShowMessage(text::kFirstLikeThis);
    match.window.FlipCardRange(0, 2);
    state.computerStage = kMiddle;
    return;
  }
  match.window.ShowMessage(text::kHardOne);
  DrawRandomTarget(match);
  // Unlike the later random moves this one has no fall-back; it stops at the last ordinary card
  // so that a late choice of this mode never names a card that does not exist.
  FlipCountedRange(match, state.flippedTotal, std::min(state.randomTarget, kLastOrdinaryCard));
  state.computerStage = kRandomPlay;
}

void PlayRandomReply(Match& match) {
  MatchState& state = match.state;
  match.window.ShowMessage(text::kHmm);
  DrawRandomTarget(match);
  if (state.randomTarget <= kLastOrdinaryCard) {
    FlipCountedRange(match, state.flippedTotal, state.randomTarget);
  } else {
    match.window.ShowMessage(text::kITurnThese);
    match.window.FlipCardRange(8, 10);
  }
}

}  // namespace

// The person opened and plays the first side; the computer answers every pass.
void ComputerTurnSecond(Match& match) {
  MatchState& state = match.state;
  ToggleTurn(match);
  if (state.secondToMove == 0) {
    return;  // the nested pass of the hand-back: the turn is the player's again
  }
  // Equality on purpose: once cards were counted twice the total passes 11 and never concedes.
  if (state.flippedTotal == kConcessionCount) {
    match.window.ShowMessage(text::kComputerLoses);
    match.window.EndProgram();
  }
  switch (state.computerStage) {
    case kOpening:
      PlayOpeningReply(match);
      break;
    case kMiddle:
      match.window.ShowMessage(text::kWhatShallIDo);
      match.window.FlipCardRange(3, 6);
      state.computerStage = kFixedEnd;
      break;
    case kFixedEnd:
      match.window.ShowMessage(text::kITurnThese);
      match.window.FlipCardRange(8, 10);
      break;
    case kRandomPlay:
      PlayRandomReply(match);
      break;
    default:
      break;
  }
  HandBackToPlayer(match);
}

}  // namespace dezuzo

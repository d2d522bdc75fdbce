/*
 * Abstract source of the computer's random draws, so a test can script them.
 */
#ifndef DEZUZO_GAME_RANDOM_SOURCE_H
#define DEZUZO_GAME_RANDOM_SOURCE_H

namespace dezuzo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void ReseedFromClock() = 0;
  virtual float Draw() = 0;  // uniform, 0 <= u < 1
};

}  // namespace dezuzo

#endif  // DEZUZO_GAME_RANDOM_SOURCE_H

#ifndef DEZUZO_GAME_COUNTER_H
#define DEZUZO_GAME_COUNTER_H

#include <cstdint>

namespace dezuzo {

// The counters are 16-bit; arithmetic on them happens in int and is stored back narrowed.
inline void Increment(std::int16_t& counter) { counter = static_cast<std::int16_t>(counter + 1); }

}  // namespace dezuzo

#endif  // DEZUZO_GAME_COUNTER_H

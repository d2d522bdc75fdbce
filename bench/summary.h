#ifndef DEZUZO_BENCH_SUMMARY_H
#define DEZUZO_BENCH_SUMMARY_H

#include <vector>

namespace dezuzo::bench {

struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
};

// Throws std::invalid_argument for an empty sample.
Spread SpreadOf(std::vector<double> sample);

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_SUMMARY_H

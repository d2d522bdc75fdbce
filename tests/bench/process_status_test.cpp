/*
 * Pins how PeakMemoryMiB takes the peak from a process status text: the VmHWM figure, converted
 * from kB to MiB, or an exception if there is none.
 */
#include "bench/process_status.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace dezuzo::bench {
namespace {

// Lines as the kernel writes them, around the one that counts.
const std::string kStatus =
    "Name:\tdezuzo\nVmPeak:\t  812340 kB\nVmSize:\t  812340 kB\nVmHWM:\t   30720 kB\n"
    "VmRSS:\t   29696 kB\nThreads:\t3\n";

TEST(PeakMemoryMiB, ReadsTheHighWaterMarkNotTheOtherSizes) {
  // 30720 / 1024 = 30; taking VmRSS by mistake would give 29.
  EXPECT_DOUBLE_EQ(PeakMemoryMiB(kStatus), 30.0);
  EXPECT_DOUBLE_EQ(PeakMemoryMiB("VmHWM:\t 1536 kB\n"), 1.5);
}

TEST(PeakMemoryMiB, FailsWithoutAHighWaterMark) {
  const std::string ended = "Name:\tdezuzo\nState:\tZ (zombie)\nThreads:\t1\n";
  // A label without a number must fail just like an absent line.
  for (const std::string& status :
       {ended, std::string(), std::string("VmHWM:\t\n"), std::string("VmRSS:\t 100 kB\n")}) {
    SCOPED_TRACE(status);
    EXPECT_THROW(PeakMemoryMiB(status), std::runtime_error);
  }
}

}  // namespace
}  // namespace dezuzo::bench

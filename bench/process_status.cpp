/*
 * Picks the peak memory figure out of a process status text, line by line.
 */
#include "process_status.h"

#include <sstream>
#include <stdexcept>

namespace dezuzo::bench {

double PeakMemoryMiB(const std::string& status) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    // Skips the six characters of the label: "VmHWM: 2048 kB" leaves 2048 and kB, which gives 2.0.
    std::istringstream fields(line.substr(6));
    double kib = 0;
    std::string unit;
    if (fields >> kib >> unit && unit == "kB") return kib / 1024.0;
  }
  throw std::runtime_error("no VmHWM in kB in the process status");
}

}  // namespace dezuzo::bench

#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The rounds of a start-up benchmark, whatever the window kit: each round starts the bare
// configurator-sized window, the configurator, the bare tester-sized window and the tester
// (and, where the kit has them, each program's floor window) in turn, so that whatever else
// the machine does falls on all alike; then each program's median is set against its bare
// window's, or against its floor's and the floor's against the bare window's.
namespace stripe::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// `start` starts one kind ("bare-configurator", "configurator", "floor-configurator", and the
// same for the tester) and gives the milliseconds to its first painted frame. A floor window
// is the program's window built from its table and nothing else: what the kit itself costs.
inline void ReportStarts(int rounds, const std::function<double(const std::string&)>& start,
                         bool floors = false) {
  std::vector<std::string> kinds;
  for (const char* program : {"configurator", "tester"}) {
    kinds.push_back(std::string("bare-") + program);
    if (floors) kinds.push_back(std::string("floor-") + program);
    kinds.push_back(program);
  }
  std::map<std::string, std::vector<double>> times;
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& kind : kinds) times[kind].push_back(start(kind));
  }
  std::printf("start to first frame, median of %d interleaved rounds\n", rounds);
  for (const char* program : {"configurator", "tester"}) {
    const double bare = Median(times[std::string("bare-") + program]);
    const double real = Median(times[program]);
    if (!floors) {
      std::printf("%-13s %7.1f ms   bare window %7.1f ms   ratio %.2f\n", program, real, bare,
                  real / bare);
      continue;
    }
    const double floor = Median(times[std::string("floor-") + program]);
    std::printf(
        "%-13s %7.1f ms   floor %7.1f ms   ratio to the floor %.2f   "
        "bare window %7.1f ms   floor's ratio to it %.2f\n",
        program, real, floor, real / floor, bare, floor / bare);
  }
}

}  // namespace stripe::bench

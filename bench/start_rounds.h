#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The rounds of a start-up benchmark, whatever the window kit: each round starts the bare
// configurator-sized window, the configurator, the bare tester-sized window and the tester,
// in turn, so that whatever else the machine does falls on all alike; then each program's
// median is set against its bare window's.
namespace stripe::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// `start` starts one kind ("bare-configurator", "configurator", "bare-tester", "tester") and
// gives the milliseconds to its first painted frame.
inline void ReportStarts(int rounds, const std::function<double(const std::string&)>& start) {
  const char* kinds[] = {"bare-configurator", "configurator", "bare-tester", "tester"};
  std::map<std::string, std::vector<double>> times;
  for (int round = 0; round < rounds; ++round) {
    for (const char* kind : kinds) times[kind].push_back(start(kind));
  }
  std::printf("start to first frame, median of %d interleaved rounds\n", rounds);
  for (const char* program : {"configurator", "tester"}) {
    const double bare = Median(times[std::string("bare-") + program]);
    const double real = Median(times[program]);
    std::printf("%-13s %7.1f ms   bare window %7.1f ms   ratio %.2f\n", program, real, bare,
                real / bare);
  }
}

}  // namespace stripe::bench

#pragma once
// The yardsticks the writer's benchmarks measure it against, and how they
// time passes.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zindle::bench {

// Writes bytes over the file at path (UTF-8) with one write call; with
// flush, also flushes the file to disk before closing it. Throws
// std::runtime_error.
void PlainWrite(const std::string& path, const std::string& bytes, bool flush);

// The least a safe writer can do: writes bytes to a new file beside path,
// flushes it to disk, closes it and renames it over path. Throws
// std::runtime_error.
void SafeWrite(const std::string& path, const std::string& bytes);

struct Times {
    double best, median;  // ms
};

// Times each pass once per round, in turn, after one warm-up call of each,
// so that whatever else the machine does meanwhile falls on all of them
// alike. The best round shows the work itself; the median, what other
// programs added.
template <class... F>
std::vector<Times> MeasureRounds(int rounds, F... passes) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> ms(sizeof...(F));
    (passes(), ...);
    for (int r = 0; r < rounds; ++r) {
        size_t k = 0;
        auto time = [&](auto& f) {
            auto t0 = Clock::now();
            f();
            ms[k++].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        };
        (time(passes), ...);
    }
    std::vector<Times> out;
    for (auto& v : ms) {
        std::sort(v.begin(), v.end());
        out.push_back({v.front(), v[v.size() / 2]});
    }
    return out;
}

}  // namespace zindle::bench

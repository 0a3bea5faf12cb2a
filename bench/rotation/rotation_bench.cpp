// Writes rotations of 100,000 entries in each cycle style and prints the time
// beside that of writing the same bytes with one plain write, in the same run.
// The writer also flushes its file to disk before moving it into place, so a
// plain write followed by a flush is shown as well.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define FlushToDisk(f) _commit(_fileno(f))
#else
#include <unistd.h>
#define FlushToDisk(f) fsync(fileno(f))
#endif

#include "rotation/writer/write_rotation_script.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 100000;
constexpr int kRuns = 7;

class NoHost : public zindle::ScriptHost {
public:
    std::optional<std::string> AskText(const std::string&) override { return ""; }
    bool ReplaceEarlierPackage(const std::string&) override { return false; }
    bool WriteDespiteMissingMaps(const zindle::MapCheckReport&) override { return true; }
    zindle::ZipComponent& Zip() override { throw std::logic_error("cycle styles use no zip component"); }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double MedianMs(F f) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return Median(ms);
}

void PlainWrite(const std::filesystem::path& path, const std::string& bytes, bool flush) {
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) throw std::runtime_error("cannot open " + path.string());
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (flush) FlushToDisk(f);
    std::fclose(f);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zindle-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(dir);

    zindle::RotationList rotation;
    for (int i = 0; i < kEntries; ++i) rotation.push_back("map_" + std::to_string(i));

    std::printf("%d entries, median of %d runs, in %s\n", kEntries, kRuns, dir.string().c_str());
    std::printf("%-16s %10s %12s %12s %10s %14s %10s\n", "style", "bytes", "writer ms", "plain ms", "ratio",
                "plain+flush ms", "ratio");
    const struct { zindle::RotationStyle style; const char* name; } styles[] = {
        {zindle::RotationStyle::ObjectiveCycle, "Objective Cycle"},
        {zindle::RotationStyle::AbStopwatch, "AB StopWatch"},
        {zindle::RotationStyle::AbbaStopwatch, "ABBA StopWatch"},
    };
    NoHost host;
    for (const auto& s : styles) {
        zindle::ScriptJob job{rotation, s.style, "bench", dir.string(), "1"};
        double writer = MedianMs([&] {
            auto notice = zindle::WriteRotationScript(job, host);
            if (notice.outcome != zindle::NoticeOutcome::Written) throw std::runtime_error(notice.text);
        });
        std::ifstream in(dir / "bench.cfg", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string written = bytes.str();
        double plain = MedianMs([&] { PlainWrite(dir / "plain.cfg", written, false); });
        double flushed = MedianMs([&] { PlainWrite(dir / "plain.cfg", written, true); });
        std::printf("%-16s %10zu %12.2f %12.2f %10.2f %14.2f %10.2f\n", s.name, written.size(), writer, plain,
                    writer / plain, flushed, writer / flushed);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}

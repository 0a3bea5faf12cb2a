// Writes rotations of 100,000 entries in each cycle style and prints the time
// beside that of writing the same bytes in the same run: with one plain
// write, with a plain write and a flush to disk, and with a safe write (a new
// file flushed and renamed over the old one: the least a writer can do that
// never leaves a half-written script). The writer's time includes every
// check; the folder holds no packages, so the map check finds every map
// missing and the host says to write anyway.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_files.h"
#include "rotation/writer/write_rotation_script.h"

namespace {

namespace fs = std::filesystem;
using zindle::bench::Times;
constexpr int kEntries = 100000;

class NoHost : public zindle::ScriptHost {
public:
    std::optional<std::string> AskText(const std::string&) override { return ""; }
    bool ReplaceEarlierPackage(const std::string&) override { return false; }
    bool WriteDespiteMissingMaps(const zindle::MapCheckReport&) override { return true; }
    zindle::ZipComponent& Zip() override { throw std::logic_error("cycle styles use no zip component"); }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PrintRow(const char* style, size_t bytes, const std::vector<Times>& t, double Times::*which) {
    const double writer = t[0].*which, plain = t[1].*which, flushed = t[2].*which, safe = t[3].*which;
    std::printf("%-16s %9zu %10.2f %9.2f %12.2f %9.2f %14.2f %9.2f\n", style, bytes, writer, plain, flushed, safe,
                writer / flushed, writer / safe);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench-rotation [ROUNDS]\n");
        return 2;
    }
    fs::path dir = fs::temp_directory_path() /
                   ("zindle-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    int rc = 0;
    try {
        zindle::RotationList rotation;
        for (int i = 0; i < kEntries; ++i) rotation.push_back("map_" + std::to_string(i));
        const std::string folder = dir.u8string();
        const std::string plainPath = (dir / "plain.cfg").u8string(), safePath = (dir / "safe.cfg").u8string();

        const struct {
            zindle::RotationStyle style;
            const char* name;
        } styles[] = {
            {zindle::RotationStyle::ObjectiveCycle, "Objective Cycle"},
            {zindle::RotationStyle::AbStopwatch, "AB StopWatch"},
            {zindle::RotationStyle::AbbaStopwatch, "ABBA StopWatch"},
        };
        struct Row {
            const char* name;
            size_t bytes;
            std::vector<Times> t;
        };
        std::vector<Row> rows;
        NoHost host;
        for (const auto& s : styles) {
            zindle::ScriptJob job{rotation, s.style, "bench", folder, "1"};
            auto writer = [&] {
                auto notice = zindle::WriteRotationScript(job, host);
                if (notice.outcome != zindle::NoticeOutcome::Written) throw std::runtime_error(notice.text);
            };
            writer();
            const std::string written = ReadAll(dir / "bench.cfg");
            rows.push_back({s.name, written.size(),
                            zindle::bench::MeasureRounds(
                                rounds, writer, [&] { zindle::bench::PlainWrite(plainPath, written, false); },
                                [&] { zindle::bench::PlainWrite(plainPath, written, true); },
                                [&] { zindle::bench::SafeWrite(safePath, written); })});
        }
        std::printf("%d entries, %d rounds, in %s\n", kEntries, rounds, folder.c_str());
        std::printf("writer: every check included; safe: write, flush, rename into place\n");
        for (auto [title, which] : {std::pair{"median", &Times::median}, std::pair{"best", &Times::best}}) {
            std::printf("\n%-16s %9s %10s %9s %12s %9s %14s %9s\n", title, "bytes", "writer ms", "plain ms",
                        "+flush ms", "safe ms", "writer/+flush", "writer/safe");
            for (const Row& r : rows) PrintRow(r.name, r.bytes, r.t, which);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-rotation: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

// The map check and the folder check (zindle-cli --check) over a folder of
// 500 packages of 10 MB each (sparse files: one large stored map entry, an
// arena, the central directory), beside the time of merely opening and
// closing the same 500 files, in the same run.
// The folder is removed at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "bench/support/bench_files.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/folder_check.h"
#include "rotation/packages/map_check.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kPackages = 500;
constexpr uint64_t kPackageSize = 10u << 20;
constexpr int kRuns = 101;

std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

// Fields common to the local and the central header of a stored entry.
std::string Common(const std::string& name, uint32_t size) {
    return Le16(0) + Le16(0) + Le16(0) + Le16(0x21) + Le32(0) + Le32(size) + Le32(size) +
           Le16(static_cast<uint16_t>(name.size())) + Le16(0);
}

// A package of exactly kPackageSize bytes whose map entry is a hole of zeros.
void WritePackage(const fs::path& path, const std::string& map) {
    const std::string bsp = "maps/" + map + ".bsp", arenaName = "scripts/" + map + ".arena";
    const std::string arena = "{\r\n  map \"" + map + "\"\r\n  longname \"" + map + "\"\r\n}\r\n";
    auto local = [&](const std::string& name, uint32_t size) {
        return Le32(0x04034b50) + Le16(10) + Common(name, size) + name;
    };
    auto central = [&](const std::string& name, uint32_t size, uint32_t offset) {
        return Le32(0x02014b50) + Le16(10) + Le16(10) + Common(name, size) + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
               Le32(offset) + name;
    };
    std::string arenaLocal = local(arenaName, static_cast<uint32_t>(arena.size())) + arena;
    // The sizes of everything but the hole, to make the file come out at kPackageSize.
    size_t fixed =
        local(bsp, 0).size() + arenaLocal.size() + central(bsp, 0, 0).size() + central(arenaName, 0, 0).size() + 22;
    uint32_t hole = static_cast<uint32_t>(kPackageSize - fixed);
    std::string head = local(bsp, hole);
    uint32_t arenaAt = static_cast<uint32_t>(head.size() + hole);
    std::string cd = central(bsp, hole, 0) + central(arenaName, static_cast<uint32_t>(arena.size()), arenaAt);
    uint32_t cdAt = arenaAt + static_cast<uint32_t>(arenaLocal.size());
    std::string tail = arenaLocal + cd + Le32(0x06054b50) + Le16(0) + Le16(0) + Le16(2) + Le16(2) +
                       Le32(static_cast<uint32_t>(cd.size())) + Le32(cdAt) + Le16(0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    out.seekp(arenaAt);  // past the end: the file system leaves a hole
    out << tail;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Opening and closing the file, and nothing else.
void OpenAndClose(const std::string& path) {
#ifdef _WIN32
    HANDLE h = CreateFileW(fs::u8path(path).wstring().c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    CloseHandle(h);
#else
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    ::close(fd);
#endif
}

}  // namespace

int main() {
    fs::path dir =
        fs::temp_directory_path() / ("zindle-bench-package-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    int rc = 0;
    try {
        zindle::RotationList rotation;
        std::vector<std::string> paths;
        const std::string folder = dir.u8string() + zindle::kSeparator;
        for (int i = 0; i < kPackages; ++i) {
            std::string map = "map" + std::to_string(1000 + i);
            WritePackage(dir / (map + ".pk3"), map);
            rotation.push_back(map);
            paths.push_back(folder + map + ".pk3");
        }
        auto openAll = [&] {
            for (const std::string& p : paths) OpenAndClose(p);
        };
        auto check = [&](zindle::RotationStyle style) {
            bool arenas = style == zindle::RotationStyle::Campaign;
            zindle::MapCheckReport r = zindle::CheckMaps(
                rotation, style, folder, zindle::ScanPackages(folder, zindle::SystemPackages(), arenas));
            if (!r.missing.empty() || !r.unreadable.empty()) throw std::runtime_error("the check found a fault");
        };
        auto checkFolder = [&] {
            zindle::FolderReport r = zindle::CheckFolder(folder, zindle::SystemPackages());
            if (!r.findings.empty()) throw std::runtime_error("the folder check found a fault: " + r.findings[0].what);
        };
        // The first pass over a new folder fills the system's caches (under
        // Wine also its own): it is made for every kind of pass before any is timed.
        check(zindle::RotationStyle::Campaign);
        std::vector<zindle::bench::Times> t = zindle::bench::MeasureRounds(
            kRuns, openAll, [&] { check(zindle::RotationStyle::ObjectiveCycle); },
            [&] { check(zindle::RotationStyle::Campaign); }, checkFolder);
        const zindle::bench::Times& open = t[0];
        std::printf("%d packages of %llu MB in %s, %d rounds\n", kPackages,
                    static_cast<unsigned long long>(kPackageSize >> 20), folder.c_str(), kRuns);
        std::printf("%-30s %10s %8s %10s %8s\n", "", "best ms", "ratio", "median ms", "ratio");
        std::printf("%-30s %10.2f %8s %10.2f %8s\n", "open and close each file", open.best, "", open.median, "");
        const char* names[] = {"map check, Objective Cycle", "map check, Campaign (arenas)", "folder check (--check)"};
        for (size_t i = 0; i < 3; ++i)
            std::printf("%-30s %10.2f %8.2f %10.2f %8.2f\n", names[i], t[i + 1].best, t[i + 1].best / open.best,
                        t[i + 1].median, t[i + 1].median / open.median);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-package: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

// zindle-cli end to end: a rotation of 100,000 maps read with --maps-from,
// written into a folder whose two packages hold every map (half each; a
// package holds at most 65,535 entries), and into one where none does (then
// every map gives a warning line, all of which must arrive, in order). Each
// run starts the program with its standard output and error going to files.
// Beside it, in the same rounds: the same script's bytes written safely
// in-process (a new file flushed and renamed over the old one), and the
// program started with --help (what starting a process costs at all). The
// folders are removed at the end.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#include "platform/win32_handles.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "bench/support/bench_files.h"
#include "rotation/zip/zip_format.h"

namespace {

namespace fs = std::filesystem;
using zindle::bench::Times;
constexpr int kMaps = 100000;

std::string MapName(int i) { return "map_" + std::to_string(i); }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.u8string());
}

// Runs program with args, its standard output and error going to the files
// out and err (standard input: nothing), and returns its exit code.
int Run(const fs::path& program, const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
#ifdef _WIN32
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const std::string& a : args) line += L" \"" + zindle::platform::Widen(a) + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    auto open = [&](const fs::path& path, DWORD access, DWORD disposition) {
        zindle::platform::UniqueFile file(CreateFileW(path.wstring().c_str(), access,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) throw std::runtime_error("cannot open " + path.u8string());
        return file;
    };
    zindle::platform::UniqueFile in = open(L"NUL", GENERIC_READ, OPEN_EXISTING);
    zindle::platform::UniqueFile o = open(out, GENERIC_WRITE, CREATE_ALWAYS),
                                 e = open(err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in.get();
    start.hStdOutput = o.get();
    start.hStdError = e.get();
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.wstring().c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &info))
        throw std::runtime_error("cannot start " + program.u8string() + ": " +
                                 zindle::platform::SystemReason(GetLastError()));
    zindle::platform::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    if (WaitForSingleObject(process.get(), 600000) != WAIT_OBJECT_0)
        throw std::runtime_error(program.u8string() + " did not end within 10 minutes");
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
#else
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + program.string());
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + program.string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

// zindle-cli beside this program's folder: <tree>/bin next to <tree>/bench-bin.
fs::path DefaultProgram() {
#ifdef _WIN32
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path().parent_path() / "bin" / "zindle-cli.exe";
#else
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "zindle-cli";
#endif
}

// A package holding maps/map_<first>.bsp ... before map_<end> as empty entries.
std::string PackageOfMaps(int first, int end) {
    std::vector<zindle::ZipEntry> entries;
    for (int i = first; i < end; ++i) entries.push_back({"maps/" + MapName(i) + ".bsp", ""});
    return zindle::BuildZipArchive(entries, zindle::DosTime{});
}

// The run's standard error holds every warning, in rotation order, and nothing else.
void CheckWarnings(const std::string& err) {
    size_t pos = 0;
    for (int i = 0; i < kMaps; ++i) {
        const std::string map = MapName(i);
        const std::string line = "warning: " + map + ": no package in the folder holds maps/" + map + ".bsp\n";
        if (err.compare(pos, line.size(), line) != 0)
            throw std::runtime_error("warning " + std::to_string(i + 1) +
                                     " is not where it belongs: " + err.substr(pos, 80));
        pos += line.size();
    }
    if (pos != err.size()) throw std::runtime_error("standard error holds more than the warnings");
}

// The ratios to the safe write; "less start": with the cost of starting a
// process at all taken off, what the program's own work adds.
void PrintRow(const char* style, size_t bytes, const std::vector<Times>& t, double Times::*which) {
    const double safe = t[0].*which, start = t[1].*which, present = t[2].*which, missing = t[3].*which;
    std::printf("%-16s %9zu %8.2f %8.2f %11.2f %6.2f %6.2f %11.2f %6.2f %6.2f\n", style, bytes, safe, start, present,
                present / safe, (present - start) / safe, missing, missing / safe, (missing - start) / safe);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
    if (rounds < 1 || argc > 3) {
        std::fprintf(stderr, "usage: bench-cli [ROUNDS] [ZINDLE-CLI]\n");
        return 2;
    }
    const fs::path program = argc > 2 ? fs::u8path(argv[2]) : DefaultProgram();
    fs::path dir = fs::temp_directory_path() /
                   ("zindle-bench-cli-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    int rc = 0;
    try {
        const fs::path present = dir / "present", missing = dir / "missing";
        fs::create_directories(present);
        fs::create_directories(missing);
        std::string list;
        for (int i = 0; i < kMaps; ++i) list += MapName(i) + "\n";
        WriteAll(dir / "maps.txt", list);
        // A package holds at most 65,535 entries (without zip64): half the maps each.
        WriteAll(present / "a.pk3", PackageOfMaps(0, kMaps / 2));
        WriteAll(present / "b.pk3", PackageOfMaps(kMaps / 2, kMaps));
        const fs::path out = dir / "out.txt", err = dir / "err.txt";

        const struct {
            const char* style;
            const char* name;
        } styles[] = {
            {"objective", "Objective Cycle"},
            {"ab-stopwatch", "AB StopWatch"},
            {"abba-stopwatch", "ABBA StopWatch"},
        };
        struct Row {
            const char* name;
            size_t bytes;
            std::vector<Times> t;
        };
        std::vector<Row> rows;
        for (const auto& s : styles) {
            auto write = [&](const fs::path& folder, bool everyMapMissing) {
                std::vector<std::string> args{
                    "--style", s.style,           "--name",      "bench",
                    "--dir",   folder.u8string(), "--maps-from", (dir / "maps.txt").u8string()};
                if (Run(program, args, out, err) != 0) throw std::runtime_error("zindle-cli failed: " + ReadAll(err));
                if (!everyMapMissing && !ReadAll(err).empty())
                    throw std::runtime_error("zindle-cli warned: " + ReadAll(err).substr(0, 200));
            };
            write(present, false);
            const std::string script = ReadAll(present / "bench.cfg");
            const std::string safePath = (dir / "safe.cfg").u8string();
            rows.push_back({s.name, script.size(),
                            zindle::bench::MeasureRounds(
                                rounds, [&] { zindle::bench::SafeWrite(safePath, script); },
                                [&] {
                                    if (Run(program, {"--help"}, out, err) != 0)
                                        throw std::runtime_error("--help failed");
                                },
                                [&] { write(present, false); }, [&] { write(missing, true); })});
            CheckWarnings(ReadAll(err));
            if (ReadAll(missing / "bench.cfg") != script) throw std::runtime_error("the two scripts differ");
        }
        std::printf("zindle-cli %s\n%d maps read with --maps-from, %d rounds, in %s\n", program.u8string().c_str(),
                    kMaps, rounds, dir.u8string().c_str());
        std::printf(
            "safe: the script's bytes written in-process, flushed and renamed into place\n"
            "start: zindle-cli --help; present: the maps in two packages, half each; missing: in none\n"
            "(%d warning lines on standard error, checked complete and in order)\n"
            "ratio: to safe; -start: (time - start) / safe\n",
            kMaps);
        for (auto [title, which] : {std::pair{"median", &Times::median}, std::pair{"best", &Times::best}}) {
            std::printf("\n%-16s %9s %8s %8s %11s %6s %6s %11s %6s %6s\n", title, "bytes", "safe ms", "start ms",
                        "present ms", "ratio", "-start", "missing ms", "ratio", "-start");
            for (const Row& r : rows) PrintRow(r.name, r.bytes, r.t, which);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench-cli: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

#include "file_system.h"

#include <chrono>
#include <random>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace zindle {
namespace {

unsigned long long ProcessId() {
#ifdef _WIN32
    return static_cast<unsigned long long>(_getpid());
#else
    return static_cast<unsigned long long>(::getpid());
#endif
}

}  // namespace

std::string FailureText(const std::string& what, const std::string& path, const std::string& reason) {
    return what + "\r\n" + path + "\r\n" + reason;
}

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

std::string RandomSuffix() {
    // random_device may give the same sequence in every run on some runtimes;
    // the process id and the clock keep two processes' names apart then.
    static std::mt19937_64 gen{std::random_device{}() ^ ProcessId() ^
                               static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 8; ++i) s += digits[gen() % 36];
    return s;
}

}  // namespace zindle

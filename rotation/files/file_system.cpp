/*
 * Holds the platform-independent helpers behind both FileSystem implementations: the failure text
 * layout, the ASCII test that lets text skip code page conversion, and temporary-file naming.
 * TempNameIn joins the folder, ".zindle-", RandomSuffix's eight characters and ".tmp". IsTempName
 * accepts exactly that shape, so clean-up of abandoned files only touches names this code could
 * have made.
 */
#include "rotation/files/file_system.h"

#include <chrono>
#include <cstdint>
#include <cstring>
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

constexpr std::string_view kTempPrefix = ".zindle-";
constexpr std::string_view kTempSuffix = ".tmp";

}  // namespace

std::string FailureText(const std::string& what, const std::string& path, const std::string& reason) {
    return what + "\r\n" + path + "\r\n" + reason;
}

bool IsAscii(std::string_view text) {
    // Eight bytes at a time: on Windows every piece of a long script passes here.
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    // Any byte at 0x80 or above leaves its high bit in the OR. For example, "é" is the bytes C3 A9
    // in UTF-8, so its text gives false.
    return (any & 0x8080808080808080ull) == 0;
}

std::string RandomSuffix() {
    // random_device may give the same sequence in every run on some runtimes;
    // the process id and the clock keep two processes' names apart then.
    static std::mt19937_64 gen{
        std::random_device{}() ^ ProcessId() ^
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 8; ++i) s += digits[gen() % 36];
    return s;
}

std::string FolderOf(const std::string& path) {
    // Windows accepts both separators, so "C:/maps\\a.txt" gives "C:/maps\\". A bare "a.txt" gives
    // "", and the temporary file then goes in the current directory.
    size_t cut = path.find_last_of(kSeparator == '/' ? "/" : "\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string TempNameIn(const std::string& folder) {
    return folder + std::string(kTempPrefix) + RandomSuffix() + std::string(kTempSuffix);
}

bool IsTempName(std::string_view name) {
    // The only accepted length is 8 + 8 + 4 = 20 characters.
    if (name.size() != kTempPrefix.size() + 8 + kTempSuffix.size()) return false;
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return false;
    // Only the 36 characters RandomSuffix draws from are accepted.
    for (char c : name.substr(kTempPrefix.size(), 8))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace zindle

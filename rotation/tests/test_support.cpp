/*
 * Implements the shared test helpers: byte-exact file reads and writes through standard streams,
 * sorted directory listings, CRLF joining and the WriterTest fixture. SetUp builds a randomly
 * named root under the system temporary folder with "maps" and "temp" inside it. It then points
 * the platform's temporary-folder variable at "temp", so the writer's scratch files land where
 * tests can list them. TearDown restores the saved value and deletes the root.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zindle::test {

// u8path reads the bytes as UTF-8, so on Windows a non-ASCII name becomes the right wide
// characters instead of going through the ANSI code page.
fs::path PathOf(const std::string& utf8) { return fs::u8path(utf8); }
std::string Utf8Of(const fs::path& path) {
    // Copied by iterators, so the same code compiles whether u8string returns std::string or
    // std::u8string.
    auto s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The failure is recorded without stopping the test; an unreadable file yields an empty
    // string.
    if (!in) ADD_FAILURE() << "cannot read " << Utf8Of(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // ASSERT_TRUE in a void function returns only from WriteBytes; the calling test goes on.
    ASSERT_TRUE(out.good()) << "cannot write " << Utf8Of(path);
}

std::string Golden(const std::string& name) { return ReadBytes(fs::path(ZINDLE_GOLDEN_DIR) / name); }

std::vector<std::string> ListNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(Utf8Of(e.path().filename()));
    // directory_iterator gives no set order, so names are sorted to compare as lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

namespace {

const char* TempVariable() {
#ifdef _WIN32
    return "TMP";  // GetTempPathW looks at TMP first
#else
    return "TMPDIR";
#endif
}

// An empty value removes the variable.
void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    SetEnvironmentVariableW(fs::path(name).wstring().c_str(),
                            value.empty() ? nullptr : PathOf(value).wstring().c_str());
#else
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
#endif
}

std::string GetVariable(const char* name) {
#ifdef _WIN32
    wchar_t buf[32768];
    DWORD n = GetEnvironmentVariableW(fs::path(name).wstring().c_str(), buf, 32768);
    // n is the value's length without its terminator. A missing variable gives 0, which reads as
    // empty, the same as the unset case in the POSIX branch.
    return n ? Utf8Of(fs::path(std::wstring(buf, n))) : std::string();
#else
    const char* v = std::getenv(name);
    return v ? v : "";
#endif
}

}  // namespace

void WriterTest::SetUp() {
    std::random_device rd;
    // Two random_device draws make clashes between test processes sharing the system temporary
    // folder unlikely. The folder is read here before the variable is redirected.
    root_ = fs::temp_directory_path() / ("zindle-test-" + std::to_string(rd()) + std::to_string(rd()));
    dir_ = root_ / "maps";
    temp_ = root_ / "temp";
    fs::create_directories(dir_);
    fs::create_directories(temp_);
    // Saved before it is overwritten, so that TearDown can put it back.
    savedTemp_ = GetVariable(TempVariable());
    SetVariable(TempVariable(), Utf8Of(temp_));
}

void WriterTest::TearDown() {
    SetVariable(TempVariable(), savedTemp_);
    std::error_code ec;
    // Owner permissions are added back first, so remove_all can still empty a folder left without
    // them. The error_code keeps both calls from throwing during teardown.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

}  // namespace zindle::test

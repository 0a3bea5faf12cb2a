// zindle-cli entry point: gathers the arguments as UTF-8, hands them to
// RunCli and sends what it reports to standard output and error through one
// ordered buffer (one write for many warning lines).
#include <iostream>

#include "cli/ordered_output.h"
#include "cli/run_cli.h"

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/text.h"
#include "platform/win32_handles.h"

namespace {

// A console shows UTF-16 text as it is; a pipe or file gets the UTF-8 bytes.
void Emit(zindle::OutputStream stream, std::string_view text) {
    HANDLE h = GetStdHandle(stream == zindle::OutputStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(h, &mode)) {
        std::wstring wide = zindle::platform::Widen(std::string(text));
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    while (!text.empty()) {
        DWORD chunk = text.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(text.size());
        if (!WriteFile(h, text.data(), chunk, &written, nullptr) || written == 0) return;  // nowhere to report it
        text.remove_prefix(written);
    }
}

}  // namespace

// wmain (-municode): the arguments as UTF-16, so names outside the code page
// survive, split by the C runtime. Splitting them with shell32's
// CommandLineToArgvW instead made Wine load the window system and its fonts
// at every start.
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdin), _O_BINARY);  // a map list read from "-" keeps every byte
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(zindle::platform::Narrow(argv[i]));
    zindle::OrderedOutput output(Emit);
    try {
        return zindle::RunCli(args, std::cin, output.out(), output.err());
    } catch (...) {
        output.Flush();  // what was reported before the fault comes first
        throw;
    }
}
#else
#include <unistd.h>

#include <cerrno>

namespace {

void Emit(zindle::OutputStream stream, std::string_view text) {
    const int fd = stream == zindle::OutputStream::Out ? STDOUT_FILENO : STDERR_FILENO;
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to report it
        text.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

int main(int argc, char** argv) {
    zindle::OrderedOutput output(Emit);
    try {
        return zindle::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, output.out(), output.err());
    } catch (...) {
        output.Flush();  // what was reported before the fault comes first
        throw;
    }
}
#endif

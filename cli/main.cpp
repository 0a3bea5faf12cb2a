// zindle-cli entry point: gathers the arguments as UTF-8 and hands them to RunCli.
#include <iostream>
#include <sstream>

#include "run_cli.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/text.h"
#include "platform/win32_handles.h"

namespace {

// Arguments as UTF-8 from the wide command line, so names outside the code
// page survive.
std::vector<std::string> Arguments() {
    int count = 0;
    const zindle::platform::UniqueLocalMemory owner(CommandLineToArgvW(GetCommandLineW(), &count));
    const auto* wide = static_cast<wchar_t* const*>(owner.get());
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) args.push_back(zindle::platform::Narrow(wide[i]));
    return args;
}

// A console shows UTF-16 text as it is; a pipe or file gets the UTF-8 bytes.
void Emit(DWORD which, const std::string& text) {
    HANDLE h = GetStdHandle(which);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(h, &mode)) {
        std::wstring wide = zindle::platform::Widen(text);
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace

int main() {
    _setmode(_fileno(stdin), _O_BINARY);  // a map list read from "-" keeps every byte
    std::ostringstream out, err;
    int rc = zindle::RunCli(Arguments(), out, err);
    Emit(STD_OUTPUT_HANDLE, out.str());
    Emit(STD_ERROR_HANDLE, err.str());
    return rc;
}
#else
int main(int argc, char** argv) {
    return zindle::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
#endif

// Times MinimiseGameWindows over a desktop of 2,000 extra top-level windows,
// 10 of them of the game's class, against a bare enumeration that only reads
// every class name, in the same run. The windows belong to a second process,
// as the game's would, so every class-name read and minimise crosses processes.
// Last, a game window whose thread has stopped answering joins them: the pass
// must take no longer for it. Every timed run starts once the window process
// has finished what the run before it set off.
//
//   bench-minimiser.exe [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "minimiser/minimise_game_windows.h"
#include "minimiser/win32/win32_window_system.h"
#include "platform/win32_handles.h"

namespace {

constexpr int WindowCount = 2000;
constexpr int GameWindowCount = 10;

using Handle = zindle::platform::UniqueKernelHandle;

std::string EventName(const char* base, const char* what) { return std::string(base) + "_" + what; }

// In the second process, on a thread of its own: when asked, shows one more
// game window and then never looks at its messages again.
void RunHungWindow(HANDLE parent, const char* baseName) {
    Handle hang{OpenEventA(SYNCHRONIZE, FALSE, EventName(baseName, "hang").c_str())};
    Handle hung{OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(baseName, "hung").c_str())};
    const HANDLE either[] = {hang.get(), parent};
    if (WaitForMultipleObjects(2, either, FALSE, INFINITE) != WAIT_OBJECT_0) return;
    CreateWindowExA(0, "Enemy Territory", "bench hung", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 160, 100, nullptr,
                    nullptr, GetModuleHandleW(nullptr), nullptr);
    SetEvent(hung.get());
    WaitForSingleObject(parent, INFINITE);
}

// The second process: makes the windows, says so, answers messages until the
// first process ends.
int RunDesktop(DWORD parentId, const char* readyEventName) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Class names ignore case on one desktop, so no case variant here.
    const char* classes[] = {"Enemy Territory", "Bench Other", "Enemy Terr", "xEnemy Territory", "Enemy TerritorX"};
    for (const char* name : classes) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
    // The game windows are spread through the others, and visible.
    for (int i = 0; i < WindowCount; ++i) {
        const bool game = i % (WindowCount / GameWindowCount) == WindowCount / GameWindowCount / 2;
        const char* cls = game ? classes[0] : classes[1 + i % 4];
        CreateWindowExA(0, cls, "bench", WS_OVERLAPPEDWINDOW | (game ? WS_VISIBLE : 0), 50 + (i % 20) * 10,
                        50 + (i % 20) * 10, 160, 100, nullptr, nullptr, instance, nullptr);
    }
    Handle parent{OpenProcess(SYNCHRONIZE, FALSE, parentId)};
    std::thread(RunHungWindow, parent.get(), readyEventName).detach();
    Handle ready{OpenEventA(EVENT_MODIFY_STATE, FALSE, readyEventName)};
    SetEvent(ready.get());
    for (;;) {
        const HANDLE parentHandle = parent.get();
        const DWORD w = MsgWaitForMultipleObjects(1, &parentHandle, FALSE, INFINITE, QS_ALLINPUT);
        if (w != WAIT_OBJECT_0 + 1) return 0;  // the first process has ended
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}

struct Census {
    int all = 0;
    int theirs = 0;
    std::vector<HWND> games;
    DWORD pid = 0;
};

BOOL CALLBACK Count(HWND window, LPARAM context) {
    auto* c = reinterpret_cast<Census*>(context);
    ++c->all;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != c->pid) return TRUE;
    ++c->theirs;
    char name[minimiser::ClassNameCapacity] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "Enemy Territory") == 0) c->games.push_back(window);
    return TRUE;
}

// The baseline: the same enumeration, reading each class name into a buffer of the
// pass's size, and nothing else.
BOOL CALLBACK ReadClassOnly(HWND window, LPARAM sink) {
    char name[minimiser::ClassNameCapacity] = {};
    GetClassNameA(window, name, sizeof name);
    *reinterpret_cast<unsigned*>(sink) += static_cast<unsigned char>(name[0]);
    return TRUE;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Processor time the process has used so far, in ms.
double ProcessorMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    const auto ms = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--desktop")
        return RunDesktop(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)), argv[3]);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const std::string eventName = "bench_minimiser_ready_" + std::to_string(GetCurrentProcessId());
    Handle ready{CreateEventA(nullptr, TRUE, FALSE, eventName.c_str())};
    Handle hang{CreateEventA(nullptr, TRUE, FALSE, EventName(eventName.c_str(), "hang").c_str())};
    Handle hung{CreateEventA(nullptr, TRUE, FALSE, EventName(eventName.c_str(), "hung").c_str())};
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine =
        "\"" + std::string(self) + "\" --desktop " + std::to_string(GetCurrentProcessId()) + " " + eventName;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        std::fprintf(stderr, "bench-minimiser: cannot start the window process (error %lu)\n", GetLastError());
        return 1;
    }
    Handle process{info.hProcess}, thread{info.hThread};
    if (WaitForSingleObject(ready.get(), 300000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "bench-minimiser: the window process did not get ready\n");
        TerminateProcess(process.get(), 1);
        return 1;
    }

    Census census;
    census.pid = info.dwProcessId;
    EnumWindows(Count, reinterpret_cast<LPARAM>(&census));
    std::printf("top-level windows on the desktop: %d (%d made for the run, %zu of the game's class)\n", census.all,
                census.theirs, census.games.size());
    // The window process may own a hidden helper window of the platform too.
    if (census.theirs < WindowCount || census.games.size() != GameWindowCount) {
        std::fprintf(stderr, "bench-minimiser: the desktop is not as expected\n");
        TerminateProcess(process.get(), 1);
        return 1;
    }

    minimiser::Win32WindowSystem platform;
    using Clock = std::chrono::steady_clock;
    // pass: game windows open, as for a press during play; passRepeat: right
    // after a pass, all of them already minimised; bare: the baseline;
    // commandsOnly: the ten minimise commands by themselves, windows open;
    // passHung, bareHung: the same with a hung game window on top of them.
    std::vector<double> pass, passRepeat, bare, commandsOnly, passHung, bareHung;
    unsigned sink = 0;
    int notMinimised = 0;
    const auto restore = [&] {
        for (HWND w : census.games) ShowWindow(w, SW_RESTORE);
    };
    // The commands are handed over without waiting; the window process carries
    // them out afterwards, and is let finish before anything else is timed: a
    // window shows as minimised before its thread is done with the command, and
    // a message sent after the commands is answered only once they are all done.
    const auto waitUntilDown = [&] {
        const auto end = Clock::now() + std::chrono::seconds(20);
        for (;;) {
            int open = 0;
            for (HWND w : census.games) open += IsIconic(w) ? 0 : 1;
            if (open == 0) break;
            if (Clock::now() > end) {
                notMinimised += open;
                break;
            }
            Sleep(1);
        }
        SendMessageTimeoutA(census.games.front(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
    };
    // A restore or minimise goes on in the window process after the call that
    // asked for it has returned (under Wine, for a few hundred milliseconds
    // with the display's side of it); while it does, every window-system call
    // made here queues behind it and a pass or a bare enumeration takes up to
    // twenty times as long. So each timed run starts on a settled desktop: once
    // the window process has used no processor time for 100 ms (at most 20 s).
    int unsettled = 0;
    const auto settle = [&] {
        const auto end = Clock::now() + std::chrono::seconds(20);
        double used = ProcessorMs(process.get());
        auto quietSince = Clock::now();
        while (Clock::now() - quietSince < std::chrono::milliseconds(100)) {
            if (Clock::now() > end) {
                ++unsettled;
                return;
            }
            Sleep(5);
            const double now = ProcessorMs(process.get());
            if (now != used) {
                used = now;
                quietSince = Clock::now();
            }
        }
    };
    const auto time = [&](auto&& work) {
        settle();
        const auto start = Clock::now();
        work();
        return Milliseconds(Clock::now() - start);
    };
    const auto bareRun = [&] { EnumWindows(ReadClassOnly, reinterpret_cast<LPARAM>(&sink)); };
    const auto passRun = [&] { minimiser::MinimiseGameWindows(platform); };
    for (int round = 0; round < rounds; ++round) {
        restore();
        if (round % 2 == 0) {  // alternate, so neither always runs first
            bare.push_back(time(bareRun));
            pass.push_back(time(passRun));
            waitUntilDown();
        } else {
            pass.push_back(time(passRun));
            waitUntilDown();
            bare.push_back(time(bareRun));
        }
        passRepeat.push_back(time(passRun));
        restore();
        commandsOnly.push_back(time([&] {
            for (HWND w : census.games) ShowWindowAsync(w, SW_MINIMIZE);
        }));
        waitUntilDown();
    }

    // The hung window. A pass that waited on it would never come back, so each
    // pass runs on a thread of its own under a deadline.
    SetEvent(hang.get());
    HWND hungWindow = nullptr;
    bool hungWindowReady = WaitForSingleObject(hung.get(), 60000) == WAIT_OBJECT_0;
    if (hungWindowReady) {
        hungWindow = FindWindowA("Enemy Territory", "bench hung");
        hungWindowReady =
            hungWindow != nullptr && SendMessageTimeoutA(hungWindow, WM_NULL, 0, 0, SMTO_NORMAL, 200, nullptr) == 0;
    }
    if (!hungWindowReady) {
        std::fprintf(stderr, "bench-minimiser: no hung game window\n");
        TerminateProcess(process.get(), 1);
        return 1;
    }
    bool passWaited = false;
    for (int round = 0; round < rounds && !passWaited; ++round) {
        restore();
        if (round % 2 == 1) bareHung.push_back(time(bareRun));
        auto timedPass = std::async(std::launch::async, [&] {
            // A thread's first call into the window system sets it up; not part of a pass.
            char name[minimiser::ClassNameCapacity];
            GetClassNameA(census.games.front(), name, sizeof name);
            return time(passRun);  // settles first, on this thread
        });
        if (timedPass.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            passWaited = true;
            TerminateProcess(process.get(), 1);  // takes the hung window away, which frees the pass
            break;
        }
        passHung.push_back(timedPass.get());
        waitUntilDown();
        if (round % 2 == 0) bareHung.push_back(time(bareRun));
    }
    const bool hungStayedUp = !passWaited && !IsIconic(hungWindow);
    TerminateProcess(process.get(), 0);
    if (passWaited) {
        std::printf("FAILED: a pass with a hung game window did not come back within 60 s\n");
        return 1;
    }

    const auto report = [](const char* what, const std::vector<double>& v) {
        std::printf("%-52s median %8.2f ms  (min %.2f, max %.2f)\n", what, Median(v), Min(v),
                    *std::max_element(v.begin(), v.end()));
    };
    std::printf("rounds: %d\n", rounds);
    report("bare enumeration, class names only:", bare);
    report("pass, 10 game windows open:", pass);
    report("pass, 10 game windows already minimised:", passRepeat);
    report("the 10 minimise commands alone:", commandsOnly);
    report("bare enumeration, hung game window present:", bareHung);
    report("pass, 10 game windows open and 1 hung:", passHung);
    std::printf("ratio pass / bare, windows open:          %.2f  (target: at most 1.5)\n", Median(pass) / Median(bare));
    std::printf("ratio pass / bare, already minimised:     %.2f  (target: at most 1.2)\n",
                Median(passRepeat) / Median(bare));
    std::printf("ratio pass / bare, one hung game window:  %.2f\n", Median(passHung) / Median(bareHung));
    std::printf("pass - bare - minimise commands:          %.2f ms (matching and dispatch)\n",
                Median(pass) - Median(bare) - Median(commandsOnly));
    // Each round's pass beside the bare enumeration of the same round: the
    // machine's state (under Wine, runs come out near 22 ms or near 32 ms, in
    // spells) is then the same for both.
    const auto paired = [](const std::vector<double>& passes, const std::vector<double>& bares) {
        std::vector<double> ratios;
        for (size_t i = 0; i < passes.size() && i < bares.size(); ++i) ratios.push_back(passes[i] / bares[i]);
        return Median(ratios);
    };
    std::printf("median of the rounds' own ratios (open, minimised, hung): %.2f %.2f %.2f\n", paired(pass, bare),
                paired(passRepeat, bare), paired(passHung, bareHung));
    // The fastest round of each is the least disturbed by other work on the machine.
    std::printf("ratios of the fastest rounds (open, minimised, hung): %.2f %.2f %.2f\n", Min(pass) / Min(bare),
                Min(passRepeat) / Min(bare), Min(passHung) / Min(bareHung));
    if (notMinimised != 0) std::printf("WARNING: %d game windows were left open after a pass\n", notMinimised);
    if (unsettled != 0)
        std::printf("WARNING: %d runs started before the window process had settled (20 s)\n", unsettled);
    if (!hungStayedUp) std::printf("WARNING: the hung game window was minimised\n");
    return notMinimised == 0 && hungStayedUp ? 0 : 1;
}

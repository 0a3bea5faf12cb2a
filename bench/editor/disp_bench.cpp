// DISP on a folder of 20,000 matching files, timed beside a bare enumeration
// of the same folder in the same run. Prints both medians and their ratio.
// Then "Add" with every file of a folder selected (1,000 and 20,000 files),
// timed beside DISP of the same folder: Add ends with a DISP of its own, so
// the ratio shows what appending the names costs on top.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/form/rotation_window.h"
#include "tests/support/fake_settings_store.h"
#include "platform/win32_handles.h"

namespace {

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

size_t BareEnumeration(const std::wstring& search) {
    WIN32_FIND_DATAW fd;
    zindle::platform::UniqueFind find(FindFirstFileExW(search.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch,
                                                    nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) return 0;
    size_t n = 0;
    do ++n;
    while (FindNextFileW(find.get(), &fd));
    return n;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A fresh folder of `files` empty .pk3 files, created out of name order.
std::wstring MakeFolder(const std::wstring& dir, int files) {
    CreateDirectoryW(dir.c_str(), nullptr);
    double t0 = Now();
    for (int i = 0; i < files; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"\\map%05d.pk3", (i * 7919) % files);
        HANDLE h = CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    std::printf("created %d files in %.1f s\n", files, Now() - t0);
    return dir;
}

// Add of every file of `dir` beside DISP of the same folder, medians over `rounds`.
void AddBeside(zindle::RotationWindow& w, const std::wstring& dir, int rounds) {
    zindle::SetDir1Path(w, dir);
    Pump();
    HWND list1 = w.Ctl(zindle::List1), list2 = w.Ctl(zindle::List2);
    std::vector<double> refresh, add;
    LRESULT added = 0;
    for (int r = 0; r < rounds; ++r) {
        double a = Now();
        zindle::DISP(w);
        UpdateWindow(w.Handle());
        Pump();
        double b = Now();
        SendMessageW(list2, LB_SETSEL, TRUE, -1);
        SendMessageW(list1, LB_RESETCONTENT, 0, 0);
        Pump();
        double c = Now();
        zindle::Command2Click(w);
        UpdateWindow(w.Handle());
        Pump();
        double d = Now();
        added = SendMessageW(list1, LB_GETCOUNT, 0, 0);
        refresh.push_back(b - a);
        add.push_back(d - c);
    }
    double r = Median(refresh), a = Median(add);
    std::printf("%ld selected names: DISP median %.1f ms, Add median %.1f ms (%ld added) over %d rounds\n",
                static_cast<long>(SendMessageW(list2, LB_GETCOUNT, 0, 0)), r * 1000, a * 1000,
                static_cast<long>(added), rounds);
    std::printf("ratio Add / DISP: %.2f (target: at most 2)\n", a / r);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // figures show as they come, also when a step fails later
    const int files = argc > 1 ? _wtoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? _wtoi(argv[2]) : 7;
    std::wstring dir = MakeFolder(L"c:\\zindle-bench-" + std::to_wstring(GetCurrentProcessId()), files);
    std::wstring small = MakeFolder(dir + L"-1000", 1000);

    // Settings play no part in DISP: an in-memory store stands in for the registry.
    zindle::FakeSettingsStore settings;
    std::unique_ptr<zindle::RotationWindow> w;
    try {
        w = zindle::CreateRotationWindow(GetModuleHandleW(nullptr), settings);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    ShowWindow(w->Handle(), SW_SHOW);
    zindle::SetDir1Path(*w, dir);  // Dir1 Change: the first DISP, not timed
    Pump();
    std::wstring search = dir + L"\\*.pk3";
    LRESULT listed = SendMessageW(w->Ctl(zindle::List2), LB_GETCOUNT, 0, 0);

    std::vector<double> enumeration, refresh;
    size_t enumerated = 0;
    for (int r = 0; r < rounds; ++r) {
        double a = Now();
        enumerated = BareEnumeration(search);
        double b = Now();
        zindle::DISP(*w);
        UpdateWindow(w->Handle());
        Pump();
        double c = Now();
        enumeration.push_back(b - a);
        refresh.push_back(c - b);
    }
    double e = Median(enumeration), d = Median(refresh);
    std::printf("files listed by DISP: %ld, by the bare enumeration: %zu\n", static_cast<long>(listed), enumerated);
    std::printf("bare enumeration: median %.1f ms over %d rounds\n", e * 1000, rounds);
    std::printf("DISP refresh:     median %.1f ms over %d rounds\n", d * 1000, rounds);
    std::printf("ratio DISP / enumeration: %.2f (target: at most 2)\n", d / e);

    AddBeside(*w, small, rounds);
    AddBeside(*w, dir, rounds);

    w->Destroy();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dir), ec);
    std::filesystem::remove_all(std::filesystem::path(small), ec);
    return 0;
}

// DISP on a folder of 20,000 matching packages, timed beside a bare
// enumeration of the same folder in the same run. Prints both medians and
// their ratio. Then "Add" with every package of a folder selected (1,000 and
// 20,000), timed beside DISP of the same folder plus the least any reading of
// the packages can cost: opening each, reading its last 4 KiB and closing it.
// Add ends with a DISP of its own and reads each package's directory, so the
// ratio shows what reading the maps and appending them costs on top.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/form/rotation_window.h"
#include "platform/win32_handles.h"
#include "rotation/zip/zip_format.h"
#include "tests/support/fake_settings_store.h"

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

// A fresh folder of `files` packages, each holding the one map named like
// it, created out of name order.
std::wstring MakeFolder(const std::wstring& dir, int files) {
    CreateDirectoryW(dir.c_str(), nullptr);
    double t0 = Now();
    for (int i = 0; i < files; ++i) {
        const int n = (i * 7919) % files;
        wchar_t name[64];
        swprintf(name, 64, L"\\map%05d.pk3", n);
        char map[64];
        std::snprintf(map, sizeof map, "maps/map%05d.bsp", n);
        std::string bytes = zindle::BuildZipArchive({{map, "bsp"}}, zindle::DosTime{});
        zindle::platform::UniqueFile h(
            CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        if (h) WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    std::printf("created %d files in %.1f s\n", files, Now() - t0);
    return dir;
}

// Opens each package of the list, reads its last 4 KiB (or all of a smaller
// one) and closes it: the least any reading of the packages can cost.
size_t ReadEnds(const std::wstring& dir, HWND list) {
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    size_t bytes = 0;
    std::vector<char> buffer(4096);
    for (int i = 0; i < n; ++i) {
        wchar_t name[MAX_PATH];
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        zindle::platform::UniqueFile f(CreateFileW((dir + L"\\" + name).c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr));
        LARGE_INTEGER size{};
        if (!f || !GetFileSizeEx(f.get(), &size)) continue;
        OVERLAPPED at{};
        uint64_t start = size.QuadPart > 4096 ? static_cast<uint64_t>(size.QuadPart) - 4096 : 0;
        at.Offset = static_cast<DWORD>(start);
        at.OffsetHigh = static_cast<DWORD>(start >> 32);
        DWORD got = 0;
        if (ReadFile(f.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, &at)) bytes += got;
    }
    return bytes;
}

// Add of every package of `dir` beside DISP of the same folder and beside
// DISP plus reading the end of each package, medians over `rounds`.
void AddBeside(zindle::RotationWindow& w, const std::wstring& dir, int rounds) {
    zindle::SetDir1Path(w, dir);
    Pump();
    HWND list1 = w.Ctl(zindle::List1), list2 = w.Ctl(zindle::List2);
    std::vector<double> refresh, add, ends;
    LRESULT added = 0;
    for (int r = 0; r < rounds; ++r) {
        double e0 = Now();
        ReadEnds(dir, list2);
        ends.push_back(Now() - e0);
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
    double r = Median(refresh), a = Median(add), e = Median(ends);
    std::printf(
        "%ld selected packages: DISP median %.1f ms, open/read last 4 KiB/close of each median %.1f ms, "
        "Add median %.1f ms (%ld maps added) over %d rounds\n",
        static_cast<long>(SendMessageW(list2, LB_GETCOUNT, 0, 0)), r * 1000, e * 1000, a * 1000,
        static_cast<long>(added), rounds);
    std::printf("ratio Add / DISP: %.2f\n", a / r);
    std::printf("ratio Add / (DISP + reading the ends): %.2f (target: at most 2)\n", a / (r + e));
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

#include "editor/form/tests/zindle_driver.h"

#include "editor/form/rotation_ids.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace zindle::test {

namespace {

// A system icon drawn on `background` at the size of the capture.
std::vector<DWORD> RenderIcon(LPCWSTR which, int w, int h, DWORD background, int x, int y) {
    // Pixels come back in the same 0x00RRGGBB layout as a screen capture, so the two can be
    // compared pixel by pixel.
    return PaintedPixels(w, h, [&](HDC mem, HDC, DWORD* bits) {
        std::fill(bits, bits + static_cast<size_t>(w) * h, background);
        return DrawIconEx(mem, x, y, LoadIconW(nullptr, which), 0, 0, 0, nullptr, DI_NORMAL) != FALSE;
    });
}

// Sum of per-channel differences over the low three bytes, e.g. 0x102030 against 0x0F2032 adds 1 +
// 0 + 2 = 3.
long long Distance(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    // The maximum can never pass ReadIcon's threshold, so a failed render counts as no match.
    if (a.size() != b.size()) return std::numeric_limits<long long>::max();  // a picture could not be made
    long long d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < 24; s += 8)
            d += std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255));
    return d;
}

// Which of the two icons the icon control shows, read from the screen.
BoxIcon ReadIcon(HWND iconControl) {
    RECT r;
    GetWindowRect(iconControl, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return BoxIcon::Unknown;
    BoxIcon result = BoxIcon::Unknown;
    // The box may not be painted yet: retry until one picture matches closely.
    WaitFor(
        [&] {
            std::vector<DWORD> shot = CaptureScreen(r);
            if (shot.empty()) return false;
            // The top-left pixel is taken as the box's background, so the rendered icons stand on
            // the same colour as the captured one.
            DWORD bg = shot[0];
            long long best = -1;
            for (auto [which, kind] :
                 {std::pair{IDI_HAND, BoxIcon::Stop}, std::pair{IDI_EXCLAMATION, BoxIcon::Exclamation}}) {
                // The icon sits at the control's top-left corner, or centred in it.
                for (auto [x, y] : {std::pair{0, 0}, std::pair{(w - 32) / 2, (h - 32) / 2}}) {
                    long long d = Distance(shot, RenderIcon(which, w, h, bg, x, y));
                    if (best < 0 || d < best) {
                        best = d;
                        result = kind;
                    }
                }
            }
            // Near-identical: at most a small average difference per pixel.
            return best >= 0 && best <= static_cast<long long>(w) * h * 6;
        },
        10.0);
    return result;
}

struct Children {
    std::vector<HWND> list;
};

// Every child is kept, grandchildren included, since EnumChildWindows walks the whole tree.
BOOL CALLBACK ChildProc(HWND w, LPARAM lp) {
    reinterpret_cast<Children*>(lp)->list.push_back(w);
    return TRUE;
}

}  // namespace

std::wstring ZindleExe() { return ProgramBesideTests(L"zindle.exe"); }

void DeleteZindleSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VB and VBA Program Settings\\zindle"); }

ZindleProcess::~ZindleProcess() {
    // Nothing to do when no process was started or it has already ended; Exited(0) only polls.
    if (!started_.process || Exited(0)) return;
    if (HWND main = Main()) PostMessageW(main, WM_CLOSE, 0, 0);
    // Ended by force with exit code 1 if the close is refused or takes longer than 10 s.
    if (!Exited(10)) TerminateProcess(started_.process.get(), 1);
}

bool ZindleProcess::Launch() {
    started_ = StartProgram(ZindleExe());
    return static_cast<bool>(started_.process);
}

bool ZindleProcess::Start() {
    return Launch() && WaitFor([&] { return Main() != nullptr; });
}

HWND ZindleProcess::Main() const {
    // main_ is mutable so const queries can refresh the cached handle after the window is
    // recreated.
    if (!main_ || !IsWindow(main_)) main_ = FindProcessWindow(started_.id, L"Zindle Creator");
    return main_;
}

// SendMessage returns only after the click handler does, so a handler that opens a modal box would
// block the test here until the box closes.
void ZindleProcess::Click(int id) { SendMessageW(Ctl(id), BM_CLICK, 0, 0); }
void ZindleProcess::PostClick(int id) { PostMessageW(Ctl(id), BM_CLICK, 0, 0); }

std::vector<std::wstring> ZindleProcess::Items(int id) const {
    HWND c = Ctl(id);
    bool combo = ClassOf(c) == L"ComboBox";
    int n = static_cast<int>(SendMessageW(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i) {
        wchar_t buf[1024] = L"";
        // Each entry is read into a fixed 1024-character buffer.
        SendMessageW(c, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        out.emplace_back(buf);
    }
    return out;
}

std::vector<int> ZindleProcess::SelectedIndices(int id) const {
    HWND c = Ctl(id);
    int n = static_cast<int>(SendMessageW(c, LB_GETCOUNT, 0, 0));
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (SendMessageW(c, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out.push_back(i);
    return out;
}

int ZindleProcess::CurSel(int id) const { return static_cast<int>(SendMessageW(Ctl(id), LB_GETCURSEL, 0, 0)); }
std::wstring ZindleProcess::Text(int id) const { return WindowTextOf(Ctl(id)); }
void ZindleProcess::SetText(int id, const std::wstring& text) {
    SendMessageW(Ctl(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
bool ZindleProcess::Visible(int id) const { return (GetWindowLongW(Ctl(id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool ZindleProcess::Checked(int id) const { return SendMessageW(Ctl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ZindleProcess::Type(HWND edit, const std::wstring& text) {
    // Selecting everything and then sending one backspace clears the old content through the
    // control's own editing, before the new characters arrive.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t ch : text) SendMessageW(edit, WM_CHAR, ch, 0);
}

bool ZindleProcess::OpenDirectoryEntry(const std::wstring& name, const std::wstring& directory, bool byDoubleClick) {
    HWND dir1 = Ctl(Dir1);
    // The label the program is expected to show: "c:\\maps" with pattern "*.bsp" gives
    // "c:\\maps\\*.bsp", while "c:\\" already ends in a backslash and gives "c:\\*.bsp".
    std::wstring label = directory + (directory.back() == L'\\' ? L"" : L"\\") + Text(Combo1);
    // A start index of -1 searches the whole list; a name not in Dir1 returns false without
    // touching the selection.
    LRESULT i = SendMessageW(dir1, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    if (i == LB_ERR) return false;
    SendMessageW(dir1, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    if (byDoubleClick) {
        // The notification the list box itself would send its parent, posted to the main window.
        PostMessageW(Main(), WM_COMMAND, MAKEWPARAM(Dir1, LBN_DBLCLK), reinterpret_cast<LPARAM>(dir1));
    } else {
        // Brought to the front first so the posted Enter is handled like a real keystroke.
        SetForegroundWindow(Main());
        PostMessageW(dir1, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(dir1, WM_KEYUP, VK_RETURN, 0);
    }
    // The label change is the only sign here that the directory was opened; no change within
    // WaitFor's default deadline returns false.
    return WaitFor([&] { return Text(Label7) == label; });
}

void ZindleProcess::SelectFiles(const std::vector<std::wstring>& names) {
    HWND list2 = Ctl(List2);
    for (const std::wstring& n : names) {
        LRESULT i =
            SendMessageW(list2, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(n.c_str()));
        // Names not in the list are skipped silently; LB_SETSEL adds to the existing selection.
        if (i != LB_ERR) SendMessageW(list2, LB_SETSEL, TRUE, i);
    }
}

bool ZindleProcess::WaitForBox(MessageBoxSeen& box, double seconds) {
    HWND w = nullptr;
    if (!WaitFor([&] { return (w = FindProcessWindow(started_.id, L"Zindle", L"#32770")) != nullptr; }, seconds))
        return false;
    // Reset so nothing from an earlier box remains; icon stays None when the box has no icon
    // control.
    box = {};
    box.window = w;
    box.caption = WindowTextOf(w);
    Children kids;
    EnumChildWindows(w, ChildProc, reinterpret_cast<LPARAM>(&kids));
    HWND icon = nullptr;
    for (HWND c : kids.list) {
        std::wstring cls = ClassOf(c);
        if (cls == L"Edit") box.hasEdit = true;
        if (cls != L"Static") continue;
        if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = c;
        else if (box.text.empty())
            box.text = WindowTextOf(c);
    }
    if (icon) box.icon = ReadIcon(icon);
    return true;
}

bool ZindleProcess::AnswerBox(const MessageBoxSeen& box, int id) {
    PostMessageW(box.window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    // Hidden counts as gone as well as destroyed.
    return WaitFor([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); });
}

bool ZindleProcess::WaitIdle(double seconds) {
    DWORD_PTR result;
    // WM_NULL is handled only after everything already sent to that thread; a zero return means
    // the deadline passed, e.g. 30 s gives 30000 ms.
    return SendMessageTimeoutW(Main(), WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(seconds * 1000), &result) != 0;
}

HWND ZindleProcess::AnyBox() const { return FindProcessWindow(started_.id, L"Zindle", L"#32770", Shown::Any); }

void ZindleProcess::PressKey(HWND control, UINT key) {
    // An lParam of 1 is a repeat count of one; the key-up value also sets the previous-state and
    // transition bits, as the keyboard does.
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

void ZindleProcess::DoubleClickItem(int id, int index) {
    HWND list = Ctl(id);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // The item's centre in the list's client coordinates, which is what mouse messages carry.
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // Down, up, double click, up: the order the system delivers for a real double click.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
}

bool ZindleProcess::CloseAndWait(DWORD* exitCode) {
    PostMessageW(Main(), WM_CLOSE, 0, 0);
    if (!Exited(30)) return false;
    // The exit code is read only once the process has ended.
    if (exitCode) GetExitCodeProcess(started_.process.get(), exitCode);
    return true;
}

bool ZindleProcess::Exited(double seconds) {
    return WaitForSingleObject(started_.process.get(), static_cast<DWORD>(seconds * 1000)) == WAIT_OBJECT_0;
}

TestFolder::TestFolder() {
    // The process id and tick count keep folders of concurrent or repeated runs apart.
    path_ = L"c:\\zindle-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
    CreateDirectoryW(path_.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(std::filesystem::path(path_), ec);
}

// Drops the leading "c:\" to give the entry name as Dir1 lists it under the root.
std::wstring TestFolder::Name() const { return path_.substr(3); }

void TestFolder::AddFile(const std::wstring& name, DWORD attributes) {
    std::wstring p = path_ + L"\\" + name;
    HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    // Set again after creation so the attributes apply as given even when CREATE_ALWAYS reused an
    // existing file.
    SetFileAttributesW(p.c_str(), attributes);
}

void TestFolder::AddBytes(const std::wstring& name, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path_ + L"\\" + name), std::ios::binary);
    out << bytes;
}

void TestFolder::AddDirectory(const std::wstring& name) { CreateDirectoryW((path_ + L"\\" + name).c_str(), nullptr); }

std::string TestFolder::ReadFileBytes(const std::wstring& name) const {
    std::ifstream f(std::filesystem::path(path_ + L"\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::map<std::wstring, std::string> TestFolder::Contents() const {
    std::map<std::wstring, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_), ec))
        if (e.is_regular_file()) out[e.path().filename().wstring()] = ReadFileBytes(e.path().filename().wstring());
    return out;
}

bool TestFolder::Exists(const std::wstring& name) const {
    // True for any existing entry, directories included.
    return GetFileAttributesW((path_ + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zindle::test

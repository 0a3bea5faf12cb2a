// zindle.exe from start to end, driven from outside by window messages, against
// the registry of this Wine prefix: the splash, the hand-over, the style
// options with the remembered names, and what Unload leaves in the settings.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "editor/form/rotation_ids.h"
#include "editor/form/tests/zindle_driver.h"
#include "editor/splash/qev.h"

namespace zindle {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const wchar_t kZindleKey[] = L"Software\\VB and VBA Program Settings\\zindle";
const wchar_t kStartupKey[] = L"Software\\VB and VBA Program Settings\\zindle\\Startup";
constexpr auto kDeadline = std::chrono::seconds(90);  // shared, slow machines

std::optional<std::wstring> Stored(const wchar_t* key) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, kStartupKey, key, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

void Store(const wchar_t* key, const std::wstring& text) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kStartupKey, key, REG_SZ, text.c_str(),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

bool KeyExists(const wchar_t* path) {
    platform::UniqueRegistryKey key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

int ValueCount(const wchar_t* path) {
    platform::UniqueRegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return 0;
    DWORD values = 0;
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    return static_cast<int>(values);
}

std::wstring TextOf(HWND w) {
    // WM_GETTEXT is carried across processes; GetWindowText would not ask an edit box of another process.
    wchar_t buffer[1024] = {};
    SendMessageW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// One run of zindle.exe, watched from its start: the process is driven through
// the end-to-end driver; this adds the sampling of which windows are on screen.
class ZindleRun {
public:
    ZindleRun() : started_(Clock::now()) { launched_ = process_.Launch(); }

    bool Started() const { return launched_; }
    milliseconds SinceStart() const { return std::chrono::duration_cast<milliseconds>(Clock::now() - started_); }

    // The process's visible top-level window of this class (and caption), or nullptr.
    HWND TopLevel(const wchar_t* windowClass, const wchar_t* caption = nullptr) const {
        return test::FindProcessWindow(process_.Pid(), caption, windowClass);
    }
    HWND Splash() const { return TopLevel(kQevClass); }
    HWND Main() const { return process_.Main(); }

    static bool Visible(HWND w) { return w && IsWindowVisible(w); }

    // Samples the windows until `done` holds, noting whether both were ever on
    // screen at once and when the main window first was.
    bool WatchUntil(const std::function<bool()>& done) {
        const auto end = Clock::now() + kDeadline;
        while (!done()) {
            if (Clock::now() > end) return false;
            Sample();
            Sleep(10);  // sampling interval, not a wait for a result
        }
        Sample();
        return true;
    }

    bool WaitForMain() {
        return WatchUntil([this] { return Visible(Main()); });
    }

    HWND Ctl(int id) const { return process_.Ctl(id); }
    std::wstring Text(int id) const { return process_.Text(id); }
    bool Shown(int id) const { return IsWindowVisible(Ctl(id)) != FALSE; }
    void Click(int id) { process_.Click(id); }
    void Type(int id, const std::wstring& text) { process_.SetText(id, text); }
    static void CloseBox(HWND w) { test::ZindleProcess::CloseBox(w); }

    bool Ended() { return process_.Exited(0); }
    bool WaitForEnd() {
        return WatchUntil([this] { return Ended(); });
    }

    bool everBothShown = false;
    bool mainEverShown = false;
    std::optional<milliseconds> mainShownAfter;

private:
    void Sample() {
        bool main = Visible(Main());
        if (main && !mainShownAfter) mainShownAfter = SinceStart();
        mainEverShown |= main;
        everBothShown |= main && Visible(Splash());
    }

    test::ZindleProcess process_;
    bool launched_ = false;
    Clock::time_point started_;
};

class Lifetime : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kZindleKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kZindleKey); }
};

TEST_F(Lifetime, SplashGivesWayToTheMainWindowAfterTwoAndAHalfSeconds) {
    ZindleRun run;
    ASSERT_TRUE(run.Started()) << "cannot start zindle.exe";
    ASSERT_TRUE(run.WatchUntil([&] { return ZindleRun::Visible(run.Splash()) || run.Ended(); }));
    HWND splash = run.Splash();
    ASSERT_NE(splash, nullptr) << "no splash window";
    EXPECT_EQ(TextOf(splash), L"={QEV}=");

    ASSERT_TRUE(run.WaitForMain()) << "the main window never appeared";
    ASSERT_TRUE(run.mainShownAfter);
    EXPECT_GE(run.mainShownAfter->count(), 2500);
    RecordProperty("main_window_shown_after_ms", static_cast<int>(run.mainShownAfter->count()));
    EXPECT_FALSE(IsWindow(splash)) << "the splash outlived the hand-over";
    EXPECT_FALSE(run.everBothShown);
    EXPECT_EQ(TextOf(run.Main()), L"Zindle Creator");

    // First run: the defaults.
    EXPECT_EQ(run.Text(Text1), L"greshall.cfg");
    EXPECT_FALSE(run.Shown(Text2));
    EXPECT_FALSE(run.Shown(Label6));
    run.Click(Option4);
    EXPECT_EQ(run.Text(Text1), L"gresh");
    EXPECT_EQ(run.Text(Text2), L"1");
    EXPECT_TRUE(run.Shown(Text2));
    EXPECT_TRUE(run.Shown(Label6));
    // A typed name gives way to the remembered one at the next style click.
    run.Type(Text1, L"typed here");
    run.Click(Option1);
    EXPECT_EQ(run.Text(Text1), L"greshall.cfg");
    EXPECT_FALSE(run.Shown(Text2));
    run.Type(Text1, L"typed again");
    run.Click(Option3);
    EXPECT_EQ(run.Text(Text1), L"greshall.cfg");
    // The hidden counter kept its text.
    run.Click(Option4);
    EXPECT_EQ(run.Text(Text2), L"1");

    run.Click(Option2);
    run.Type(Text1, L"next.cfg");
    run.CloseBox(run.Main());
    ASSERT_TRUE(run.WaitForEnd()) << "zindle did not end after its close box";
    // Another style than Campaign: only the rotation name.
    EXPECT_EQ(Stored(L"rname"), L"next.cfg");
    EXPECT_EQ(ValueCount(kStartupKey), 1);
}

TEST_F(Lifetime, ClosingTheSplashEndsTheProgramWithoutTouchingTheSettings) {
    ZindleRun run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WatchUntil([&] { return ZindleRun::Visible(run.Splash()) || run.Ended(); }));
    ASSERT_NE(run.Splash(), nullptr);
    run.CloseBox(run.Splash());
    ASSERT_TRUE(run.WaitForEnd()) << "zindle kept running with no window";
    EXPECT_FALSE(run.mainEverShown);
    EXPECT_FALSE(KeyExists(kZindleKey));
}

// Exit and the close box each save once: "1" saved twice would be "3".
TEST_F(Lifetime, CampaignAdvancesTheCounterOnceAndKeepsTheRotationName) {
    struct Ending {
        const char* how;
        bool exitButton;
    };
    for (const Ending& ending : {Ending{"Exit", true}, Ending{"close box", false}}) {
        SCOPED_TRACE(ending.how);
        RegDeleteTreeW(HKEY_CURRENT_USER, kZindleKey);
        Store(L"rname", L"kept.cfg");
        {
            ZindleRun run;
            ASSERT_TRUE(run.Started());
            ASSERT_TRUE(run.WaitForMain());
            EXPECT_EQ(run.Text(Text1), L"kept.cfg");
            run.Click(Option4);
            EXPECT_EQ(run.Text(Text2), L"1");
            run.Type(Text1, L"mycamp");
            if (ending.exitButton)
                PostMessageW(run.Ctl(Command4), BM_CLICK, 0, 0);
            else
                run.CloseBox(run.Main());
            ASSERT_TRUE(run.WaitForEnd());
        }
        EXPECT_EQ(Stored(L"cnt"), L"2");
        EXPECT_EQ(Stored(L"cname"), L"mycamp");
        EXPECT_EQ(Stored(L"rname"), L"kept.cfg");
    }

    // The next run offers what the last one left.
    ZindleRun next;
    ASSERT_TRUE(next.WaitForMain());
    EXPECT_EQ(next.Text(Text1), L"kept.cfg");
    next.Click(Option4);
    EXPECT_EQ(next.Text(Text2), L"2");
    EXPECT_EQ(next.Text(Text1), L"mycamp");
    next.CloseBox(next.Main());
    ASSERT_TRUE(next.WaitForEnd());
    EXPECT_EQ(Stored(L"cnt"), L"3");
}

TEST_F(Lifetime, ACounterThatIsNotANumberIsShownAndKeptUnchanged) {
    Store(L"cnt", L"abc");
    ZindleRun run;
    ASSERT_TRUE(run.WaitForMain());
    EXPECT_EQ(run.Text(Text2), L"abc");
    run.Click(Option4);
    EXPECT_EQ(run.Text(Text2), L"abc");
    run.CloseBox(run.Main());
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_EQ(Stored(L"cnt"), L"abc");
    EXPECT_EQ(Stored(L"cname"), L"gresh");
}

TEST_F(Lifetime, AFailedSaveIsReportedAndTheProgramStillEnds) {
    // A volatile application key cannot take the lasting section key beneath it.
    platform::UniqueRegistryKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kZindleKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    key.reset();

    ZindleRun run;
    ASSERT_TRUE(run.WaitForMain());
    run.Click(Option4);
    run.CloseBox(run.Main());
    HWND box = nullptr;
    ASSERT_TRUE(run.WatchUntil([&] { return (box = run.TopLevel(L"#32770", L"Zindle")) != nullptr || run.Ended(); }));
    ASSERT_NE(box, nullptr) << "no message box captioned Zindle";
    std::wstring message = TextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(message.find(L"cnt"), std::wstring::npos) << "the box does not name the setting";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(run.WaitForEnd()) << "zindle did not end after the failed save";
    EXPECT_FALSE(KeyExists(kStartupKey));
}

}  // namespace
}  // namespace zindle

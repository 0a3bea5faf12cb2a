/*
 * Tests the game-window minimiser against FakeWindowSystem, a scripted desktop that logs each call
 * as a string and counts enumerations and minimise commands per window. The class-name test pins
 * matching to the exact first fifteen characters. The pass tests check that one enumeration reads
 * every class first, and only afterwards each matched window is tested, asked for its state and
 * commanded, in enumeration order. The hot key tests share the global HotKeyId that
 * RegisterMinimiseHotKey writes and OnHotKey compares against, so each test registers before
 * pressing.
 */
#include <gtest/gtest.h>

#include <string>

#include "minimiser/minimise_game_windows.h"
#include "minimiser/tests/fake_window_system.h"

namespace minimiser {
namespace {

// One class name and whether a window of that class should be minimised.
struct ClassCase {
    std::string className;
    bool minimised;
};

// The cases vary letter case, leading characters and length around the fifteen-character prefix.
// The last case differs from a match only in a non-ASCII final byte.
TEST(IsGameWindowClass, ComparesTheFirstFifteenCharactersExactly) {
    const ClassCase cases[] = {
        {"Enemy Territory", true},
        {"Enemy TerritoryX", true},
        {"Enemy Territory - game window", true},
        {"enemy territory", false},
        {"ENEMY TERRITORY", false},
        {"Enemy territory", false},
        {"xEnemy Territory", false},
        {" Enemy Territory", false},
        {"Enemy Territor", false},
        {"Enemy Terr", false},
        {"E", false},
        {"", false},
        {"Enemy Territor\xff", false},
    };
    for (const ClassCase& c : cases) {
        // The buffer is zeroed and the copy stops one byte short, because copy writes no
        // terminator; the name reaches IsGameWindowClass zero-terminated, as a class-name read
        // delivers it.
        char buffer[ClassNameCapacity] = {};
        c.className.copy(buffer, ClassNameCapacity - 1);
        EXPECT_EQ(IsGameWindowClass(buffer), c.minimised) << '"' << c.className << '"';
    }
}

// The same class names on a made-up desktop: only matching windows on show
// get the minimise command, and only after the is-window test.
TEST(MinimiseGameWindows, MinimisesEveryMatchingWindowInOnePass) {
    // The expected log below takes Add to hand out handles 1 to 5 in the order the windows are
    // added.
    FakeWindowSystem desktop;
    const WindowHandle visible = desktop.Add({"Enemy Territory"});
    const WindowHandle longer = desktop.Add({"Enemy TerritoryX"});
    const WindowHandle caseVariant = desktop.Add({"enemy Territory"});
    const WindowHandle elsewhere = desktop.Add({"xEnemy Territory"});
    const WindowHandle shorter = desktop.Add({"Enemy Terr"});

    MinimiseGameWindows(desktop);

    // A single enumeration shows that all matches are gathered in one pass rather than one
    // enumeration per window.
    EXPECT_EQ(desktop.enumerations, 1);
    for (WindowHandle h : {visible, longer}) {
        EXPECT_EQ(desktop.At(h).minimiseCommands, 1) << "window " << h;
        EXPECT_TRUE(desktop.At(h).minimised) << "window " << h;
    }
    for (WindowHandle h : {caseVariant, elsewhere, shorter}) {
        EXPECT_EQ(desktop.At(h).minimiseCommands, 0) << "window " << h;
        EXPECT_FALSE(desktop.At(h).minimised) << "window " << h;
    }
    // Every window's class read in order, the caller value always 0; then, for
    // the matches only and in the same order, the state asked and the command.
    const std::vector<std::string> expected = {"read 1",    "read 2",    "read 3",    "read 4",     "read 5",
                                               "is 1",      "visible 1", "iconic 1",  "minimise 1", "is 2",
                                               "visible 2", "iconic 2",  "minimise 2"};
    // The five reads happen during enumeration; the state queries and commands for handles 1 and 2
    // follow only after it.
    EXPECT_EQ(desktop.calls, expected);
    // The pass hands 0 as the caller value to each of the five visited windows.
    EXPECT_EQ(desktop.callerValuesSeen, std::vector<std::intptr_t>(5, 0));
}

// A hidden game window would come back as a minimised window in the task bar;
// a minimised one has nothing to gain from a second command.
TEST(MinimiseGameWindows, HiddenAndMinimisedGameWindowsAreLeftAsTheyAre) {
    FakeWindowSystem desktop;
    const WindowHandle hidden = desktop.Add({"Enemy Territory", /*visible=*/false});
    // A window both hidden and minimised must still get no command.
    const WindowHandle hiddenMinimised = desktop.Add({"Enemy Territory", false, /*minimised=*/true});
    const WindowHandle minimised = desktop.Add({"Enemy Territory", true, true});
    const WindowHandle open = desktop.Add({"Enemy Territory"});

    MinimiseGameWindows(desktop);
    // After the first call, every window is hidden or minimised, so the second call commands
    // nothing more and the open window's count stays at 1.
    MinimiseGameWindows(desktop);  // the second press finds every window down

    for (WindowHandle h : {hidden, hiddenMinimised, minimised})
        EXPECT_EQ(desktop.At(h).minimiseCommands, 0) << "window " << h;
    EXPECT_FALSE(desktop.At(hidden).visible);
    EXPECT_FALSE(desktop.At(hidden).minimised);
    EXPECT_FALSE(desktop.At(hiddenMinimised).visible);
    EXPECT_EQ(desktop.At(open).minimiseCommands, 1);
}

TEST(MinimiseGameWindows, NoMatchingWindowMeansNoCommand) {
    FakeWindowSystem desktop;
    desktop.Add({"Shell_TrayWnd"});
    desktop.Add({"Progman"});
    MinimiseGameWindows(desktop);
    // Non-matching windows are read and then dropped: no is-window, visible or iconic query
    // follows.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"read 1", "read 2"}));
}

TEST(MinimiseGameWindows, EmptyDesktop) {
    FakeWindowSystem desktop;
    MinimiseGameWindows(desktop);
    // Even with no windows the desktop is enumerated once, and with nothing to read nothing is
    // logged.
    EXPECT_EQ(desktop.enumerations, 1);
    EXPECT_TRUE(desktop.calls.empty());
}

TEST(MinimiseGameWindows, WindowGoneBeforeTheIsWindowTestIsLeftAlone) {
    FakeWindowSystem desktop;
    FakeWindow goes{"Enemy Territory"};
    // The window vanishes once its class is read, so it is still gathered as a match but fails the
    // is-window test. The log therefore shows no state query or command for handle 1.
    goes.vanishesAfterClassRead = true;
    const WindowHandle gone = desktop.Add(goes);
    const WindowHandle stays = desktop.Add({"Enemy Territory"});

    MinimiseGameWindows(desktop);

    EXPECT_EQ(desktop.At(gone).minimiseCommands, 0);
    EXPECT_EQ(desktop.At(stays).minimiseCommands, 1);
    EXPECT_EQ(desktop.calls,
              (std::vector<std::string>{"read 1", "read 2", "is 1", "is 2", "visible 2", "iconic 2", "minimise 2"}));
}

TEST(MinimiseGameWindows, ClassNameIsReadAsAtMost79Characters) {
    FakeWindowSystem desktop;
    // 100 characters that match; the visitor reads them through an 80-byte buffer.
    const WindowHandle longName = desktop.Add({"Enemy Territory" + std::string(85, 'z')});
    MinimiseGameWindows(desktop);
    EXPECT_EQ(desktop.At(longName).minimiseCommands, 1);

    // The fake truncates as GetClassNameA does; the pass relies on it.
    char buffer[ClassNameCapacity];
    // Filling with '#' means a missing terminator would show up in the string compared below.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    desktop.ReadClassName(longName, buffer, ClassNameCapacity);
    // An 80-byte buffer holds 79 characters plus the zero: the 15-character prefix and 64 of the
    // filler.
    EXPECT_EQ(std::string(buffer), "Enemy Territory" + std::string(64, 'z'));
}

TEST(NoteIfGameWindow, NotesOnlyMatchesAndAlwaysAsksToGoOn) {
    FakeWindowSystem desktop;
    const WindowHandle match = desktop.Add({"Enemy Territory"});
    const WindowHandle other = desktop.Add({"Other"});
    FakeWindow gone{"Enemy Territory"};
    gone.vanishesAfterClassRead = true;
    const WindowHandle vanishing = desktop.Add(gone);
    std::vector<WindowHandle> noted;
    // The visitor returns -1 for every window, matching or not. The vanishing window is noted too,
    // because only its class is looked at here.
    for (WindowHandle h : {match, other, vanishing}) EXPECT_EQ(NoteIfGameWindow(desktop, h, noted), -1);
    EXPECT_EQ(noted, (std::vector<WindowHandle>{match, vanishing}));
    // Noting only collects handles; the commands are issued later by the pass.
    EXPECT_EQ(desktop.At(match).minimiseCommands, 0);  // the commands come after the enumeration
}

class HotKeyTest : public ::testing::Test {
protected:
    FakeWindowSystem desktop;
    // An arbitrary owner handle; the tests only check that it is passed through unchanged.
    static constexpr WindowHandle owner = 0x1234;
};

TEST_F(HotKeyTest, RegistersCtrlMUnderTheAtomAndReleasesIt) {
    // 0xC0DE has the top bit of 16 set, so a sign extension would turn it into a negative
    // identifier.
    desktop.atomToReturn = 0xC0DE;
    RegisterMinimiseHotKey(desktop, owner);
    EXPECT_EQ(desktop.atomNamesAdded, std::vector<std::string>{"Hotkey1"});
    EXPECT_EQ(HotKeyId, 0xC0DE);  // widened with zero bits, not sign-extended
    ASSERT_EQ(desktop.registered.size(), 1u);
    EXPECT_EQ(desktop.registered[0].owner, owner);
    EXPECT_EQ(desktop.registered[0].id, 0xC0DE);
    // The expected modifier value is 2 and the virtual key is 77.
    EXPECT_EQ(desktop.registered[0].modifiers, 2u);
    EXPECT_EQ(desktop.registered[0].virtualKey, 77u);

    UnregisterMinimiseHotKey(desktop, owner);
    ASSERT_EQ(desktop.unregistered.size(), 1u);
    EXPECT_EQ(desktop.unregistered[0].owner, owner);
    EXPECT_EQ(desktop.unregistered[0].id, 0xC0DE);
}

TEST_F(HotKeyTest, FailedAtomMakesZeroTheIdentifierEverywhere) {
    desktop.atomToReturn = 0;
    RegisterMinimiseHotKey(desktop, owner);
    EXPECT_EQ(HotKeyId, 0);
    ASSERT_EQ(desktop.registered.size(), 1u);
    EXPECT_EQ(desktop.registered[0].id, 0);

    desktop.Add({"Enemy Territory"});
    // With a zero identifier, a first parameter of 0 matches and runs a pass, as the enumeration
    // count shows; 0xC123 then does not.
    OnHotKey(desktop, 0);
    EXPECT_EQ(desktop.enumerations, 1);
    OnHotKey(desktop, 0xC123);
    EXPECT_EQ(desktop.enumerations, 1);

    UnregisterMinimiseHotKey(desktop, owner);
    ASSERT_EQ(desktop.unregistered.size(), 1u);
    // The key is released under the same zero identifier it was registered with.
    EXPECT_EQ(desktop.unregistered[0].id, 0);
}

TEST_F(HotKeyTest, OnlyTheHotKeyIdStartsAPass) {
    desktop.atomToReturn = 0xC123;
    RegisterMinimiseHotKey(desktop, owner);
    const WindowHandle game = desktop.Add({"Enemy Territory"});
    struct Case {
        std::uintptr_t firstParameter;
        bool runsPass;
    };
    // Neighbouring values, zero and the two negative system identifiers must all be ignored.
    // 0xFFFFC123 shows that more than the low 16 bits are compared.
    const Case cases[] = {
        {0xC123, true},
        {0xC124, false},
        {0xC122, false},
        {0, false},
        {static_cast<std::uintptr_t>(-1), false},  // IDHOT_SNAPWINDOW
        {static_cast<std::uintptr_t>(-2), false},  // IDHOT_SNAPDESKTOP
        {0xFFFFC123u, false},
        // Only the low 32 bits carry the identifier.
        {static_cast<std::uintptr_t>((std::uint64_t{1} << 32) | 0xC123), sizeof(std::uintptr_t) == 8},
    };
    for (const Case& c : cases) {
        // Each case starts from a shown window, so a pass that runs issues exactly one command and
        // a pass that is skipped issues none.
        desktop.At(game).minimised = false;
        const int before = desktop.At(game).minimiseCommands;
        OnHotKey(desktop, c.firstParameter);
        EXPECT_EQ(desktop.At(game).minimiseCommands - before, c.runsPass ? 1 : 0) << std::hex << c.firstParameter;
    }
}

TEST_F(HotKeyTest, EveryPressRunsItsOwnPass) {
    // atomToReturn is left at the fake's default, so the loop presses with whatever identifier
    // registration stored.
    RegisterMinimiseHotKey(desktop, owner);
    const WindowHandle game = desktop.Add({"Enemy Territory"});
    for (int i = 0; i < 3; ++i) {
        desktop.At(game).minimised = false;  // the player brought the game back
        OnHotKey(desktop, static_cast<std::uint32_t>(HotKeyId));
    }
    EXPECT_EQ(desktop.enumerations, 3);
    EXPECT_EQ(desktop.At(game).minimiseCommands, 3);
}

// The owner gives back what it got, and only that.
TEST_F(HotKeyTest, OwnerReleasesTheKeyAndTheAtom) {
    struct Case {
        std::uint16_t atom;
        bool taken;
        bool unregisters;
        std::vector<std::uint16_t> atomsDeleted;
    };
    // A hot key taken elsewhere is not unregistered, but the atom is still deleted. A zero atom is
    // not deleted, but the key registered under identifier 0 is unregistered.
    const Case cases[] = {
        {0xC0DE, false, true, {0xC0DE}},
        {0xC0DE, true, false, {0xC0DE}},  // Ctrl+M held elsewhere
        {0, false, true, {}},             // no atom: nothing to delete
    };
    for (const Case& c : cases) {
        FakeWindowSystem system;
        system.atomToReturn = c.atom;
        system.hotKeyTaken = c.taken;
        {
            // The releases must wait for the end of this block, where the owner is destroyed,
            // which the checks inside the block confirm.
            MinimiseHotKey hotKey(system, owner);
            EXPECT_EQ(hotKey.Registered(), !c.taken);
            EXPECT_EQ(system.registered.size(), 1u);
            EXPECT_TRUE(system.unregistered.empty());
            EXPECT_TRUE(system.atomsDeleted.empty());
        }
        EXPECT_EQ(system.unregistered.size(), c.unregisters ? 1u : 0u) << "atom " << c.atom << " taken " << c.taken;
        EXPECT_EQ(system.atomsDeleted, c.atomsDeleted) << "atom " << c.atom << " taken " << c.taken;
    }
}

}  // namespace
}  // namespace minimiser

/*
 * Checks the tray pieces that are plain data or plain decisions, with no shell or window involved:
 * the icon record's bytes, the tip and menu texts, the mapping from a window message to an action,
 * the main window's return value and the message loop's stop rule. Expected values are written as
 * plain numbers rather than the named constants, so a changed constant fails here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "minimiser/tray_icon_record.h"
#include "minimiser/tray_menu.h"
#include "minimiser/tray_messages.h"
#include "minimiser/tray_texts.h"

namespace minimiser {
namespace {

TEST(MakeTrayIconRecord, FillsTheFirstLayout) {
    const TrayIconRecord r = MakeTrayIconRecord(0xABCD, 0x4321);
    EXPECT_EQ(r.cbSize, sizeof(TrayIconRecord));
    // In 64-bit, 4 for cbSize and 4 padding, 8 for hWnd, 12 for the three 32-bit fields, 4
    // padding, 8 for hIcon and 64 for the tip give 104. In 32-bit there is no padding, which gives
    // 88.
    EXPECT_EQ(r.cbSize, sizeof(void*) == 4 ? 88u : 104u);
    EXPECT_EQ(r.hWnd, 0xABCDu);
    EXPECT_EQ(r.uID, 0u);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.uCallbackMessage, 1025u);
    EXPECT_EQ(r.hIcon, 0x4321u);
}

TEST(MakeTrayIconRecord, TipIsThreeLinesJoinedByCarriageReturnsThenZeros) {
    const TrayIconRecord r = MakeTrayIconRecord(1, 2);
    const std::string text = "Drowsel\r" + std::string(AuthorCredit) + "\rCTRL-M to min ET";
    // The tip must stay under 64 bytes so that at least one zero byte ends it.
    ASSERT_LT(text.size(), 64u);
    EXPECT_EQ(std::string(r.szTip, text.size()), text);
    for (std::size_t i = text.size(); i < 64; ++i) EXPECT_EQ(r.szTip[i], '\0') << "byte " << i;
    // Lines are separated by a carriage return alone; a line feed anywhere in the field fails.
    EXPECT_EQ(std::memchr(r.szTip, '\n', 64), nullptr);
}

TEST(MakeTrayIconRecord, EveryByteOutsideTheFieldsIsZero) {
    // Padding between fields goes to the shell as well; it must be cleared.
    const TrayIconRecord r = MakeTrayIconRecord(~std::uintptr_t{0}, ~std::uintptr_t{0});
    unsigned char bytes[sizeof r];
    std::memcpy(bytes, &r, sizeof r);
    const auto zeroBetween = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    };
    zeroBetween(offsetof(TrayIconRecord, cbSize) + 4, offsetof(TrayIconRecord, hWnd));
    zeroBetween(offsetof(TrayIconRecord, uID), offsetof(TrayIconRecord, uID) + 4);
    zeroBetween(offsetof(TrayIconRecord, uCallbackMessage) + 4, offsetof(TrayIconRecord, hIcon));
}

TEST(TrayTexts, CreditFitsAndTitleNamesTheProgram) {
    // 38 is the longest credit that fits: 7 for the name, a CR, 38, a CR, 16 for the hint and the
    // zero byte make 64.
    EXPECT_LE(std::strlen(AuthorCredit), 38u);
    EXPECT_GT(std::strlen(AuthorCredit), 0u);
    // An rfind starting at position 0 returning 0 is a starts-with test.
    EXPECT_EQ(std::string(MainWindowTitle).rfind("Drowsel by ", 0), 0u);
    EXPECT_GT(std::strlen(MainWindowTitle), std::strlen("Drowsel by "));
}

TEST(TrayMenuItems, SixItemsInOrderWithOnlyQuitEnabled) {
    const auto& items = TrayMenuItems();
    struct Expected {
        std::string text;
        std::uint32_t flags;
        std::uintptr_t id;
    };
    // Only the last item, with flags 0 and command 1302, is selectable; the others are greyed text
    // or separators.
    const Expected expected[6] = {
        {"Drowsel", 3, 0},          {"", 2048, 0}, {AuthorCredit, 3, 0},
        {"CTRL-M to min ET", 3, 0}, {"", 2048, 0}, {"&Quit", 0, 1302},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].text, expected[i].text) << "item " << i + 1;
        EXPECT_EQ(items[i].flags, expected[i].flags) << "item " << i + 1;
        EXPECT_EQ(items[i].commandId, expected[i].id) << "item " << i + 1;
    }
}

TEST(TrayActionFor, ActsOnFourMessagesAndTheTaskBarComingBack) {
    constexpr std::uint32_t taskbarCreated = 0xC0F0;
    struct Case {
        std::uint32_t message;
        std::uintptr_t first;
        std::intptr_t second;
        TrayAction action;
    };
    // 273 acts only when the first parameter is exactly 1302, whatever the second. 1025 acts only
    // when the second parameter is exactly 516. 786 always asks for the hot key action, and the
    // task bar value passed in always asks to add the icon again.
    const Case cases[] = {
        {2, 0, 0, TrayAction::EndProgram},
        {273, 1302, 0, TrayAction::PostDestroy},
        {273, 1302, 12345, TrayAction::PostDestroy},  // from a control: still Quit
        {273, 0x10000 | 1302, 0, TrayAction::None},   // low word 1302, high word not zero
        {273, static_cast<std::uintptr_t>(1302) << 32 | 1302, 0,
         sizeof(void*) == 8 ? TrayAction::None : TrayAction::PostDestroy},
        {273, 1301, 0, TrayAction::None},
        {273, 0, 0, TrayAction::None},
        {786, 0xC123, 0x4D0002, TrayAction::RunHotKey},
        {786, 0, 0, TrayAction::RunHotKey},  // OnHotKey decides
        {1025, 0, 516, TrayAction::ShowMenu},
        {1025, 0, 517, TrayAction::None},  // right button released
        {1025, 0, 513, TrayAction::None},  // left button
        {1025, 0, 514, TrayAction::None},
        {1025, 0, 515, TrayAction::None},  // left double click
        {1025, 0, 518, TrayAction::None},  // right double click
        {1025, 0, 512, TrayAction::None},  // mouse move
        {1025, 516, 0, TrayAction::None},  // 516 in the wrong parameter
        {1025, 0, 516 | (std::intptr_t{1} << 16), TrayAction::None},
        {taskbarCreated, 0, 0, TrayAction::AddIconAgain},
        {16, 0, 0, TrayAction::None},  // WM_CLOSE: default processing only
        {1024, 0, 516, TrayAction::None},
        {0, 0, 0, TrayAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayActionFor(c.message, c.first, c.second, taskbarCreated), c.action)
            << "message " << c.message << " first " << c.first << " second " << c.second;
    // Before the task bar message is registered nothing is taken for it.
    EXPECT_EQ(TrayActionFor(0, 0, 0, 0), TrayAction::None);
}

TEST(MainWindowResult, CommandsGiveZeroOthersTheDefault) {
    // For 273 the result is 0 whatever the default; every other message returns the default
    // unchanged.
    EXPECT_EQ(MainWindowResult(273, 77), 0);
    EXPECT_EQ(MainWindowResult(273, 0), 0);
    EXPECT_EQ(MainWindowResult(786, 77), 77);
    EXPECT_EQ(MainWindowResult(1025, -5), -5);
    EXPECT_EQ(MainWindowResult(2, 3), 3);
}

TEST(MessageLoopGoesOn, StopsOnQuitAndOnFailedRetrieval) {
    // Any positive retrieval result continues; 0 and -1 both stop the loop.
    EXPECT_TRUE(MessageLoopGoesOn(1));
    EXPECT_TRUE(MessageLoopGoesOn(2));
    EXPECT_FALSE(MessageLoopGoesOn(0));
    EXPECT_FALSE(MessageLoopGoesOn(-1));
}

}  // namespace
}  // namespace minimiser

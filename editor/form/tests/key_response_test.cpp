// What a control subclassed for one key does with the messages it gets.
#include "editor/form/key_response.h"

#include <gtest/gtest.h>

namespace zindle {
namespace {

// KeyResponseFor is given the key the control is subclassed for, the message, its wParam, the
// message asked about with WM_GETDLGCODE (or null) and whether a drop-down list is open. It
// decides from these alone, without a window.
TEST(KeyResponse, EachMessageOfASubclassedControl) {
    // The asked-about messages fill in only the message and the key. A null window is enough for
    // the decision.
    const MSG enterAsked{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    const MSG tabAsked{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    const MSG enterCharAsked{nullptr, WM_CHAR, VK_RETURN, 0, 0, {}};
    struct Case {
        const char* what;
        UINT key, message;
        WPARAM wParam;
        const MSG* asked;
        bool dropDownOpen;
        KeyResponse response;
    };
    // Press comes only on the control's own key going down. Keep comes only when the dialog asks
    // about that key's WM_KEYDOWN. Swallow takes only the carriage-return character, and only for
    // an Enter control; the Delete case passes it. An open drop-down list lets everything pass.
    const Case cases[] = {
        {"Enter goes down", VK_RETURN, WM_KEYDOWN, VK_RETURN, nullptr, false, KeyResponse::Press},
        {"another key goes down", VK_RETURN, WM_KEYDOWN, 'A', nullptr, false, KeyResponse::Pass},
        {"the dialog keys ask about Enter", VK_RETURN, WM_GETDLGCODE, 0, &enterAsked, false, KeyResponse::Keep},
        {"the dialog keys ask about Tab", VK_RETURN, WM_GETDLGCODE, 0, &tabAsked, false, KeyResponse::Pass},
        {"asked about a character, not a key", VK_RETURN, WM_GETDLGCODE, 0, &enterCharAsked, false, KeyResponse::Pass},
        {"asked about nothing in particular", VK_RETURN, WM_GETDLGCODE, 0, nullptr, false, KeyResponse::Pass},
        {"the character after Enter", VK_RETURN, WM_CHAR, L'\r', nullptr, false, KeyResponse::Swallow},
        {"a typed character", VK_RETURN, WM_CHAR, L'a', nullptr, false, KeyResponse::Pass},
        {"Enter with the drop-down list open", VK_RETURN, WM_KEYDOWN, VK_RETURN, nullptr, true, KeyResponse::Pass},
        {"asked with the drop-down list open", VK_RETURN, WM_GETDLGCODE, 0, &enterAsked, true, KeyResponse::Pass},
        {"not a key message", VK_RETURN, WM_PAINT, VK_RETURN, nullptr, false, KeyResponse::Pass},
        {"Delete goes down", VK_DELETE, WM_KEYDOWN, VK_DELETE, nullptr, false, KeyResponse::Press},
        {"a carriage return for Delete's control", VK_DELETE, WM_CHAR, L'\r', nullptr, false, KeyResponse::Pass},
    };
    // A failing case is named by its `what` text, so one table covers every message.
    for (const Case& c : cases)
        EXPECT_EQ(KeyResponseFor(c.key, c.message, c.wParam, c.asked, c.dropDownOpen), c.response) << c.what;
}

}  // namespace
}  // namespace zindle

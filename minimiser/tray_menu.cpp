/*
 * Keeps the six tray menu items in one function-local static array built on first call, so every
 * caller gets the same array in append order.
 */
#include "minimiser/tray_menu.h"

#include "minimiser/tray_texts.h"

namespace minimiser {

const std::array<TrayMenuItem, 6>& TrayMenuItems() {
    static const std::array<TrayMenuItem, 6> items{{
        {ProgramName, MenuGreyedDisabled, 0},
        {"", MenuSeparator, 0},
        {AuthorCredit, MenuGreyedDisabled, 0},
        {HotKeyHint, MenuGreyedDisabled, 0},
        {"", MenuSeparator, 0},
        {QuitText, MenuString, QuitCommandId},
    }};
    return items;
}

}  // namespace minimiser

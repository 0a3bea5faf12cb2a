#pragma once
// The tray menu as data: the six items in the order they are appended.
#include <array>
#include <cstdint>

namespace minimiser {

constexpr std::uint32_t QuitCommandId = 1302;

struct TrayMenuItem {
    const char* text;
    std::uint32_t flags;  // AppendMenuA flags
    std::uintptr_t commandId;
};

constexpr std::uint32_t MenuGreyedDisabled = 3;  // MF_GRAYED | MF_DISABLED
constexpr std::uint32_t MenuSeparator = 2048;    // MF_SEPARATOR
constexpr std::uint32_t MenuString = 0;          // MF_STRING, enabled

const std::array<TrayMenuItem, 6>& TrayMenuItems();

}  // namespace minimiser

#pragma once
// Reads an open popup menu from the screen. The menu belongs to another
// process, whose menu handles this process cannot query, so its entries are
// told apart by what is drawn: text in the menu text colour for an enabled
// entry, text without it for a greyed one, a full-width line for a separator.
#include <windows.h>

#include <string>

namespace drowsel_test {

// One letter a band of rows, top to bottom: 'E' enabled text, 'G' greyed
// text, 'S' separator. Empty when the screen could not be read.
std::string MenuEntryKinds(HWND menuWindow);

}  // namespace drowsel_test

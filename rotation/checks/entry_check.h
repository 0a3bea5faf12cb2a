#pragma once
// Checks made before anything is written: map entries the server's console
// would split into commands of their own, cut at a comment, misread or never
// find, and text the code page cannot hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/files/file_system.h"
#include "rotation/script/completion_notice.h"
#include "rotation/script/script_job.h"

namespace zindle {

// One refusal naming every entry that MapEntryRefusal refuses (the first few
// by name, then how many more), or nothing when all may be written.
std::optional<CompletionNotice> CheckMapEntries(const RotationList& rotation);

// Why the writer refuses this map entry, as a short phrase to group names under
// (e.g. "holds a blank, \";\", a double quote or a control character"), or
// nothing when it may be written. Every entry it lets through is printable
// ASCII, so it is the same bytes in every code page.
std::optional<std::string> MapEntryRefusal(std::string_view entry);

// The refusal when the code page cannot hold text; what names the text
// ("Campaign description", say).
std::optional<CompletionNotice> CheckRepresentable(const std::string& what, const std::string& text, FileSystem& files);

// True when the text holds ";", a double quote, white space or a control
// character (C0, DEL, C1): the console would not read it as one word.
bool HoldsConsoleBreak(std::string_view text);

// True when the text holds a control character other than tab.
bool HoldsControlCharacter(std::string_view text);

// True when some byte of the text lies outside printable ASCII (32 to 126).
bool HoldsNonPrintableByte(std::string_view text);

// The text's length in bytes of the code page, or nothing when the code page
// cannot hold it.
std::optional<size_t> CodePageSize(const std::string& text, FileSystem& files);

// "a, b, c and 4 more": at most max names, in order.
std::string NameList(const std::vector<std::string>& names, size_t max);

// Refused entries are named up to this many in one notice.
inline constexpr size_t kNamedEntries = 10;

}  // namespace zindle

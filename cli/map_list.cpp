#include "cli/map_list.h"

#include <cstdint>
#include <cstring>

#include "platform/word_bytes.h"

namespace zindle {
namespace {

// Line ends in the text, eight bytes at a time: a list may hold a hundred
// thousand maps, and counting byte by byte was a third of reading it.
size_t CountLineEnds(std::string_view text) {
    size_t count = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const uint64_t ends = platform::BytesEqual(w, '\n') >> 7;          // 1 in each byte that is '\n'
        count += static_cast<size_t>((ends * platform::kEachByte) >> 56);  // their sum, in the top byte
    }
    for (; i < text.size(); ++i) count += text[i] == '\n';
    return count;
}

bool IsBlank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

}  // namespace

void AddMapLines(std::string_view text, RotationList& rotation) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Sized once: a list may hold a hundred thousand maps.
    rotation.reserve(rotation.size() + CountLineEnds(text) + 1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlank(line)) continue;
        // Sized, then filled: the compiler's inline copy for a short line
        // (rep movsq) cost more than the rest of the line's handling.
        std::string& entry = rotation.emplace_back(line.size(), '\0');
        std::memcpy(entry.data(), line.data(), line.size());
    }
}

}  // namespace zindle

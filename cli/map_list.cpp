#include "cli/map_list.h"

#include <algorithm>

namespace zindle {

void AddMapLines(std::string_view text, RotationList& rotation) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Sized once: a list may hold a hundred thousand maps.
    rotation.reserve(rotation.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) rotation.emplace_back(line);
    }
}

}  // namespace zindle

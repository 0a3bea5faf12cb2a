#pragma once
// Lists of names cut to fit a message box: a box taller than the screen
// hides its own buttons, so every list in one is bounded by count and by
// length, and says how many it left out. For UTF-8 (std::string) and
// UTF-16 (std::wstring) text alike; lengths are counted in code units.
#include <cstddef>
#include <string>
#include <vector>

namespace zindle {

template <class Text>
Text Literal(const char* ascii) {
    return Text(ascii, ascii + std::char_traits<char>::length(ascii));
}

template <class Text>
Text Number(size_t n) {
    return Literal<Text>(std::to_string(n).c_str());
}

// "a, b, c and 4 more": names in order while at most maxNames of them and
// at most maxChars characters of names are shown (always at least one).
template <class Text>
Text ShortNameList(const std::vector<Text>& names, size_t maxNames = 12, size_t maxChars = 90) {
    Text out;
    size_t shown = 0, chars = 0;
    for (const Text& n : names) {
        if (shown > 0 && (shown == maxNames || chars + n.size() > maxChars)) break;
        if (shown > 0) out += Literal<Text>(", ");
        out += n;
        chars += n.size();
        ++shown;
    }
    if (shown < names.size())
        out += Literal<Text>(" and ") + Number<Text>(names.size() - shown) + Literal<Text>(" more");
    return out;
}

// Names grouped under a heading each, in the order the headings first appear.
template <class Text>
struct NameGroup {
    Text heading;
    std::vector<Text> names;
};

template <class Text>
void AddToGroup(std::vector<NameGroup<Text>>& groups, const Text& heading, Text name) {
    for (NameGroup<Text>& g : groups)
        if (g.heading == heading) return g.names.push_back(std::move(name));
    groups.push_back({heading, {std::move(name)}});
}

// Each group as its heading with ":" on one line and its short name list on
// the next, CR LF between lines; at most maxGroups groups, then a line
// counting the names of the rest ("... and 7 more for other reasons").
template <class Text>
Text GroupedLines(const std::vector<NameGroup<Text>>& groups, size_t maxGroups = 4) {
    Text text;
    size_t rest = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i >= maxGroups) {
            rest += groups[i].names.size();
            continue;
        }
        if (!text.empty()) text += Literal<Text>("\r\n");
        text += groups[i].heading + Literal<Text>(":\r\n") + ShortNameList(groups[i].names);
    }
    if (rest > 0) text += Literal<Text>("\r\n... and ") + Number<Text>(rest) + Literal<Text>(" more for other reasons");
    return text;
}

}  // namespace zindle

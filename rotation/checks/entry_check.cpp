#include "rotation/checks/entry_check.h"

#include <vector>

#include "rotation/script/game_limits.h"

namespace zindle {
namespace {

// Decodes one UTF-8 sequence at s[i]; a malformed byte comes back as itself
// so that it is judged by its value.
char32_t DecodeAt(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }  // C0, DEL, C1

bool IsSpaceOrControl(char32_t cp) {
    if (cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0)) return true;  // C0, blank, DEL, C1, no-break space
    switch (cp) {
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return cp >= 0x2000 && cp <= 0x200A;
    }
}

// "//" or "/*": the console drops what follows, also inside a chain
// variable's text when it runs.
bool HoldsComment(std::string_view text) {
    for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1))
        if (slash + 1 < text.size() && (text[slash + 1] == '/' || text[slash + 1] == '*')) return true;
    return false;
}

// Bytes that may not stand anywhere in a map entry: all but printable ASCII
// less the blank, ";", the double quote and "\\".
struct BarredBytes {
    unsigned char barred[256] = {};
    constexpr BarredBytes() {
        for (int c = 0; c < 256; ++c) barred[c] = c < 33 || c > 126 || c == ';' || c == '"' || c == '\\';
    }
};
constexpr BarredBytes kBarred;

// One pass over the entry for every rule: true when MapEntryRefusal has
// nothing to say (nearly every entry, so the reasons are worked out only for
// the rest). The bytes are gathered without a branch or a dependence on the
// byte before; only an entry with a "/" is looked at again for comments.
bool IsPlainEntry(std::string_view entry) {
    if (entry.empty() || entry.size() > kMaxMapEntry) return false;
    unsigned barred = 0, slash = 0;
    for (char ch : entry) {
        const unsigned char c = static_cast<unsigned char>(ch);
        barred |= kBarred.barred[c];
        slash |= c == '/';
    }
    return barred == 0 && (slash == 0 || !HoldsComment(entry));
}

// How an entry is shown in a notice: itself, or its place when it is empty.
std::string ShownEntry(const MapName& entry, size_t index) {
    if (entry.empty()) return "(the empty entry in place " + std::to_string(index + 1) + ")";
    return entry;
}

}  // namespace

bool HoldsConsoleBreak(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c > 0x20 && c < 0x7F) {  // printable ASCII, nearly every byte of a map name
            if (c == ';' || c == '"') return true;
            ++i;
            continue;
        }
        if (IsSpaceOrControl(DecodeAt(text, i))) return true;
    }
    return false;
}

bool HoldsControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp = DecodeAt(text, i);
        if (cp != '\t' && IsControl(cp)) return true;
    }
    return false;
}

std::optional<size_t> CodePageSize(const std::string& text, FileSystem& files) {
    if (files.NeedsNoConversion(text)) return text.size();
    std::optional<std::string> bytes = files.ToCodePage(text);
    if (!bytes) return std::nullopt;
    return bytes->size();
}

bool HoldsNonPrintableByte(std::string_view text) {
    for (char c : text)
        if (!IsPrintableAscii(static_cast<unsigned char>(c))) return true;
    return false;
}

std::optional<std::string> MapEntryRefusal(std::string_view entry) {
    if (IsPlainEntry(entry)) return std::nullopt;
    // The first rule broken, in this order, names the group.
    if (entry.empty()) return "is empty";
    if (entry.find('\\') != std::string::npos)
        return "holds \"\\\", which the game reads as a folder and no map file name holds";
    if (HoldsConsoleBreak(entry)) return "holds a blank, \";\", a double quote or a control character";
    if (HoldsNonPrintableByte(entry))
        return "holds a character outside printable ASCII, which the server drops or misreads in a map name";
    if (HoldsComment(entry))
        return "holds \"//\" or \"/*\", which the server's console takes for a comment, dropping the rest of the line";
    return "is longer than " + std::to_string(kMaxMapEntry) +
           " bytes; the server looks for maps/<name>.bsp through 64 "
           "bytes and never finds a longer name";
}

std::string NameList(const std::vector<std::string>& names, size_t max) {
    std::string out;
    size_t shown = names.size() <= max ? names.size() : max;
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    if (shown < names.size()) out += " and " + std::to_string(names.size() - shown) + " more";
    return out;
}

std::optional<CompletionNotice> CheckMapEntries(const RotationList& rotation) {
    // Refused entries grouped by reason, reasons in the order first met.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    size_t refused = 0;
    for (size_t k = 0; k < rotation.size(); ++k) {
        if (IsPlainEntry(rotation[k])) continue;
        std::optional<std::string> why = MapEntryRefusal(rotation[k]);
        if (!why) continue;
        ++refused;
        auto group = groups.begin();
        while (group != groups.end() && group->first != *why) ++group;
        if (group == groups.end()) group = groups.insert(groups.end(), {*why, {}});
        group->second.push_back(ShownEntry(rotation[k], k));
    }
    if (refused == 0) return std::nullopt;
    if (refused == 1)
        return CriticalNotice("Map entry refused: " + groups[0].second[0] + "\r\nIt " + groups[0].first +
                              ".\r\nNothing was written.");
    // The names are shared out in turn, so that every reason shows some.
    std::vector<size_t> shown(groups.size(), 0);
    for (size_t room = kNamedEntries, g = 0, open = groups.size(); room > 0 && open > 0; g = (g + 1) % groups.size()) {
        if (shown[g] == groups[g].second.size()) continue;
        if (++shown[g] == groups[g].second.size()) --open;
        --room;
    }
    std::string text = std::to_string(refused) + " map entries refused; nothing was written.";
    for (size_t g = 0; g < groups.size(); ++g)
        text += "\r\n- " + groups[g].first + ": " + NameList(groups[g].second, shown[g]);
    return CriticalNotice(text);
}

std::optional<CompletionNotice> CheckRepresentable(const std::string& what, const std::string& text,
                                                   FileSystem& files) {
    if (files.CanRepresent(text)) return std::nullopt;
    return CriticalNotice(what + " refused: " + text +
                          "\r\nThe system's code page has no place for some of its characters, so it cannot be "
                          "written into the files.");
}

}  // namespace zindle

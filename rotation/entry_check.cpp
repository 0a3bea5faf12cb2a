#include "entry_check.h"

namespace zindle {
namespace {

// Decodes one UTF-8 sequence at s[i]; a malformed byte comes back as itself
// so that it is judged by its value (and, on Windows, refused by the code page).
char32_t DecodeAt(const std::string& s, size_t& i) {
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

bool IsSpaceOrControl(char32_t cp) {
    if (cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0)) return true;  // C0, blank, DEL, C1, no-break space
    switch (cp) {
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return cp >= 0x2000 && cp <= 0x200A;
    }
}

// False when the entry holds ";", a double quote, white space or a control
// character (C0, DEL, C1). Empty entries are fine.
bool IsSafeMapEntry(const MapName& entry) {
    for (size_t i = 0; i < entry.size();) {
        unsigned char c = static_cast<unsigned char>(entry[i]);
        if (c > 0x20 && c < 0x7F) {  // printable ASCII, nearly every byte of a map name
            if (c == ';' || c == '"') return false;
            ++i;
            continue;
        }
        if (IsSpaceOrControl(DecodeAt(entry, i))) return false;
    }
    return true;
}

}  // namespace

CompletionNotice CriticalNotice(std::string text) { return CompletionNotice{std::move(text), NoticeIcon::Critical, NoticeOutcome::NotWritten}; }

std::optional<CompletionNotice> CheckMapEntries(const RotationList& rotation, FileSystem& files) {
    for (const MapName& entry : rotation) {
        if (!IsSafeMapEntry(entry))
            return CriticalNotice("Map entry refused: " + entry +
                                  "\r\nA map entry may not hold \";\", a double quote, white space or a control "
                                  "character: the server's console would not read it as one map name.");
        if (auto refusal = CheckRepresentable("Map entry", entry, files)) return refusal;
    }
    return std::nullopt;
}

std::optional<std::string> MapEntryRefusal(const MapName& entry, FileSystem& files) {
    if (!IsSafeMapEntry(entry))
        return std::string("holds \";\", a double quote, white space or a control character");
    if (!files.CanRepresent(entry)) return std::string("holds characters the system's code page cannot write");
    return std::nullopt;
}

std::optional<CompletionNotice> CheckRepresentable(const std::string& what, const std::string& text, FileSystem& files) {
    if (files.CanRepresent(text)) return std::nullopt;
    return CriticalNotice(what + " refused: " + text +
                          "\r\nThe system's code page has no place for some of its characters, so it cannot be "
                          "written into the files.");
}

}  // namespace zindle

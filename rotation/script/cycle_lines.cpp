#include "rotation/script/cycle_lines.h"

#include <algorithm>
#include <cstring>

namespace zindle {
namespace {

// Literal pieces by their known length, copied without a length scan.
template <size_t N>
char* Put(char* out, const char (&literal)[N]) {
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

// n bytes in moves of a fixed size, which the compiler keeps inline: the
// pieces of a line (an entry, a chain number) are a few bytes each, and a
// call to memcpy for each was a third of the writer's time. The moves of a
// short piece overlap; none reads or writes outside the n bytes.
char* PutBytes(char* out, const char* from, size_t n) {
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(out + i, from + i, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        out[0] = from[0];
        out[n / 2] = from[n / 2];
        out[n - 1] = from[n - 1];
    }
    return out + n;
}

char* Put(char* out, const std::string& text) { return PutBytes(out, text.data(), text.size()); }

// The numbers of the chain variable being written and of the one after it,
// kept as decimal text and counted up in place: every line names both, and
// converting them anew (to_chars) was a sixth of the writer's time on a
// rotation of 100,000 entries.
class ChainNumbers {
public:
    char* PutCurrent(char* out) const { return current_.Put(out); }
    // The next chain variable's number, or 1 when the chain goes back to the start.
    char* PutNext(char* out, bool toStart) const { return toStart ? Put(out, "1") : next_.Put(out); }
    void Advance() {
        current_.Increment();
        next_.Increment();
    }

private:
    class Decimal {
    public:
        explicit Decimal(char digit) { digits_[kDigits - 1] = digit; }
        char* Put(char* out) const { return PutBytes(out, digits_ + first_, kDigits - first_); }
        void Increment() {
            for (size_t i = kDigits; i-- > first_;) {
                if (digits_[i] != '9') {
                    ++digits_[i];
                    return;
                }
                digits_[i] = '0';
            }
            digits_[--first_] = '1';
        }

    private:
        // As many as kCycleLineRoom allows for; a rotation holds far fewer
        // than a billion lines.
        static constexpr size_t kDigits = 10;
        char digits_[kDigits] = {};
        size_t first_ = kDigits - 1;
    };
    Decimal current_{'1'}, next_{'2'};
};

// "set dN \"": the body follows, then CloseLine.
char* OpenLine(char* out, const ChainNumbers& n) { return Put(n.PutCurrent(Put(out, "set d")), " \""); }
char* CloseLine(char* out) { return Put(out, "\"\r\n"); }

char* PutOpening(char* out, const ChainNumbers& n, const MapName& entry) {
    out = Put(OpenLine(out, n), "set g_gametype 3 ; map ");
    out = Put(Put(out, entry), " ; set nextmap vstr d");
    out = Put(n.PutNext(out, false), " ; sets StopwatchRound 1;");
    return CloseLine(out);
}

// round: 2 to 4.
char* PutRestart(char* out, const ChainNumbers& n, char round, bool toStart) {
    out = Put(OpenLine(out, n), "map_restart 0; set nextmap vstr d");
    out = Put(n.PutNext(out, toStart), " ; sets StopwatchRound ");
    *out++ = round;
    out = Put(out, ";");
    return CloseLine(out);
}

const char kClosingLine[] = "vstr d1\r\n";

// Bytes AppendCycleEntry may write for one entry.
size_t CycleEntryRoom(RotationStyle style, const MapName& entry) {
    return entry.size() + CycleLinesPerEntry(style) * kCycleLineRoom;
}

// Writes the lines of one entry (each with CR LF) for a cycle style at out,
// advances the chain counter n past them and returns the end of what it
// wrote. last: the entry is the rotation's last one. The caller provides
// CycleEntryRoom(style, entry) bytes at out.
char* AppendCycleEntry(char* out, RotationStyle style, ChainNumbers& n, const MapName& entry, bool last) {
    switch (style) {
    case RotationStyle::ObjectiveCycle:
        out = Put(OpenLine(out, n), "set g_gametype 2 ; map ");
        out = Put(Put(out, entry), " ; set nextmap vstr d");
        out = CloseLine(n.PutNext(out, last));
        break;
    case RotationStyle::AbStopwatch:
        out = PutOpening(out, n, entry);
        n.Advance();
        out = PutRestart(out, n, '2', last);
        break;
    case RotationStyle::AbbaStopwatch:
        out = PutOpening(out, n, entry);
        n.Advance();
        out = PutRestart(out, n, '2', false);
        n.Advance();
        out = PutRestart(out, n, '3', false);
        n.Advance();
        out = PutRestart(out, n, '4', last);
        break;
    case RotationStyle::Campaign:
        return out;  // campaign entries go into the definition, not the script
    }
    n.Advance();
    return out;
}

}  // namespace

const char* StyleMessageWord(RotationStyle style) {
    switch (style) {
    case RotationStyle::ObjectiveCycle:
        return "Objective Cycle";
    case RotationStyle::AbStopwatch:
        return "AB StopWatch";
    case RotationStyle::AbbaStopwatch:
        return "ABBA StopWatch";
    case RotationStyle::Campaign:
        return "Campaign";
    }
    return "";
}

unsigned CycleLinesPerEntry(RotationStyle style) {
    return style == RotationStyle::AbbaStopwatch ? 4 : style == RotationStyle::AbStopwatch ? 2 : 1;
}

void WriteCycleScript(RotationStyle style, const RotationList& rotation,
                      const std::function<void(std::string_view)>& emit) {
    // Pieces of up to 1 MiB: fewer, larger writes were a tenth faster for a
    // script of 30 MB than pieces of 256 KiB. A short rotation gets a
    // buffer its size (entries of up to 64 bytes), not a megabyte.
    constexpr size_t kPiece = 1 << 20;
    const size_t estimate = rotation.size() * (CycleLinesPerEntry(style) * kCycleLineRoom + 64) + sizeof kClosingLine;
    std::string buffer(std::min(kPiece, estimate), '\0');
    size_t used = 0;
    ChainNumbers n;
    for (size_t k = 0; k < rotation.size(); ++k) {
        size_t room = CycleEntryRoom(style, rotation[k]);
        if (used + room > buffer.size()) {
            emit(std::string_view(buffer.data(), used));
            used = 0;
            if (room > buffer.size()) buffer.resize(room);  // one very long entry
        }
        char* end = AppendCycleEntry(buffer.data() + used, style, n, rotation[k], k + 1 == rotation.size());
        used = static_cast<size_t>(end - buffer.data());
    }
    emit(std::string_view(buffer.data(), used));
    emit(kClosingLine);
}

}  // namespace zindle

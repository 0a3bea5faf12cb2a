#pragma once
// What the game's readers accept of the files written here; beyond these the
// server cuts, drops or never finds what was written.
#include <cstddef>

namespace zindle {

// Bytes of one console line, line end not counted; the console cuts a longer
// line silently.
inline constexpr size_t kMaxScriptLine = 1023;
// Bytes of one quoted value of a campaign definition, as the reader decodes it.
inline constexpr size_t kMaxQuotedValue = 1020;
// Bytes of a campaign id: the server looks for "scripts/<id>.campaign" through
// a 64-byte buffer.
inline constexpr size_t kMaxCampaignId = 46;
// Bytes of a script's base name: "exec" copies "<name>.cfg" into 64 bytes.
inline constexpr size_t kMaxScriptName = 59;
// Bytes of a map entry: "map" looks for "maps/<entry>.bsp" through 64 bytes.
inline constexpr size_t kMaxMapEntry = 54;
// Entries of a campaign.
inline constexpr size_t kMaxCampaignMaps = 10;

// Package file names the server keeps: a byte outside printable ASCII makes
// it delete the package and stop at start.
constexpr bool IsPrintableAscii(unsigned char c) { return c >= 32 && c <= 126; }

}  // namespace zindle

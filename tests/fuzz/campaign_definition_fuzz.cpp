// Feeds arbitrary bytes to the campaign definition reader (and the arena
// reader, which shares its tokenizer) as one file. Every outcome must be a
// reading or a refusal with a reason and a line of the text; no crash, no
// read past the input (the sanitizers watch the exact-size buffer).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "rotation/packages/arena_definition.h"
#include "rotation/packages/campaign_definition.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "campaign definition reader: %s\n", what);
    std::abort();
}

void CheckRefusal(const std::optional<zindle::ScriptRefusal>& refusal, size_t lines) {
    if (!refusal) return;
    if (refusal->reason.empty()) Fault("a refusal without a reason");
    if (refusal->line < 1 || refusal->line > lines) Fault("a refusal on a line the text does not have");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view read = text.substr(0, text.find('\0'));
    const size_t lines = 1 + static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));

    const zindle::CampaignDefinition d = zindle::ReadCampaignDefinition(text);
    CheckRefusal(d.refusal, lines);
    for (const zindle::CampaignBlock& b : d.blocks) {
        if (b.line < 1 || b.line > lines) Fault("a block on a line the text does not have");
        // A decoded value is never longer than the game's token.
        for (const std::string* v : {&b.name, &b.shortname, &b.description, &b.type, &b.next})
            if (v->size() > 1023) Fault("a value longer than the game reads");
        for (const std::string& m : b.maps)
            if (m.find(';') != std::string::npos || m.size() > 1023) Fault("a map piece holding ; or too long");
        if (b.multiplayer && !b.hasType) Fault("multiplayer without a type");
    }
    if (!d.refusal && read.find_first_not_of(" \t\r\n") == std::string_view::npos) Fault("an empty text read");

    const zindle::ArenaDefinition a = zindle::ReadArenaDefinition(text);
    CheckRefusal(a.refusal, lines);
    // Both read the same blocks: the arena reader can never read further.
    if (!d.refusal && a.refusal && a.refusal->reason.find("never closed") == std::string::npos &&
        a.refusal->reason.find("after a block") == std::string::npos)
        Fault("a text whose tokens one reader takes and the other refuses");
    return 0;
}

#include "rotation/packages/package_reader.h"

#include <gtest/gtest.h>

#include "rotation/tests/test_support.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

using Names = std::vector<std::string>;

// Little-endian store: 0x1234 puts 0x34 at at and 0x12 at at + 1; the caller keeps at + 1 inside
// s.
void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
// Two little-endian halves, low half first, so 0x06054b50 becomes the bytes 50 4B 05 06.
void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, at + 2, static_cast<uint16_t>(v >> 16));
}
std::string Le16(uint16_t v) {
    std::string s(2, '\0');
    Put16(s, 0, v);
    return s;
}
std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    Put32(s, 0, v);
    return s;
}

// A bare archive written here byte by byte, apart from both the program's
// writer and zipfile: empty stored entries, and the end record's count as
// given (so that it may lie).
std::string RawArchive(const Names& names, uint16_t countField, uint16_t commentLength = 0) {
    // Local headers and central records are built side by side, so each central record can carry
    // the offset of its own local header.
    std::string local, central;
    for (const std::string& n : names) {
        uint32_t offset = static_cast<uint32_t>(local.size());
        // A 30-byte local header: signature, version 10, no flags, method 0 (stored), zero time,
        // date, CRC and sizes, the name's length, no extra field, then the name.
        local += Le32(0x04034b50) + Le16(10) + Le16(0) + Le16(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
                 Le16(static_cast<uint16_t>(n.size())) + Le16(0) + n;
        // A 46-byte central record with the same zero fields, no extra, comment, disk or
        // attributes, and the offset taken above.
        central += Le32(0x02014b50) + Le16(10) + Le16(10) + Le16(0) + Le16(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
                   Le16(static_cast<uint16_t>(n.size())) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
                   Le32(offset) + n;
    }
    // The 22-byte end record: disk 0, the given count on this disk and in total, the directory's
    // size, and its offset, which is local.size() because the directory follows the last local
    // header; then commentLength bytes of comment.
    return local + central + Le32(0x06054b50) + Le16(0) + Le16(0) + Le16(countField) + Le16(countField) +
           Le32(static_cast<uint32_t>(central.size())) + Le32(static_cast<uint32_t>(local.size())) +
           Le16(commentLength) + std::string(commentLength, 'c');
}

std::string Built(const std::vector<ZipEntry>& entries) { return BuildZipArchive(entries, DosTime{}); }

std::string Fixture(const std::string& name) { return test::ReadBytes(test::fs::path(ZINDLE_TEST_PACKAGE_DIR) / name); }

const std::string kArena = "{\r\n  map \"o2\"\r\n  longname \"Oasis 2\"\r\n}\r\n";

// Counts the bytes read, to show that a package is never read whole.
class CountingPackage : public PackageBytes {
public:
    using PackageBytes::PackageBytes;
    // Adds the request length before delegating, so read totals every byte asked for, repeats
    // included.
    void ReadInto(uint64_t offset, char* out, size_t n) override {
        read += n;
        PackageBytes::ReadInto(offset, out, n);
    }
    uint64_t read = 0;
};

// Deep.BSP under backslashes becomes sub/Deep with its case kept, notes.txt and the nameless
// maps/.bsp give no map, the doubled O2.Arena gives o2 twice, and the arena one folder down gives
// nothing.
TEST(PackageReader, ListsMapsAndArenaNamesFromEveryWriter) {
    const std::string program = Built({{"maps/Oasis2.bsp", std::string(5000, 'x')},
                                       {"maps\\sub\\Deep.BSP", "b"},
                                       {"maps/notes.txt", "t"},
                                       {"maps/.bsp", ""},
                                       {"scripts/O2.Arena", kArena + kArena},  // deflated
                                       {"scripts/sub/deep.arena", kArena}});   // one folder too deep
    const struct {
        const char* what;
        std::string bytes;
        Names maps, arenaMaps;
    } cases[] = {
        {"program's writer", program, {"Oasis2", "sub/Deep"}, {"o2", "o2"}},
        {"behind a stub", std::string(777, 'M') + program, {"Oasis2", "sub/Deep"}, {"o2", "o2"}},
        {"with a comment of 60,000 bytes",
         program.substr(0, program.size() - 2) + Le16(60000) + std::string(60000, 'c'),
         {"Oasis2", "sub/Deep"},
         {"o2", "o2"}},
        {"zipfile, stored", Fixture("python_stored.pk3"), {"Radar2", "mp_Tank"}, {"radar2"}},
        {"zipfile, deflated", Fixture("python_deflated.pk3"), {"dam"}, {"dam", "alpha"}},
        {"no entries", RawArchive({}, 0), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackageBytes package(c.bytes);
        PackageContents got = ReadPackage(package, true);
        EXPECT_EQ(got.maps, c.maps);
        EXPECT_EQ(got.arenaMaps, c.arenaMaps);
        // With false no arena is read, so arenaMaps stays empty even where arenas exist.
        EXPECT_TRUE(ReadPackage(package, false).arenaMaps.empty());
    }
}

TEST(PackageReader, ReadsTheEndOfALargePackageOnly) {
    // A 3 MiB entry (3 << 20 = 3,145,728 bytes) lies ahead of the directory; listing maps reads at
    // most 4096 bytes, so its data is never read.
    CountingPackage package(Built({{"maps/big.bsp", std::string(3 << 20, '\0')}, {"maps/small.bsp", "s"}}));
    EXPECT_EQ(ReadPackage(package, false).maps, (Names{"big", "small"}));
    EXPECT_LE(package.read, 4096u);
    // An end record behind a long comment takes the last 64 KiB, no more.
    std::string commented = Built({{"maps/big.bsp", std::string(3 << 20, '\0')}});
    // The writer's last two bytes are a zero comment length; they become 65000 and that many bytes
    // follow, so the end record is found only inside the last 64 KiB, giving the bound 4096 +
    // 65536 + 200.
    commented = commented.substr(0, commented.size() - 2) + Le16(65000) + std::string(65000, 'c');
    CountingPackage far(commented);
    EXPECT_EQ(ReadPackage(far, false).maps, (Names{"big"}));
    EXPECT_LE(far.read, 4096u + 65536u + 200u);
}

// A directory of megabytes is read in pieces: records of every length
// straddle the pieces' ends, and each byte is read about once.
TEST(PackageReader, LargeCentralDirectoryIsReadOnceWithEveryRecord) {
    // Map names run from 2 to 42 characters ("m", 0 to 36 x's, then 1 to 5 digits), so records of
    // many lengths occur; a texture every 1000 entries, 30 in all, must not be listed.
    Names names, maps;
    for (int i = 0; i < 30000; ++i) {
        const std::string map = "m" + std::string(static_cast<size_t>(i % 37), 'x') + std::to_string(i);
        names.push_back("maps/" + map + ".bsp");
        maps.push_back(map);
        if (i % 1000 == 0) names.push_back("textures/t" + std::to_string(i) + ".tga");
    }
    const std::string bytes = RawArchive(names, static_cast<uint16_t>(names.size()));
    // With no comment the end record is the last 22 bytes; its directory size field starts 12
    // bytes in, at size - 10 through size - 7, read little-endian.
    const uint32_t directory = static_cast<uint32_t>(bytes[bytes.size() - 10] & 0xFF) |
                               static_cast<uint32_t>(bytes[bytes.size() - 9] & 0xFF) << 8 |
                               static_cast<uint32_t>(bytes[bytes.size() - 8] & 0xFF) << 16 |
                               static_cast<uint32_t>(bytes[bytes.size() - 7] & 0xFF) << 24;
    ASSERT_GT(directory, 2u << 20);  // many pieces
    CountingPackage package(bytes);
    PackageContents contents = ReadPackage(package, false);
    EXPECT_EQ(contents.maps, maps);
    EXPECT_EQ(contents.entryCount, names.size());
    // Reads may exceed the directory by 2% plus 4096 bytes; a 2 MiB directory allows about 46 KB
    // more.
    EXPECT_LE(package.read, directory + directory / 50 + 4096);
}

TEST(PackageReader, DamagedArenaIsPassedOverAndTheMapsStay) {
    std::string bytes = Built({{"scripts/a.arena", kArena + kArena + kArena}, {"maps/a.bsp", "a"}});
    // The arena is deflated; its data starts after the 30-byte local header and the name.
    for (size_t i = 30 + 15; i < 30 + 15 + 8; ++i) bytes[i] = static_cast<char>(0xFF);
    PackageBytes package(bytes);
    // The damaged arena is dropped without an exception, and the map from the same package is
    // kept.
    PackageContents got = ReadPackage(package, true);
    EXPECT_EQ(got.maps, (Names{"a"}));
    EXPECT_TRUE(got.arenaMaps.empty());
}

TEST(PackageReader, CampaignAndArenaTextsOnlyWhenAsked) {
    const std::string campaign = "{\n  shortname \"c1\"\n  maps \"a;b\"\n  type \"wolfmp\"\n}\n";
    std::string bytes = Built({{"scripts/C1.Campaign", campaign + std::string(2000, ' ')},  // deflated
                               {"scripts/c2.campaign", "{}"},                               // stored
                               {"scripts/deep/c3.campaign", campaign},                      // one folder too deep
                               {"scripts/broken.campaign", campaign + std::string(2000, ' ')},
                               {"scripts/a.arena", kArena},
                               {"maps/a.bsp", "a"}});
    // Damage the packed data of the fourth entry only.
    const size_t broken = bytes.find("scripts/broken.campaign") + 23;
    // The name first occurs in the entry's local header, ahead of the central directory; adding
    // its length, 23, lands just past the name.
    for (size_t i = broken; i < broken + 8; ++i) bytes[i] = static_cast<char>(0xFF);
    PackageBytes package(bytes);

    PackageContents plain = ReadPackage(package, false);
    EXPECT_TRUE(plain.campaigns.empty());
    EXPECT_TRUE(plain.arenas.empty());
    // entryCount counts all six entries even when no text is asked for.
    EXPECT_EQ(plain.entryCount, 6u);

    PackageReading reading;
    reading.campaigns = true;
    reading.arenaTexts = true;
    PackageContents got = ReadPackage(package, reading);
    // C1, c2 and broken in archive order; scripts/deep is one folder too deep. The damaged one
    // keeps its path, with empty text and a problem, instead of failing the package.
    ASSERT_EQ(got.campaigns.size(), 3u);
    EXPECT_EQ(got.campaigns[0].path, "scripts/C1.Campaign");
    EXPECT_EQ(got.campaigns[0].text, campaign + std::string(2000, ' '));
    EXPECT_EQ(got.campaigns[1].text, "{}");
    EXPECT_EQ(got.campaigns[1].problem, "");
    EXPECT_EQ(got.campaigns[2].path, "scripts/broken.campaign");
    EXPECT_EQ(got.campaigns[2].text, "");
    EXPECT_EQ(got.campaigns[2].problem, "its packed data is damaged");
    ASSERT_EQ(got.arenas.size(), 1u);
    EXPECT_EQ(got.arenas[0].text, kArena);
    EXPECT_TRUE(got.arenaMaps.empty());  // not asked for
    EXPECT_EQ(got.maps, (Names{"a"}));
}

TEST(PackageReader, BadPackagesSayWhyAndNeverReadPastTheEnd) {
    const std::string good = Built({{"maps/a.bsp", "aaaa"}, {"maps/b.bsp", "bbbb"}});
    // Built archives have no comment, so end is the end record's start: disk at + 4, counts at + 8
    // and + 10, directory size at + 12, directory offset at + 16.
    const size_t end = good.size() - 22;
    auto patched = [&](size_t at, uint32_t v, int width) {
        std::string s = good;
        if (width == 2)
            Put16(s, at, static_cast<uint16_t>(v));
        else
            Put32(s, at, v);
        return s;
    };
    Names many;
    // 70,000 names overflow the 16-bit count: cast to uint16_t it becomes 70,000 - 65,536 = 4,464,
    // fewer than the directory's records.
    for (int i = 0; i < 70000; ++i) many.push_back("f/" + std::to_string(i));
    // Inserts a zip64 end record (signature plus 52 bytes) and its locator (signature plus 16
    // bytes) ahead of the ordinary end record.
    std::string zip64 = good.substr(0, end) + Le32(0x06064b50) + std::string(52, '\0') + Le32(0x07064b50) +
                        std::string(16, '\0') + good.substr(end);
    // end - 2 * (46 + 10) is the first central record's signature, as each is 46 bytes plus the
    // 10-byte name; a 0xFFFF comment plus the 22-byte record is 65,557 bytes, past the 64 KiB
    // searched.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a zip archive"},
        {"text", std::string(5000, 't'), "no end record in its last 64 KiB"},
        {"truncated", good.substr(0, good.size() / 2), "no end record"},
        {"front cut off", good.substr(20), "points outside the file"},
        {"directory offset beyond the file", patched(end + 16, 0x7FFFFFFF, 4), "points outside the file"},
        {"directory size beyond the file", patched(end + 12, 0x7FFFFFFF, 4), "points outside the file"},
        {"count too high", patched(end + 10, 9, 2).replace(end + 8, 2, Le16(9)), "does not fit"},
        {"count too low", patched(end + 10, 1, 2).replace(end + 8, 2, Le16(1)), "less than its central directory"},
        {"more than 65,535 entries", RawArchive(many, static_cast<uint16_t>(many.size())), "less than"},
        {"zip64 records", zip64, "zip64"},
        {"split over disks", patched(end + 4, 1, 2), "several disks"},
        {"name with NUL", RawArchive({std::string("maps/a\0b.bsp", 12)}, 1), "NUL"},
        {"name of absurd length", RawArchive({std::string(60000, 'n')}, 1), "too long"},
        {"comment of 64 KiB", RawArchive({"maps/a.bsp"}, 1, 0xFFFF), "no end record in its last 64 KiB"},
        {"not a central record", patched(end - 2 * (46 + 10), 0x12345678, 4), "not a central directory record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackageBytes package(c.bytes);
        try {
            ReadPackage(package, true);
            ADD_FAILURE() << "read as a package";
        } catch (const PackageUnreadable& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }  // a read past the end would be a FileFailure and fail the test
    }
}

// map matches in any case, quoted or bare, only inside braces; comments are skipped, an unclosed
// quote runs to the end, and a key with no value gives no name.
TEST(PackageReader, ArenaMapNames) {
    const struct {
        std::string text;
        Names names;
    } cases[] = {
        {"{ map \"a\" longname \"map\" } { MAP b }", {"a", "b"}},
        {"// map x\r\n/* map y */ {\r\n map \"with blank\" }", {"with blank"}},
        {"{ type \"wolfmp\" map c}{map d", {"c", "d"}},
        {"map e { longname \"x\" }", {}},
        {"{ map \"unclosed", {"unclosed"}},
        {"{ map", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ArenaMapNames(c.text), c.names) << c.text;
}

}  // namespace
}  // namespace zindle

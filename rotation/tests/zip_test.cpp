// The zip format and component, read back by readers that share no code with
// the writer: the test's own reader everywhere, Python's zipfile and unzip
// natively.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "rotation/files/file_system.h"
#include "rotation/zip/zip_archive_component.h"
#include "rotation/zip/zip_format.h"
#include "test_support.h"
#include "zip_reader.h"

namespace zindle {
namespace {

using test::ReadBytes;

// Fixed seed 7 gives the same 5000 bytes on every run; the test below expects them stored, because
// deflate does not make them smaller.
std::string RandomBytes(size_t n) {
    std::mt19937 gen(7);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

class Zip : public test::WriterTest {};

#ifndef _WIN32
// Exit status of an outside reader run over the archive.
int OutsideCheck(const std::string& command) { return std::system(command.c_str()); }
#endif

// Covers each path through BuildZipArchive: the 200 repeated lines deflate smaller and get method
// 8, the random bytes and the empty file are stored, and the last name is non-ASCII UTF-8, so it
// gets the UTF-8 name flag.
TEST_F(Zip, ArchiveReadsBackWithCrcCheckedInEveryReader) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "set d" + std::to_string(i) + " \"map oasis\"\r\n";
    const std::vector<ZipEntry> entries = {
        {"scripts/greshall1.campaign", text},   // compresses: deflated
        {"maps/noise.bin", RandomBytes(5000)},  // does not: stored
        {"empty.txt", ""},
        {"caf\xC3\xA9/\xD0\xBA.txt", "utf-8 name"},
    };
    std::string archive = BuildZipArchive(entries, DosTime{0x6000, 0x5A2D});
    auto read = test::ReadZipChecked(archive);
    ASSERT_EQ(read.size(), entries.size());
    for (const auto& e : entries) EXPECT_EQ(read[e.name].data, e.data) << e.name;
    EXPECT_EQ(read["scripts/greshall1.campaign"].method, 8);
    EXPECT_EQ(read["maps/noise.bin"].method, 0);
    // ZipEntryNames reads only the central directory, so this checks that the directory keeps the
    // input order, which the map above loses.
    EXPECT_EQ(ZipEntryNames(archive), (std::vector<std::string>{"scripts/greshall1.campaign", "maps/noise.bin",
                                                                "empty.txt", "caf\xC3\xA9/\xD0\xBA.txt"}));
#ifndef _WIN32
    auto path = dir_ / "t.pk3";
    test::WriteBytes(path, archive);
    const std::string p = test::Utf8Of(path);
    test::WriteBytes(dir_ / "t.pk3.noise", entries[1].data);
    // Python's zipfile decodes a name as UTF-8 only when the name flag is set, so namelist()[3]
    // checks that flag; testzip() reads every entry and checks its CRC.
    EXPECT_EQ(OutsideCheck("python3 -c 'import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "assert z.testzip() is None\n"
                           "assert z.namelist()[3] == \"caf\\u00e9/\\u043a.txt\", z.namelist()\n"
                           "assert z.read(\"maps/noise.bin\") == open(sys.argv[2], \"rb\").read()' " +
                           p + " " + p + ".noise"),
              0);
    // unzip -t tests every entry; -qq and the redirect keep the output quiet, and only the exit
    // status counts.
    EXPECT_EQ(OutsideCheck("unzip -tqq " + p + " >/dev/null"), 0);
#endif
}

// Each bad input fails ZipEntryNames differently: "" and "PK" are shorter than the 22-byte end
// record, the x's hold no end signature, dropping the last byte or adding junk leaves no end
// record ending the file, and dropping the first byte moves the end record below the directory end
// it records. An archive with no entries gives an empty list, not nullopt.
TEST_F(Zip, EntryNamesOfWhatIsNotAnArchiveAreNothing) {
    std::string good = BuildZipArchive({{"a", "b"}}, DosTime{});
    const std::string bad[] = {
        "", "PK", std::string(100, 'x'), good.substr(0, good.size() - 1), good.substr(1), good + "junk"};
    for (const auto& b : bad) EXPECT_FALSE(ZipEntryNames(b).has_value()) << b.size();
    EXPECT_EQ(ZipEntryNames(BuildZipArchive({}, DosTime{})), std::vector<std::string>{});
}

// The scripts folder becomes part of the entry name; the earlier archive is replaced, and the
// listing shows no temporary file left beside it.
TEST_F(Zip, ComponentStoresTheFileUnderItsFolderAndReplacesTheArchive) {
    test::fs::create_directory(dir_ / "scripts");
    auto file = dir_ / "scripts" / "greshall1.campaign";
    auto archive = dir_ / "greshall1.pk3";
    test::WriteBytes(archive, "earlier archive");
    test::WriteBytes(file, "{\r\n}\r\n");
    ZipArchiveComponent zip;
    zip.ArchivePath(test::Utf8Of(archive));
    zip.AddFile(test::Utf8Of(file));
    auto read = test::ReadZipChecked(ReadBytes(archive));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read["scripts/greshall1.campaign"].data, "{\r\n}\r\n");
    EXPECT_EQ(test::ListNames(dir_), (std::vector<std::string>{"greshall1.pk3", "scripts"}));
}

// Three failures in turn: no path set, a missing folder, a missing file to pack. rfind at 0
// requires the message to begin with the step, then the path. The earlier archive and the folder
// listing must stay unchanged.
TEST_F(Zip, ComponentFailuresNameThePathAndKeepTheEarlierArchive) {
    auto file = dir_ / "x.campaign";
    test::WriteBytes(file, "data");
    ZipArchiveComponent zip;
    EXPECT_THROW(zip.AddFile(test::Utf8Of(file)), ZipFailure) << "no archive path set";

    const std::string missingDir = Dir() + kSeparator + "gone" + kSeparator + "a.pk3";
    zip.ArchivePath(missingDir);
    try {
        zip.AddFile(test::Utf8Of(file));
        ADD_FAILURE() << "no failure";
    } catch (const ZipFailure& f) {
        EXPECT_EQ(std::string(f.what()).rfind("Could not write the package\r\n" + missingDir + "\r\n", 0), 0u)
            << f.what();
    }

    auto archive = dir_ / "a.pk3";
    test::WriteBytes(archive, "earlier archive");
    zip.ArchivePath(test::Utf8Of(archive));
    const std::string missingFile = Dir() + kSeparator + "none.campaign";
    try {
        zip.AddFile(missingFile);
        ADD_FAILURE() << "no failure";
    } catch (const ZipFailure& f) {
        EXPECT_NE(std::string(f.what()).find(missingFile), std::string::npos) << f.what();
    }
    EXPECT_EQ(ReadBytes(archive), "earlier archive");
    EXPECT_EQ(test::ListNames(dir_), (std::vector<std::string>{"a.pk3", "x.campaign"}));
}

}  // namespace
}  // namespace zindle

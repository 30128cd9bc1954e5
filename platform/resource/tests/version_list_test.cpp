// The version list's byte form: a worked example byte for byte, and every kind of bad input
// refused with its place.
#include "platform/resource/version_list.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Goes by the string's size and not by a terminator, so a zero byte inside the text would be kept.
std::vector<std::uint8_t> VlBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

// The tests below patch this list by offset, so its layout must hold: the count at 8, the entry
// from 12, the group's name length at 22, the file length at 29 to 32, the SHA-256 from 45 to 76,
// 77 bytes in all. Numbers are stored low byte first.
std::vector<std::uint8_t> VlExample() {
    return {
        'G',  'V',  'L',  0x02,                               // head, format 2
        0x07, 0x00, 0x00, 0x00,                               // version 7
        0x01, 0x00, 0x00, 0x00,                               // one entry
        0x07, 0x00, 'a',  '/',  'b',  '.',  't',  'x',  't',  // "a/b.txt"
        0x01, 0x04, 0x00, 'B',  'a',  's',  'e',              // groups: "Base"
        0x01,                                                 // load type
        0x03, 0x00, 0x00, 0x00, 0xC2, 0x41, 0x24, 0x35,       // length 3, CRC-32 of "abc"
        0x03, 0x00, 0x00, 0x00, 0xC2, 0x41, 0x24, 0x35,       // the compressed pair
        0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23,
        0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad,
    };
}

// Checks writer and reader separately against the fixed bytes, then chained. A round trip alone
// would also pass if both shared the same mistake.
TEST(VersionListTest, TheWorkedExampleReadsAndWritesByteForByte) {
    VersionList list;
    list.internalResourceVersion = 7;
    // Describe works out lengths and hashes from the content. The load type is not among its
    // arguments, so it is set by hand below.
    VersionListEntry e = VersionList::Describe("a/b.txt", {"Base"}, VlBytes("abc"));
    e.loadType = 1;
    list.entries.push_back(e);
    EXPECT_EQ(list.Write(), VlExample());
    const VersionList back = VersionList::Parse(VlExample());
    EXPECT_EQ(back.internalResourceVersion, 7);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0], e);
    // The hash is held as a signed number, hence the cast. In the file it appears as C2 41 24 35.
    EXPECT_EQ(back.entries[0].hashCode, static_cast<std::int32_t>(0x352441C2u));
    EXPECT_EQ(VersionList::Parse(list.Write()).Write(), VlExample());
}

TEST(VersionListTest, BadListsAreRefusedWithWhatAndWhere) {
    const auto example = VlExample();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Gives a copy with one byte changed, so the cases do not affect each other.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = example;
        b[at] = value;
        return b;
    };
    // Builds a list with a single entry of the given name. An empty list writes just the 12-byte
    // head, so the entry starts at byte 12, the place the messages are expected to give. The
    // length is written as one byte and a zero, which covers names of up to 255 bytes.
    auto named = [&](std::string name) {
        VersionList list;
        VersionListEntry e = VersionList::Describe("x", {}, VlBytes("abc"));
        auto b = list.Write();
        b[8] = 1;  // one entry, written by hand so the writer's own check is not in the way
        b.push_back(static_cast<std::uint8_t>(name.size()));
        b.push_back(0);
        b.insert(b.end(), name.begin(), name.end());
        // These two zeros are the group count and the load type. The sixteen that follow are the
        // two pairs of length and hash, four bytes each.
        b.push_back(0);
        b.push_back(0);
        for (int i = 0; i < 16; ++i)
            b.push_back(0);
        b.insert(b.end(), e.sha256.begin(), e.sha256.end());
        return b;
    };
    // One byte short, so the reader runs out inside the last field, the SHA-256.
    auto cut = example;
    cut.resize(example.size() - 1);
    auto twice = example;
    twice[8] = 2;
    // Appends the example's entry, without the head, a second time. The example is 77 bytes long,
    // so the repeated name starts at byte 77, as the message must say.
    twice.insert(twice.end(), example.begin() + 12, example.end());
    auto trailing = example;
    trailing.push_back(0);
    // Offsets 11 and 32 are the top bytes of the count and the length: 0x7f there makes a count
    // far beyond the data, and 0x80 sets the sign bit. Zero at 22 makes the group's name length 0.
    // The "nul" name is built with an explicit size, since the string would otherwise end at the
    // zero byte.
    const Case cases[] = {
        {"empty", {}, "cut short in the signature at byte 0"},
        {"signature", with(0, 'X'), "no \"GVL\" signature at byte 0"},
        {"format 1", with(3, 1), "format 1 carries no entries at byte 4"},
        {"cut", cut, "cut short in a SHA-256 at byte"},
        {"count", with(11, 0x7f), "entries cannot fit in"},
        {"negative", with(32, 0x80), "a negative length"},
        {"group", with(22, 0), "an empty group name"},
        {"twice", twice, "\"a/b.txt\" listed twice at byte 77"},
        {"trailing", trailing, "1 bytes after the last entry"},
        {"parent", named("../x"), "unsafe name \"../x\" at byte 12"},
        {"inner parent", named("a/../../x"), "unsafe name"},
        {"absolute", named("/etc/x"), "unsafe name"},
        {"empty part", named("a//b"), "unsafe name"},
        {"backslash", named("a\\b"), "unsafe name"},
        {"drive", named("C:x"), "unsafe name"},
        {"dot", named("."), "unsafe name"},
        {"nul", named(std::string("a\0b", 3)), "unsafe name"},
        {"the client's own", named("settings.ini"),
         "\"settings.ini\" at byte 12 is a file of the client's own"},
    };
    for (const Case& c : cases) {
        try {
            VersionList::Parse(c.bytes);
            // Reached only when Parse accepts the bytes. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const VersionListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The client's own files in the read-write folder are never resources, in any letter case; names
// that only resemble them are.
TEST(VersionListTest, TheClientsOwnNamesAreNoResources) {
    for (const char* own :
         {"settings.ini", "playerprefs.db", "playerprefs.db-wal", "resource_version_1_0_0",
          "GafrexVersion.dat", "GafrexReadWrite.dat", "GafrexVersionZip.dat", "GafrexListZip.dat",
          "Settings.INI", "RwDownload/0_to_2/update.zip.flag", "cache/ab/config", "External/x.png",
          "download/bg.jpg", "Music/a.mp3", "LuaPersistent/main.lua", "Replay/1.rep", "logs/a.log", "cache"})
        EXPECT_TRUE(VersionList::ClientOwnName(own)) << own;
    // These come close without matching: a reserved file name or folder below another folder, and
    // first folders that merely begin with a reserved word, such as "cached" and "musics".
    for (const char* resource : {"Assets/settings.ini", "base/cache/x", "cached/x", "GafrexList.dat",
                                 "musics/a.mp3", "ui/windows.json"})
        EXPECT_FALSE(VersionList::ClientOwnName(resource)) << resource;
}

TEST(VersionListTest, TheWriterRefusesWhatTheReaderWould) {
    VersionList list;
    // Describe takes the unsafe name without complaint; the refusal comes from Write.
    list.entries.push_back(VersionList::Describe("../x", {}, std::vector<std::uint8_t>{}));
    EXPECT_THROW(list.Write(), VersionListError);
    EXPECT_TRUE(VersionList::SafeName("Assets/UI/a.png"));
    // The letters themselves are harmless, so this name of 1025 characters is refused for its
    // length alone.
    EXPECT_FALSE(VersionList::SafeName(std::string(1025, 'a')));
}

}  // namespace
}  // namespace engine

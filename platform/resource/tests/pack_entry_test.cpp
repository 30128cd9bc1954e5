// Entries of zip packs made by the real zip tool, read whole or refused with the pack's name.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/settings.h"
#include "platform/resource/resource_list.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

// A pack of one entry made by zip (deflated or stored).
std::string MakePack(const test::ScratchDir& dir, const std::string& contents, bool store) {
    dir.Write("src/Assets/a.txt", contents);
    const std::string command = "cd '" + (dir / "src").string() + "' && zip -q -X " + (store ? "-0 " : "") +
                                "'" + (dir / "p.zip").string() + "' Assets/a.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return test::ScratchDir::Read(dir / "p.zip");
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// The uncompressed size a pack claims for its entry, in its local header and its directory.
std::string ClaimSize(std::string pack, std::uint32_t size) {
    PutU32(pack, 22, size);
    const std::size_t central = pack.find(std::string("PK\x01\x02", 4));
    EXPECT_NE(central, std::string::npos);
    PutU32(pack, central + 24, size);
    return pack;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(PackEntry, ReadsWhatZipWrote) {
    const std::string contents(300000, 'x');
    for (bool store : {false, true}) {
        test::ScratchDir dir;
        MakePack(dir, contents + (store ? "s" : "d"), store);
        const auto bytes = ResourceList::ReadEntry(dir / "p.zip", "Assets/a.txt");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents + (store ? "s" : "d"));
    }
}

// A pack that claims nearly 2 GiB for a 5-byte entry is refused without taking that memory first.
TEST(PackEntry, AnEntryLargerThanItsBytesIsRefusedNamingItsPack) {
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "deflated");
        test::ScratchDir dir;
        dir.Write("p.zip", ClaimSize(MakePack(dir, "hello", store), 0x7ff00000u));
        const long before = PeakKilobytes();
        try {
            ResourceList::ReadEntry(dir / "p.zip", "Assets/a.txt");
            ADD_FAILURE() << "read an entry of 5 bytes claiming 2 GiB";
        } catch (const PackError& e) {
            EXPECT_EQ(e.GetKind(), PackError::Kind::Corrupt);
            const std::string what = e.what();
            EXPECT_NE(what.find("'Assets/a.txt'"), std::string::npos) << what;
            EXPECT_NE(what.find((dir / "p.zip").string()), std::string::npos) << what;
        }
        EXPECT_LT(PeakKilobytes() - before, 256 * 1024) << "kilobytes taken for the claimed size";
    }
}

// An entry is read only when what it inflates to stays under the size and ratio caps, checked
// before any of it is taken; deflate's own best ratio always passes.
TEST(PackEntry, AnEntryThatInflatesBeyondTheCapsIsRefusedBeforeReading) {
    struct Case {
        const char* method;  // zip's -Z
        std::size_t zeros;
        const char* maxBytes;  // nullptr: the default
        const char* refusal;   // nullptr: read whole
    };
    const Case cases[] = {
        {"bzip2", 40u << 20, nullptr, "more than 1100 times (assets.maxEntryRatio)"},
        {"bzip2", 40u << 20, "1000000000", "more than 1100 times (assets.maxEntryRatio)"},
        {"deflate", 3u << 20, nullptr, nullptr},
        {"deflate", 3u << 20, "3145727", "inflates to 3145728 bytes, more than the 3145727 allowed"},
        {"bzip2", 1u << 20, nullptr, nullptr},  // small entries are not held to the ratio
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.zeros));
        test::ScratchDir dir;
        dir.Write("src/Assets/a.txt", std::string(c.zeros, '\0'));
        const std::string command = "cd '" + (dir / "src").string() + "' && zip -q -X -Z " + c.method + " '" +
                                    (dir / "p.zip").string() + "' Assets/a.txt";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::optional<ScopedSetting> cap;
        if (c.maxBytes) cap.emplace("assets.maxEntryBytes", c.maxBytes);
        const long before = PeakKilobytes();
        if (!c.refusal) {
            EXPECT_EQ(ResourceList::ReadEntry(dir / "p.zip", "Assets/a.txt").size(), c.zeros);
            continue;
        }
        try {
            ResourceList::ReadEntry(dir / "p.zip", "Assets/a.txt");
            ADD_FAILURE() << "read past the caps";
        } catch (const PackError& e) {
            EXPECT_EQ(e.GetKind(), PackError::Kind::Corrupt);
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'Assets/a.txt'"), std::string::npos) << e.what();
        }
        EXPECT_LT(PeakKilobytes() - before, 16 * 1024) << "kilobytes taken before refusing";
    }
}

// A folder named as a loose asset is an asset that is not there, not a stream failure.
TEST(PackEntry, AFolderIsNoLooseAsset) {
    test::ScratchDir dir;
    dir.Write("Assets/Sub/a.txt", "a");
    const ResourceList list;
    for (const char* folder : {"Assets", "Assets/Sub", "Assets/Sub/"}) {
        try {
            list.ReadAsset(dir.Path(), folder);
            ADD_FAILURE() << folder;
        } catch (const PackError& e) {
            EXPECT_EQ(e.GetKind(), PackError::Kind::Missing) << folder;
        }
    }
    const auto bytes = list.ReadAsset(dir.Path(), "Assets/Sub/a.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a");
}

}  // namespace
}  // namespace engine

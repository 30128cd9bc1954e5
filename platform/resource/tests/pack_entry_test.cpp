// Entries of zip packs made by the real zip tool, read whole or refused with the pack's name.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <string>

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

}  // namespace
}  // namespace engine

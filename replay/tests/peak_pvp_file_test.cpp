/*
 * Checks where PeakPVPFile puts its files, which names it refuses and how it reports errors. Each
 * test points the application's data path into a scratch folder and inspects the Replays folder
 * beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/serialize/byte_stream.h"
#include "platform/base/application.h"
#include "platform/testing/scratch_dir.h"
#include "replay/peak_pvp_file.h"
#include "replay/replay_exception.h"
#include "replay/replay_file.h"
#include "replay/tests/golden_replay.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so compare with expected content to prove
// it exists.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The data path is shared by the whole process, so TearDown puts the old one back for later tests.
// Only Data is created here; Replays is left to the code under test.
struct PeakFiles : ::testing::Test {
    engine::test::ScratchDir scratch;
    std::string oldData;
    fs::path replays;
    void SetUp() override {
        oldData = engine::Application::DataPath();
        fs::create_directories(scratch / "Data");
        engine::Application::SetDataPath((scratch / "Data").string());
        replays = scratch / "Replays";
    }
    void TearDown() override { engine::Application::SetDataPath(oldData); }
};

TEST_F(PeakFiles, WritesEachFileUnderReplays) {
    PeakPVPFile::WriteBattle("g1", "{\"a\":1,\"long\":\"xxxxxxxx\"}");
    // The second text is shorter, so leftovers of the first would show if the file were not
    // truncated.
    PeakPVPFile::WriteBattle("g1", "{}");
    EXPECT_EQ(Slurp(replays / "g1.json"), "{}");
    EXPECT_TRUE(fs::is_directory(replays / "Temp"));

    const ReplayData d = replay_test::GoldenReplay();
    PeakPVPFile::WriteRep("g1_3", d);
    const std::string rep = Slurp(replays / "g1_3.rep");
    const ReplayData back =
        ReplayFile::Read(std::span(reinterpret_cast<const std::uint8_t*>(rep.data()), rep.size()),
                         ReplayFile::kDefaultMaxBytes);
    // Compares the raw serialized form of both replays, which covers their written content without
    // a field-by-field check.
    EXPECT_EQ(ReplayFile::WriteRaw(back), ReplayFile::WriteRaw(d));

    // "Temp/" and "/Temp/" name one folder; a later dump replaces a longer one.
    PeakPVPFile::WriteRep("Temp/g1_3", d);
    PeakPVPFile::WriteRep("/Temp/g1_4", d);
    EXPECT_TRUE(fs::exists(replays / "Temp" / "g1_3.rep"));
    EXPECT_TRUE(fs::exists(replays / "Temp" / "g1_4.rep"));
    PeakPVPFile::WriteRepTxt("Temp/g1_3", d);
    PeakPVPFile::WriteRepTxt("Temp/g1_3", ReplayData("v3", "", "g1", 3, "", "short"));
    const std::string txt = Slurp(replays / "Temp" / "g1_3.rep.txt");
    EXPECT_EQ(txt, "ReplayData Version=v3[]\nReplayData=short,0,0\nReplayData End\n");

    std::vector<std::uint8_t> bytes = {1, 2, 3};
    Rw::Serialize::MemoryInputStream in{std::span<const std::uint8_t>(bytes)};
    // The name has no "Temp/" prefix, yet the copy lands in Temp with the .rep ending, and the
    // stream is closed afterwards.
    PeakPVPFile::WriteStream("copy", in);
    EXPECT_EQ(Slurp(replays / "Temp" / "copy.rep"), std::string("\x01\x02\x03"));
    EXPECT_TRUE(in.IsClosed());
}

TEST_F(PeakFiles, NamesFromServerIdsAreConfined) {
    // Covers parent steps, separators of both kinds, an empty name, a bare folder, a leading dot,
    // a space and a double dot inside a name.
    for (const char* bad :
         {"../x", "a/b", "", "Temp/", "/etc/passwd", ".hidden", "Temp/../x", "a\\b", "a b", "x..y"}) {
        EXPECT_THROW(PeakPVPFile::WriteBattle(bad, "{}"), ReplayException) << bad;
        EXPECT_THROW(PeakPVPFile::WriteRep(bad, replay_test::GoldenReplay()), ReplayException) << bad;
    }
    // Throwing is not enough: a refused name must leave no regular file anywhere in the scratch
    // folder. Directories are not counted.
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(scratch.Path()))
        if (e.is_regular_file()) ++files;
    EXPECT_EQ(files, 0u);
}

TEST_F(PeakFiles, FileErrorsReachTheCaller) {
    PeakPVPFile::dir();
    fs::create_directories(replays / "taken.json");  // a folder where the file should go
    // A directory cannot be opened as an output file, and that failure has to surface as an
    // exception.
    EXPECT_THROW(PeakPVPFile::WriteBattle("taken", "{}"), ReplayException);
}

}  // namespace

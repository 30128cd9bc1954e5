// The zip pack tool on archives made by zip and Python's zipfile, with unzip as the oracle.

#include "boot/update/rw_zip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/update/tests/zip_tools.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"

namespace {

using Rw::Tool::RwZip;
namespace fs = std::filesystem;

// Runs RwZip's extraction as a coroutine on a host and pumps frames until its completion callback,
// then compares the files on disk, the reported entry list and the progress with what the archive
// holds. Extract is the common path and gathers all callbacks into one Outcome. The limit test
// calls the worker function directly, and the stop test starts the routine itself because it needs
// the handle. Packing and reading an entry list are plain calls that finish before they return.
class RwZipTest : public ::testing::Test {
protected:
    // Adds nothing of its own: coroutines are started on a behaviour, and this is one to start
    // them on.
    struct Host : engine::MonoBehaviour {};
    // An empty error means success. The list holds the names as the archive stores them, and each
    // progress pair is an index with its total.
    struct Outcome {
        bool done = false;
        std::vector<std::string> list;
        std::string error;
        std::vector<std::pair<int, int>> progress;
    };

    void SetUp() override { host = engine::GameObject::Create("host")->AddComponent<Host>(); }

    Outcome Extract(const fs::path& zip, const std::string& into, const std::string& fileList = {},
                    RwZip::NameFunc names = {}, const std::string& password = {}) {
        Outcome o;
        // Shared and const, so the extraction can keep the archive for as long as it works without
        // a copy for each holder.
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ziptest::ReadBytes(zip));
        host->StartCoroutine(RwZip::ExtractData(
            bytes, password, into, fileList,
            [&o](const std::vector<RwZip::FileData>& list, const std::string& error) {
                o.done = true;
                for (const auto& f : list)
                    o.list.push_back(f.entry);
                o.error = error;
            },
            [&o](int index, int total) { o.progress.emplace_back(index, total); }, std::move(names)));
        EXPECT_TRUE(engine::test::RunFramesUntil(player, [&o] { return o.done; }));
        return o;
    }

    engine::test::ScratchDir dir;
    engine::Player player;
    Host* host = nullptr;
};

TEST_F(RwZipTest, FoldersAreCountedAndMadeButOnlyFilesListedAsUnzipListsThem) {
    // Names ending in a slash are written as folder entries of their own, which the progress total
    // and the entry list treat differently.
    ziptest::PythonZip(dir / "p.zip", {{"a/", ""}, {"a/b/", ""}, {"a/b/one.txt", "1"}, {"two.txt", "22"}});
    const Outcome o = Extract(dir / "p.zip", (dir / "out/").string(), (dir / "flist").string());
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.list, (std::vector<std::string>{"a/b/one.txt", "two.txt"}));
    ASSERT_FALSE(o.progress.empty());
    // Two folders and two files make a total of 4, while the list above has only the two files.
    EXPECT_EQ(o.progress.back(), (std::pair<int, int>{4, 4})) << "folders counted too";
    EXPECT_TRUE(fs::is_directory(dir / "out/a/b"));
    EXPECT_EQ(ziptest::ReadText(dir / "out/a/b/one.txt"), "1");
    // "flist" is unzip's listing without its folders.
    const std::string listing = ziptest::Shell("unzip -Z1 '" + (dir / "p.zip").string() + "' | grep -v '/$'");
    EXPECT_EQ(ziptest::ReadText(dir / "flist"), listing);
}

TEST_F(RwZipTest, AMappedNameIsWrittenThereAndListedAsStored) {
    ziptest::Shell(
        "cd '" + dir.Path().string() +
        "' && mkdir -p src && printf gz > src/GafrexVersion.dat && "
        "printf l > src/GafrexList.dat && cd src && zip -q ../z.zip GafrexVersion.dat GafrexList.dat");
    // An empty optional from the mapping means the entry keeps its stored name, as GafrexList.dat
    // does here.
    const Outcome o = Extract(dir / "z.zip", (dir / "rw").string(), {}, [](const std::string& name) {
        return name.starts_with("GafrexVersion") ? std::optional<std::string>("GafrexVersionZip.dat")
                                                 : std::optional<std::string>();
    });
    EXPECT_EQ(o.error, "");
    // The mapping changes only the place on disk. The list still says GafrexVersion.dat, so a
    // caller that looks for the file by its listed name has to apply the same mapping.
    EXPECT_EQ(o.list, (std::vector<std::string>{"GafrexVersion.dat", "GafrexList.dat"}));
    EXPECT_EQ(ziptest::ReadText(dir / "rw/GafrexVersionZip.dat"), "gz");
    EXPECT_FALSE(fs::exists(dir / "rw/GafrexVersion.dat"));
    EXPECT_FALSE(fs::exists(dir / "flist")) << "no entry list asked for";
}

TEST_F(RwZipTest, AnEmptyArchiveCompletesWithAnEmptyListAndAnEmptyEntryList) {
    ziptest::PythonZip(dir / "empty.zip", {});
    // A list from an earlier run is already there, so leaving the file alone or appending to it
    // would show.
    std::ofstream(dir / "flist") << "old\n";
    const Outcome o = Extract(dir / "empty.zip", (dir / "e").string(), (dir / "flist").string());
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.list.empty());
    // Progress is reported even with nothing to extract, as 0 of 0.
    EXPECT_EQ(o.progress.back(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(ziptest::ReadText(dir / "flist"), "") << "rewritten from scratch";
}

TEST_F(RwZipTest, NamesLeavingTheFolderRefuseTheWholeArchive) {
    // A climb, an absolute path, a drive with a backslash, a climb hidden behind a folder, and a
    // drive without any separator.
    for (const std::string bad : {"../x", "/abs", "C:\\x", "a/../../x", "C:x"}) {
        SCOPED_TRACE(bad);
        const fs::path zip = dir / "bad.zip";
        // The good entry comes first, so a check made entry by entry during writing would already
        // have left fine.txt behind.
        ziptest::PythonZip(zip, {{"fine.txt", "ok"}, {bad, "evil"}});
        const Outcome o = Extract(zip, (dir / "t").string());
        EXPECT_NE(o.error, "");
        EXPECT_TRUE(o.list.empty());
        EXPECT_FALSE(fs::exists(dir / "t/fine.txt")) << "nothing written before the refusal";
        // Joined to the target folder "t", both "../x" and "a/../../x" would end up here.
        EXPECT_FALSE(fs::exists(dir / "x"));
    }
}

TEST_F(RwZipTest, ABadCrcOrADamagedArchiveFails) {
    // The last argument turns compression off, so the text lies in the archive as plain bytes and
    // can be found and changed.
    ziptest::PythonZip(dir / "s.zip", {{"f.txt", "the stored text"}}, false);
    std::vector<std::uint8_t> bytes = ziptest::ReadBytes(dir / "s.zip");
    const std::string text = "the stored text";
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(at, bytes.end());
    *at = 'T';
    // One letter differs while the recorded checksum stays the same and the structure is intact,
    // so only the CRC can give the change away.
    std::ofstream(dir / "crc.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Outcome o = Extract(dir / "crc.zip", (dir / "c").string());
    EXPECT_NE(o.error.find("CRC"), std::string::npos) << o.error;
    std::ofstream(dir / "junk.zip") << "not a zip at all";
    o = Extract(dir / "junk.zip", (dir / "j").string(), (dir / "jlist").string());
    EXPECT_NE(o.error, "");
    EXPECT_TRUE(o.list.empty());
    // A failed extraction leaves no entry list that could be taken for that of a complete one.
    EXPECT_FALSE(fs::exists(dir / "jlist"));
}

// An entry may inflate to "maxEntryBytes" and no more; a larger one refuses the archive before
// anything is written.
TEST_F(RwZipTest, AnEntryPastItsLimitRefusesTheArchive) {
    for (const auto& [size, ok] : std::vector<std::pair<std::size_t, bool>>{{4096, true}, {4097, false}}) {
        SCOPED_TRACE(size);
        // The small entry stands before the large one. Its absence after the refusal shows that
        // the sizes were checked before any writing.
        ziptest::PythonZip(dir / "e.zip", {{"small.txt", "s"}, {"big.bin", std::string(size, 'b')}});
        std::vector<RwZip::FileData> list;
        // A folder for each size, or small.txt from the accepted pass would be found in the
        // refused one.
        const fs::path out = dir / ("e" + std::to_string(size));
        // Returns the error text, empty on success. The last argument is the limit for one entry:
        // 4096 bytes pass and 4097 do not.
        const std::string error = RwZip::ExtractThread(ziptest::ReadBytes(dir / "e.zip"), "", out.string(),
                                                       "", list, {}, {}, RwZip::kNoLimit, 4096);
        EXPECT_EQ(error.empty(), ok) << error;
        EXPECT_EQ(fs::exists(out / "small.txt"), ok);
    }
}

// A stopped routine stops its worker and waits for it: nothing of the extraction is still at work
// once the stop returns.
TEST_F(RwZipTest, AStoppedExtractionEndsItsWorkerWithIt) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Enough entries that the worker is still busy when the stop comes.
    for (int i = 0; i < 20000; ++i)
        entries.emplace_back("f/" + std::to_string(i), "x");
    ziptest::PythonZip(dir / "many.zip", entries, false);
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ziptest::ReadBytes(dir / "many.zip"));
    // The worker holds the name mapping: it is let go once the worker is gone.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    bool completed = false;
    const engine::CoroutineHandle handle = host->StartCoroutine(RwZip::ExtractData(
        bytes, "", (dir / "many").string(), "",
        [&completed](const std::vector<RwZip::FileData>&, const std::string&) { completed = true; }, {},
        [held](const std::string&) { return std::optional<std::string>(); }));
    // The copy inside the mapping is now the only owner, so the weak pointer expires exactly when
    // the mapping is destroyed.
    held.reset();
    // A routine that had already ended would make the stop below prove nothing.
    ASSERT_TRUE(handle.IsRunning());
    host->StopCoroutine(handle);
    EXPECT_TRUE(watch.expired()) << "the worker still runs";
    // Stopping is not reported as a completion, so a caller that stops the routine has to do its
    // own clean-up.
    EXPECT_FALSE(completed);
}

TEST_F(RwZipTest, ArchievePassesUnzipAtBothLevelsAndKeepsItsPassword) {
    dir.Write("src/a.txt", std::string(5000, 'a'));
    dir.Write("src/b.bin", "b");
    // Only the files directly in the folder are packed, which is why the listing below has just
    // two names.
    dir.Write("src/sub/skipped.txt", "not entered");
    for (const int level : {0, 9}) {
        const fs::path zip = dir / ("l" + std::to_string(level) + ".zip");
        RwZip::Archieve(zip.string(), (dir / "src").string(), "", level);
        int status = -1;
        const std::string test = ziptest::Shell("unzip -t '" + zip.string() + "'", &status);
        EXPECT_EQ(status, 0) << test;
        EXPECT_EQ(ziptest::Shell("unzip -Z1 '" + zip.string() + "'"), "a.txt\nb.bin\n");
    }
    RwZip::Archieve((dir / "aes.zip").string(), (dir / "src").string(), "pass word", 6);
    // The wrong password writes to its own folder, so nothing it might leave can be mistaken for
    // the result of the right one.
    EXPECT_NE(Extract(dir / "aes.zip", (dir / "wrong").string(), {}, {}, "other").error, "");
    const Outcome o = Extract(dir / "aes.zip", (dir / "right").string(), {}, {}, "pass word");
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(ziptest::ReadText(dir / "right/a.txt"), std::string(5000, 'a'));
}

TEST_F(RwZipTest, GetFileDatasReadsTheEntryListOfAPersistentFolder) {
    engine::Application::SetPersistentDataPath(dir.Path().string());
    dir.Write("res/flist", "a/b.txt\nc.txt\n");
    const auto list = RwZip::GetFileDatas("res");
    // The newline after the last name does not make a third, empty entry.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].entry, "c.txt");
    // A folder without an entry list throws instead of giving an empty list, so callers must be
    // ready for the exception.
    EXPECT_THROW(RwZip::GetFileDatas("none"), std::runtime_error);
}

}  // namespace

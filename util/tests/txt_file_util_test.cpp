// Text files of the game layer, confined to the application's data and persistent folders.
#include "util/txt_file_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets its own scratch tree with the two permitted folders and a third one beside them
// that must stay out of reach.
class TxtFileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "persistent");
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "outside");
        // TxtFileUtil reads both folders from Application on each call, so they have to be set
        // before a test touches a file.
        engine::Application::SetPersistentDataPath((dir / "persistent").string());
        engine::Application::SetDataPath((dir / "data").string());
    }
    // The paths are process-wide state and would otherwise still name this test's scratch folders
    // in later tests.
    void TearDown() override { engine::Application::Reset(); }

    std::string P(const std::string& name) const { return (dir / "persistent" / name).string(); }
    static std::string Read(const std::string& path) { return engine::test::ScratchDir::Read(path); }

    engine::test::ScratchDir dir;
};

TEST_F(TxtFileUtilTest, WriteTextAppendsUnlessReset) {
    const std::string file = P("logs/battle/1.txt");  // folders made as needed
    TxtFileUtil::WriteText(file, "first", false);
    TxtFileUtil::WriteText(file, "第二", false);
    // Two calls without reset leave both texts in one file with nothing between them.
    EXPECT_EQ(Read(file), "first第二");
    TxtFileUtil::WriteText(file, "only", true);
    EXPECT_EQ(Read(file), "only");
    // Deleting a file that is not there is no error, so reset also works for the first write.
    TxtFileUtil::WriteText(P("fresh.txt"), "new", true);  // reset of a missing file
    EXPECT_EQ(Read(P("fresh.txt")), "new");
}

TEST_F(TxtFileUtilTest, WriteTextLineStartsWithALineEndAndAlwaysAppends) {
    TxtFileUtil::WriteTextLine(P("l.txt"), "a", false);
    EXPECT_EQ(Read(P("l.txt")), "\r\na");
    // Passing true here must not empty the file: the first line has to be still there afterwards.
    TxtFileUtil::WriteTextLine(P("l.txt"), "b", true);
    EXPECT_EQ(Read(P("l.txt")), "\r\na\r\nb");
}

TEST_F(TxtFileUtilTest, ReadTextAndLines) {
    // The three bytes of the UTF-8 byte-order mark must not show up in the text.
    dir.Write("persistent/bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(TxtFileUtil::ReadText(P("bom.txt")), "text");
    EXPECT_EQ(TxtFileUtil::ReadText(P("missing.txt")), "");
    dir.Write("persistent/lines.txt", "a\r\nb\nc\rd\r\n\r\nlast");
    // CR LF counts as one line end, so "d\r\n\r\nlast" holds exactly one empty line between "d"
    // and "last".
    EXPECT_THAT(TxtFileUtil::ReadTextAllLines(P("lines.txt")), ElementsAre("a", "b", "c", "d", "", "last"));
    dir.Write("persistent/end.txt", "x\n");
    // A line end at the very end closes the last line and does not open an empty one.
    EXPECT_THAT(TxtFileUtil::ReadTextAllLines(P("end.txt")), ElementsAre("x"));
    // A relative path is taken below the persistent folder.
    EXPECT_THAT(TxtFileUtil::ReadTextAllLines("end.txt"), ElementsAre("x"));

    engine::LogCapture log;
    EXPECT_TRUE(TxtFileUtil::ReadTextAllLines(P("none.txt")).empty());
    EXPECT_TRUE(log.Contains("load error path:" + P("none.txt")));
}

TEST_F(TxtFileUtilTest, TryGetFilesListsTheTreeSkippingMetaGitAndVersionLogs) {
    for (const char* name : {"a/b.txt", "a/b.meta", "x/ver_log.txt", "c.git", "z.txt", "a/deep/y.lua"})
        dir.Write(std::string("data/res/") + name, "1");
    const std::string folder = (dir / "data" / "res").string();
    // The list starts with an entry to show that results are appended and earlier content stays.
    std::vector<std::string> files{"kept"};
    TxtFileUtil::TryGetFiles(folder, files);
    // Of the six files three are filtered out. The rest come sorted by path, "a/b.txt" before
    // "a/deep/y.lua" because 'b' sorts before 'd'.
    EXPECT_THAT(files, ElementsAre("kept", folder + "/a/b.txt", folder + "/a/deep/y.lua", folder + "/z.txt"));
    TxtFileUtil::TryGetFiles(folder + "/missing", files);
    // A missing folder adds nothing and does not throw: one old entry and three found ones remain.
    EXPECT_EQ(files.size(), 4u);
}

TEST_F(TxtFileUtilTest, PathsOutsideTheTwoFoldersAreRefused) {
    dir.Write("outside/secret.txt", "s");
    // The link lies inside the persistent folder but leads out of it, so comparing the path text
    // alone would let it through.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "persistent" / "link");
    const std::string refused[] = {
        "",
        "../outside/secret.txt",
        P("../outside/secret.txt"),
        (dir / "outside" / "secret.txt").string(),
        P("link/secret.txt"),
        "/etc/passwd",
        (dir / "data2").string(),  // a sibling that only starts like the data folder
    };
    for (const std::string& path : refused) {
        // Each path goes through all four operations, as each has to check the path for itself.
        EXPECT_THROW(TxtFileUtil::WriteText(path, "x", false), Rw::ArgumentException) << path;
        EXPECT_THROW(TxtFileUtil::ReadText(path), Rw::ArgumentException) << path;
        EXPECT_THROW(TxtFileUtil::ReadTextAllLines(path), Rw::ArgumentException) << path;
        std::vector<std::string> files;
        EXPECT_THROW(TxtFileUtil::TryGetFiles(path, files), Rw::ArgumentException) << path;
    }
    // None of the refused writes may have reached the file: an append would have left "sx".
    EXPECT_EQ(Read((dir / "outside" / "secret.txt").string()), "s");
    try {
        TxtFileUtil::ReadText("/etc/passwd");
    } catch (const Rw::ArgumentException& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"/etc/passwd\" is outside"));
    }
    // Inside after all: ".." that stays in, and the data folder.
    TxtFileUtil::WriteText(P("sub/../in.txt"), "ok", false);
    // "sub/.." cancels out, so the file lands directly in the persistent folder.
    EXPECT_EQ(Read(P("in.txt")), "ok");
    TxtFileUtil::WriteText((dir / "data" / "d.txt").string(), "ok", false);
    EXPECT_EQ(TxtFileUtil::ReadText((dir / "data" / "d.txt").string()), "ok");
}

TEST_F(TxtFileUtilTest, WriteAndReadErrorsReachTheCaller) {
    std::filesystem::create_directories(dir / "persistent" / "adir");
    dir.Write("persistent/plain.txt", "x");
    EXPECT_THROW(TxtFileUtil::WriteText(P("adir"), "x", false), std::system_error);  // a folder
    // A regular file stands where a folder is needed. Errors from std::filesystem derive from
    // std::system_error, so the same check covers them.
    EXPECT_THROW(TxtFileUtil::WriteText(P("plain.txt/below.txt"), "x", false), std::system_error);
    // Opening a folder for reading can succeed; the error then comes from the read itself and must
    // still reach the caller.
    EXPECT_THROW(TxtFileUtil::ReadText(P("adir")), std::system_error);
}

}  // namespace

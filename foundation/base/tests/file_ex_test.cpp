/*
 * Pins how FileEX writes text files: missing folders are made, an existing file is replaced whole,
 * and a path that climbs out of its folder or names no file is refused. Each test works in its own
 * ScratchDir and reads the result back from disk. A refused path raises Rw::ArgumentException,
 * while trouble in the file system itself comes through as filesystem_error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/base/file_ex.h"
#include "platform/testing/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::test::ScratchDir;
using Rw::Tool::FileEX;

// Lists regular files only, relative to root, so empty folders do not show. Sorted because the
// directory iterator promises no order.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileEX, WriteAllTextCreatesTheFoldersAndReplacesTheFile) {
    ScratchDir dir;
    const std::string file = (dir / "a/b/c/notes.txt").string();
    FileEX::WriteAllText(file, "第一版");
    EXPECT_EQ(ScratchDir::Read(file), "第一版");  // UTF-8 as given, no byte-order mark
    FileEX::WriteAllText(file, "x");
    EXPECT_EQ(ScratchDir::Read(file), "x");
    FileEX::WriteAllText(file, "");
    EXPECT_EQ(ScratchDir::Read(file), "");
    EXPECT_EQ(FilesUnder(dir.Path()), std::vector<std::string>{"a/b/c/notes.txt"});  // no temporary left
}

// The last part of the path is taken as a file name: x/y/file.bin makes x/y and no file.
TEST(FileEX, DirCheckAndCreateMakesTheFolderPartOnly) {
    ScratchDir dir;
    FileEX::DirCheckAndCreate((dir / "x/y/file.bin").string());
    EXPECT_TRUE(fs::is_directory(dir / "x/y"));
    EXPECT_FALSE(fs::exists(dir / "x/y/file.bin"));
    FileEX::DirCheckAndCreate((dir / "x/y/file.bin").string());  // already there: nothing to do
    FileEX::DirCheckAndCreate(dir.Path(), "p/q/r.txt");
    EXPECT_TRUE(fs::is_directory(dir / "p/q"));
}

TEST(FileEX, RefusedPaths) {
    ScratchDir dir;
    struct Case {
        std::string path;
        bool relativeForm;  // given as a name inside the folder
    };
    // A backslash separates parts just as a slash does, and names ending in a slash, "." or ".."
    // are refused because they name no file. The last row passes its length, 3, since a plain
    // literal would stop at the zero byte and become "a".
    const Case cases[] = {
        {"", false},
        {"", true},
        {(dir / "a/../../escape.txt").string(), false},
        {"../escape.txt", true},
        {"a/../../escape.txt", true},
        {"a\\..\\..\\escape.txt", true},
        {"a/b/..", true},
        {"/etc/passwd", true},
        {"\\server\\share.txt", true},
        {"folder/", true},
        {(dir / "folder/").string(), false},
        {"a/.", true},
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.relativeForm ? "inside the folder: \"" : "\"") + c.path + "\"");
        if (c.relativeForm) {
            EXPECT_THROW(FileEX::WriteAllText(dir.Path(), c.path, "x"), Rw::ArgumentException);
            EXPECT_THROW(FileEX::DirCheckAndCreate(dir.Path(), c.path), Rw::ArgumentException);
        } else {
            EXPECT_THROW(FileEX::WriteAllText(c.path, "x"), Rw::ArgumentException);
            EXPECT_THROW(FileEX::DirCheckAndCreate(c.path), Rw::ArgumentException);
        }
    }
    EXPECT_TRUE(FilesUnder(dir.Path()).empty());
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape.txt"));

    // The loop above already demands the throw for this name; here the message is read, which must
    // quote the path and name the '..' part.
    try {
        FileEX::WriteAllText(dir.Path(), "../escape.txt", "x");
    } catch (const Rw::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("\"../escape.txt\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'..'"), std::string::npos) << e.what();
    }
}

TEST(FileEX, AcceptedRelativeNamesStayInside) {
    ScratchDir dir;
    // Two dots inside a name are no climb, and a "." part is simply dropped.
    FileEX::WriteAllText(dir.Path(), "res/./ui/main..lua", "ok");
    EXPECT_EQ(ScratchDir::Read(dir / "res/ui/main..lua"), "ok");
    EXPECT_EQ(FileEX::PathIn(dir.Path(), "a/b.txt"), dir.Path() / "a/b.txt");
}

TEST(FileEX, FileSystemFailuresPropagate) {
    ScratchDir dir;
    // A file stands where a folder is needed, and further down a folder stands where the file
    // should go.
    dir.Write("blocker", "a file where a folder should be");
    EXPECT_THROW(FileEX::WriteAllText((dir / "blocker/inner.txt").string(), "x"), fs::filesystem_error);
    fs::create_directories(dir / "folder.txt");
    EXPECT_THROW(FileEX::WriteAllText((dir / "folder.txt").string(), "x"), fs::filesystem_error);
    // The failed writes leave no temporary file behind either.
    EXPECT_EQ(FilesUnder(dir.Path()), std::vector<std::string>{"blocker"});
}

// Extraction threads write side by side into new folders, and two of them into the same file:
// every file ends up holding one writer's whole text.
TEST(FileEX, ConcurrentWriters) {
    ScratchDir dir;
    constexpr int kThreads = 8;
    constexpr int kFiles = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&dir, t] {
            // Letter and length both identify the writer: thread 2 writes 1002 times 'c', so a
            // mixture of two texts would show.
            const std::string text(1000 + t, static_cast<char>('a' + t));
            for (int f = 0; f < kFiles; ++f) {
                // All threads need the same folders at once, so finding one that another thread
                // has just made must not be an error.
                FileEX::WriteAllText(dir.Path(),
                                     "deep/shared/" + std::to_string(f) + "/own" + std::to_string(t), text);
                FileEX::WriteAllText(dir.Path(), "deep/shared/same.txt", text);
            }
        });
    }
    for (auto& th : threads)
        th.join();

    // 8 * 20 own files and the one shared file make 161.
    EXPECT_EQ(FilesUnder(dir.Path()).size(), static_cast<std::size_t>(kThreads * kFiles + 1));
    for (int t = 0; t < kThreads; ++t)
        for (int f = 0; f < kFiles; ++f)
            EXPECT_EQ(
                ScratchDir::Read(dir / ("deep/shared/" + std::to_string(f) + "/own" + std::to_string(t))),
                std::string(1000 + t, static_cast<char>('a' + t)));
    const std::string same = ScratchDir::Read(dir / "deep/shared/same.txt");
    // Stops the test on a short file, before same[0] is read from what could be an empty string.
    ASSERT_GE(same.size(), 1000u);
    EXPECT_EQ(same, std::string(same.size(), same[0]));
    EXPECT_EQ(same.size(), 1000u + static_cast<std::size_t>(same[0] - 'a'));
}

}  // namespace

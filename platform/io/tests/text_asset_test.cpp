/*
 * Exercises text asset loading against real files: exact bytes, error text, refused paths and the
 * choice of root. Each test gets its own scratch directory and makes the "content" folder in it
 * the content root, so a file written under "content/" can be loaded and one written beside it
 * lies outside. The root and the RW_CONTENT variable belong to the whole process, so both are
 * cleared after each test.
 */
#include "platform/io/text_asset.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

class TextAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.Path() / "content";
        std::filesystem::create_directories(root);
        ContentRoot::SetPath(root);
    }
    void TearDown() override {
        ::unsetenv("RW_CONTENT");
        ContentRoot::Reset();
    }
    test::ScratchDir dir;
    std::filesystem::path root;
};

TEST_F(TextAssetTest, ReadsTheExactBytesUnderTheRoot) {
    static constexpr char kRaw[] = "line 中文\r\n\0\xff end";
    // The explicit length keeps the embedded NUL, where a plain C string would end; the minus one
    // drops the literal's own terminator.
    const std::string bytes(kRaw, sizeof(kRaw) - 1);
    dir.Write("content/config/build_info.json", bytes);
    const TextAsset asset = LoadTextAsset("config/build_info.json");
    EXPECT_EQ(asset.Name(), "build_info");
    EXPECT_EQ(asset.Text(), bytes);
    ASSERT_EQ(asset.Bytes().size(), bytes.size());
    // The four characters " end" follow the 0xff byte, which puts it at size minus 5.
    EXPECT_EQ(asset.Bytes()[bytes.size() - 5], 0xffu);

    dir.Write("content/empty.txt", "");
    EXPECT_TRUE(LoadTextAsset("./empty.txt").Bytes().empty());
}

TEST_F(TextAssetTest, MissingAssetNamesItsPath) {
    // "folder" exists but is not a regular file, so it must fail with the same message as a
    // missing path.
    std::filesystem::create_directories(root / "folder");
    for (const char* path : {"nope.txt", "deep/er/nope.bytes", "folder"}) {
        try {
            LoadTextAsset(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("asset not found: ") + path);
            EXPECT_EQ(e.Path(), path);
        }
    }
}

TEST_F(TextAssetTest, PathsLeavingTheRootAreRefused) {
    // Real files outside the root, so a refusal is all that stands between the caller and them.
    dir.Write("secret.txt", "outside");
    const std::string absolute = (dir.Path() / "secret.txt").string();
    // The length 3 keeps the NUL in "a\0b"; without it the path would be just "a" and fail as not
    // found instead.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("a/../../secret.txt"), std::string("..\\secret.txt"),
          std::string(".."), absolute, std::string(""), std::string("a\0b", 3)}) {
        try {
            LoadTextAsset(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.Path(), path);
            EXPECT_TRUE(std::string_view(e.what()).starts_with("asset path outside the content root: "))
                << path;
        }
    }
    // ".." inside a name is just a name.
    dir.Write("content/v1..2.txt", "ok");
    EXPECT_EQ(LoadTextAsset("v1..2.txt").Text(), "ok");
}

TEST_F(TextAssetTest, DefaultRootIsDemoOrTheEnvironment) {
    ContentRoot::Reset();
    EXPECT_EQ(ContentRoot::Path(), (std::filesystem::current_path() / "demo").lexically_normal());
    ::setenv("RW_CONTENT", root.c_str(), 1);
    // The "demo" path was cached by the read above, so the variable only takes effect after
    // another reset.
    ContentRoot::Reset();
    EXPECT_EQ(ContentRoot::Path(), root);
    dir.Write("content/a.txt", "from env");
    EXPECT_EQ(LoadTextAsset("a.txt").Text(), "from env");
}

}  // namespace
}  // namespace engine

// The asset folder: every load ends exactly once, on the main thread, with the bytes or with a
// failure naming the path; paths stay inside the root.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/main_thread.h"
#include "platform/base/settings.h"
#include "platform/io/asset_folder.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"

namespace {

using engine::AssetFolder;
using engine::AssetLoadResult;
using engine::AssetLoadStatus;

// What the callback of one Load reported. The count starts at 0, so a test can tell a completion
// that has yet to arrive from one that came twice.
struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    AssetLoadResult result;
};

// The callback writes through a reference, so the Outcome must neither move nor die before its
// completion has run.
AssetFolder::Callback Into(Outcome& o) {
    return engine::Unowned([&o](AssetLoadResult r) {
        ++o.calls;
        o.onMainThread = engine::MainThread::IsMainThread();
        o.result = std::move(r);
    });
}

// The parameter is where files are read, so the TEST_P body runs once with reads on the workers
// and once with reads on the calling thread.
class AssetFolderTest : public ::testing::TestWithParam<AssetFolder::ReadOn> {
protected:
    void SetUp() override {
        // Run whatever earlier tests left posted, so it does not arrive in the middle of this one.
        engine::MainThread::Drain();
        // The explicit length 6 keeps the zero bytes; taken as a C string the content would end
        // after its first byte.
        dir.Write("Assets/Art/TableAsset/heroSerialize.bytes", std::string("\x51\x00\x00\x00\x00\x1E", 6));
        dir.Write("Assets/Configs/empty.txt", "");
    }
    engine::test::ScratchDir dir;
};

TEST_P(AssetFolderTest, EachLoadEndsOnceWithTheBytesOrAFailureNamingThePath) {
    AssetFolder folder(dir.Path(), GetParam());
    struct Case {
        const char* path;
        AssetLoadStatus status;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"Assets/Art/TableAsset/heroSerialize.bytes", AssetLoadStatus::Ok, 6},
        {"Assets/Configs/empty.txt", AssetLoadStatus::Ok, 0},
        {"Assets/Art/TableAsset/nothereSerialize.bytes", AssetLoadStatus::NotExist, 0},
        {"Assets/Configs", AssetLoadStatus::NotExist, 0},  // a folder is no asset
        {"Assets/../../outside.txt", AssetLoadStatus::OutsideRoot, 0},
        {"/etc/passwd", AssetLoadStatus::OutsideRoot, 0},
        {"", AssetLoadStatus::OutsideRoot, 0},
    };
    // Sized once and never grown: the callbacks hold references to the elements, which a
    // reallocation would leave dangling.
    std::vector<Outcome> outcomes(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        folder.Load(cases[i].path, Into(outcomes[i]));
    // This holds for ReadOn::Caller too: the file has been read by then, but its completion is
    // only posted.
    for (const Outcome& o : outcomes)
        EXPECT_EQ(o.calls, 0) << "completions wait for the main thread's drain";

    ASSERT_TRUE(engine::test::DrainUntil([&] {
        for (const Outcome& o : outcomes)
            if (o.calls == 0) return false;
        return true;
    }));
    // By now each load has reported at least once. One more drain lets a second completion of the
    // same load show up as a count of 2.
    engine::MainThread::Drain();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        EXPECT_EQ(o.calls, 1) << c.path;
        EXPECT_TRUE(o.onMainThread) << c.path;
        EXPECT_EQ(o.result.path, c.path);
        EXPECT_EQ(o.result.status, c.status) << c.path;
        if (c.status == AssetLoadStatus::Ok) {
            ASSERT_TRUE(o.result.Succeeded()) << c.path;
            EXPECT_EQ(o.result.asset->Bytes().size(), c.bytes);
            EXPECT_TRUE(o.result.error.empty());
        } else {
            EXPECT_FALSE(o.result.Succeeded());
            EXPECT_NE(o.result.error.find(c.path), std::string::npos) << o.result.error;
        }
    }
    // The name is the file name without folders and extension. Indexes 0 and 2 are positions in
    // the table of cases, so reordering the table breaks these two checks.
    EXPECT_EQ(outcomes[0].result.asset->Name(), "heroSerialize");
    EXPECT_EQ(outcomes[2].result.error, "asset not found: Assets/Art/TableAsset/nothereSerialize.bytes");
}

INSTANTIATE_TEST_SUITE_P(Reads, AssetFolderTest,
                         ::testing::Values(AssetFolder::ReadOn::Workers, AssetFolder::ReadOn::Caller),
                         [](const auto& info) {
                             return info.param == AssetFolder::ReadOn::Workers ? "Workers" : "Caller";
                         });

// Files of every size come back byte for byte: empty, one byte, a read block's size and around it,
// and far past it.
TEST(AssetFolder, ReadsEveryByteWhateverTheSize) {
    engine::test::ScratchDir dir;
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 65536u, 200001u}) {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 4096, so a block read twice
        // or put in the wrong place shows. With size 4097, byte 0 is 81 and byte 4096 is 19.
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>((i * 131 + size) % 251);
        const std::string path = "Assets/sized" + std::to_string(size) + ".bytes";
        dir.Write(path, text);
        const AssetLoadResult r = AssetFolder::ReadAt(dir.Path(), path);
        ASSERT_TRUE(r.Succeeded()) << r.error;
        const auto& bytes = r.asset->Bytes();
        // Sizes are compared first because std::equal takes as many characters from the text as
        // the asset has bytes.
        ASSERT_EQ(bytes.size(), size);
        // Both sides are compared as unsigned bytes: where char is signed, a text byte of 200
        // would otherwise be -56 and differ from the asset's 200.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), text.begin(),
                               [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); }));
    }
}

TEST(AssetFolder, TheRootSettingWinsOverTheProgramsDefault) {
    engine::test::ScratchDir a;
    engine::test::ScratchDir b;
    b.Write("Assets/x.txt", "b");
    {
        // The setting lasts until the end of this block. The file exists below b only, so a
        // successful read proves which root was used.
        engine::ScopedSetting root(AssetFolder::kRootSetting, b.Path().string());
        AssetFolder folder(a.Path());
        EXPECT_EQ(folder.Root(), b.Path().lexically_normal());
        EXPECT_TRUE(folder.Read("Assets/x.txt").Succeeded());
    }
    AssetFolder folder(a.Path());
    EXPECT_EQ(folder.Root(), a.Path().lexically_normal());
    EXPECT_EQ(folder.Read("Assets/x.txt").status, AssetLoadStatus::NotExist);
}

TEST(AssetFolder, AnEmptyCallbackIsAllowed) {
    engine::test::ScratchDir dir;
    // The missing file makes the read fail inside Load, and there is no callback to hand that
    // failure to.
    AssetFolder(dir.Path(), AssetFolder::ReadOn::Caller).Load("Assets/none", nullptr);
    EXPECT_EQ(engine::MainThread::Drain(), 0u);
}

}  // namespace

// Levels by name through the asset facade: plain names only, the file read and made ready, and
// every failure reported through the callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/res_cache_policy_mgr.h"
#include "minigames/cutvx_level_loader.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace {

using CutVx::CutVxLevelLoader;

TEST(CutVxLevelLoader, OnlyPlainFileNamesMakeAPath) {
    EXPECT_EQ(CutVxLevelLoader::LevelPath("demo1"), "Assets/Art/Art_CutVx/Data/demo1.json");
    // The refused names cover climbing out of the folder, both kinds of separator, a drive prefix
    // and an absolute path, so a level name cannot choose a file outside the Data folder.
    for (const char* bad : {"", ".", "..", "../Configs/UIPath", "a/b", "a\\\\b", "C:level", "/etc/passwd"})
        EXPECT_EQ(CutVxLevelLoader::LevelPath(bad), "") << bad;
}

// Each test gets its own fixture, and so its own scratch folder holding one readable level and one
// that is refused.
class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        // The rectangle's far edge is 10 + 4 / 2 = 12, and the null circle is dropped, which
        // leaves one clip.
        dir.Write("Assets/Art/Art_CutVx/Data/good.json",
                  R"({"Rectangles": [{"clipType": 1, "_Position": {"x": 0, "y": 0, "z": 10}, "height": 4}],
                      "Circles": [null]})");
        dir.Write("Assets/Art/Art_CutVx/Data/bad.json", R"({"Circles": [{"clipType": 2}]})");
        ResCachePolicyMgr::Instance();
        GameEntry::EnsureUpdateRunner();
        resource =
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
    }
    // The resource component is global, so it is withdrawn before the scratch folder it reads from
    // goes away.
    ~LevelLoaderTest() override { GameEntry::SetResource(nullptr); }

    // Counting the calls tells a callback that never came from one that came twice.
    struct Result {
        int calls = 0;
        std::shared_ptr<CutVx::EraseMapConfig> level;
        std::string error;
    };
    Result Load(std::string_view name) {
        Result r;
        CutVxLevelLoader::Load(name,
                               [&r](std::shared_ptr<CutVx::EraseMapConfig> level, const std::string& error) {
                                   // The lambda writes to r by reference, so it depends on Load's
                                   // local still being alive when it runs.
                                   ++r.calls;
                                   r.level = std::move(level);
                                   r.error = error;
                               });
        // A callback made during the call itself needs no frame; one that waits for the asset gets
        // up to five. If none comes, calls stays 0 and the tests fail on it.
        for (int i = 0; i < 5 && r.calls == 0; ++i)
            player.RunFrame();
        return r;
    }

    // Declared first and so destroyed last, after the player and the resource that use the folder.
    engine::test::ScratchDir dir;
    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
};

TEST_F(LevelLoaderTest, ALevelIsReadAndMadeReady) {
    const auto r = Load("good");
    ASSERT_EQ(r.calls, 1);
    ASSERT_NE(r.level, nullptr) << r.error;
    EXPECT_EQ(r.level->Clips().size(), 1u);
    // The file stores no castle, so 12 can only come from the derived step that the loader runs
    // after reading.
    EXPECT_EQ(r.level->CastlePosition.z, 12.0f);
}

TEST_F(LevelLoaderTest, FailuresReachTheCallbackOnce) {
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"../secret", "level name is not a plain file name: \"../secret\""},
        {"missing", "cannot load Assets/Art/Art_CutVx/Data/missing.json"},
        {"bad", "Assets/Art/Art_CutVx/Data/bad.json: Circles[0].clipType: tag 2 names Erase.ClipSector"},
    };
    // The cases fail at three stages: the name check, the loading of the file and the reading of
    // its records.
    for (const auto& c : cases) {
        const auto r = Load(c.name);
        EXPECT_EQ(r.calls, 1) << c.name;
        EXPECT_EQ(r.level, nullptr) << c.name;
        // A match at position 0 is a prefix test, so the rest of the message may change freely.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

}  // namespace

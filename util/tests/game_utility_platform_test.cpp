/*
 * Runs GameUtility's flags, services, folder scans, random draws and patch hooks inside one test
 * process and compares them with fixed expectations. Much of what is tested reads process-wide
 * state: the application's focus and data path, the installed links, the shared random generator
 * and the hook registry. The tests therefore put that state back after changing it, either in the
 * last lines of a test or in a fixture's TearDown. The folder tests work on a small tree written
 * to the temporary directory, and the random tests start from a fixed seed so that their counts
 * repeat.
 */
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"

namespace fs = std::filesystem;

namespace {

// Each row pairs a function pointer with its expected answer, so one loop covers all the flags.
// EXPECT_EQ lets the loop go on after a mismatch, and the streamed name says which row differed.
TEST(GameUtilityFlags, ThisBuildIsTheAndroidJointOperationBuild) {
    struct Flag {
        const char* name;
        bool (*read)();
        bool expected;
    };
    const Flag flags[] = {
        {"IsAndroid", &GameUtility::IsAndroid, true},
        {"IsWindowsPC", &GameUtility::IsWindowsPC, false},
        {"IsEditor", &GameUtility::IsEditor, false},
        {"IsIOS", &GameUtility::IsIOS, false},
        {"IsMaJia", &GameUtility::IsMaJia, false},
        {"IsSimulation", &GameUtility::IsSimulation, false},
        {"IsRecord", &GameUtility::IsRecord, false},
        {"IsAiClient", &GameUtility::IsAiClient, false},
        {"IsLianYun", &GameUtility::IsLianYun, true},
        {"IsDestroyWindow", &GameUtility::IsDestroyWindow, false},
    };
    for (const auto& f : flags)
        EXPECT_EQ(f.read(), f.expected) << f.name;
}

TEST(GameUtilityFlags, AppFocusIsReadAtTheCall) {
    // Setting false and then true means that an answer remembered from the first call would miss
    // the second expectation. Reset then keeps the changed focus out of later tests.
    engine::Application::SetFocusState(false);
    EXPECT_FALSE(GameUtility::IsAppFocused());
    engine::Application::SetFocusState(true);
    EXPECT_TRUE(GameUtility::IsAppFocused());
    engine::Application::Reset();
}

struct CountingBridge : IHostBridge {
    void KillApp() override { ++kills; }
    int kills = 0;
};
struct CountingUnloader : IAssetUnloader {
    void UnloadUnusedAssets() override { ++unloads; }
    int unloads = 0;
};

// The calls run in three phases: without links, with counting links, and with the links removed
// again. The counts of exactly 1 show that the calls of the first phase were not stored up and
// replayed once the links appeared.
TEST(GameUtilityServices, ExitAndGcGoThroughTheInstalledLinks) {
    GameUtility::ExitGame();  // no bridge: nothing happens
    GameUtility::GC();
    auto bridge = std::make_shared<CountingBridge>();
    auto unloader = std::make_shared<CountingUnloader>();
    GameUtilityLinks::SetHostBridge(bridge);
    GameUtilityLinks::SetAssetUnloader(unloader);
    GameUtility::ExitGame();
    GameUtility::GC();
    EXPECT_EQ(bridge->kills, 1);
    EXPECT_EQ(unloader->unloads, 1);
    // Passing null uninstalls the links. The test still holds its own shared_ptr to the bridge, so
    // the counter can be read afterwards, and it stays at 1 after the second ExitGame without a
    // bridge.
    GameUtilityLinks::SetHostBridge(nullptr);
    GameUtilityLinks::SetAssetUnloader(nullptr);
    GameUtility::ExitGame();
    EXPECT_EQ(bridge->kills, 1);
}

TEST(GameUtilityServices, DebugErrorWritesTheEngineErrorLog) {
    // The capture has to exist before DebugError is called, or the message would be gone by the
    // time it is counted. The text mixes Chinese and ASCII, so the match also covers multi-byte
    // characters.
    engine::LogCapture log;
    GameUtility::DebugError("战斗 load failed");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "战斗 load failed"), 1u);
}

class GameUtilityDataFolder : public ::testing::Test {
protected:
    // Folders are made before files because an ofstream does not create missing parent
    // directories. The tree holds one case for each rule: a .meta twin, a name without a dot, a
    // folder with a dot, and files one and two levels below ui.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("rw_gu_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since an extra file would change
        // the expected name lists. The test's own name is part of the path, so two tests of this
        // fixture do not share a folder.
        fs::remove_all(root);
        fs::create_directories(root / "ui" / "sub" / "deeper");
        fs::create_directories(root / "ui" / "atlas.v2");  // a folder with a dot reads as a file
        for (const char* f : {"ui/a.prefab", "ui/a.prefab.meta", "ui/b.txt", "ui/c.prefab", "ui/noext",
                              "ui/sub/d.prefab", "ui/sub/d.prefab.meta", "ui/sub/deeper/e.prefab"})
            std::ofstream(root / f) << "x";
        engine::Application::SetDataPath(root.string());
    }
    void TearDown() override {
        engine::Application::Reset();
        fs::remove_all(root);
    }
    // Directory iteration has no specified order, so the lists are sorted before they are
    // compared. Taking the vector by value lets a returned temporary be passed straight in.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path root;
};

using Names = std::vector<std::string>;

TEST_F(GameUtilityDataFolder, IsFileExistOnlyForFiles) {
    EXPECT_TRUE(GameUtility::IsFileExist((root / "ui" / "a.prefab").string()));
    EXPECT_FALSE(GameUtility::IsFileExist((root / "ui").string()));
    EXPECT_FALSE(GameUtility::IsFileExist((root / "ui" / "missing.prefab").string()));
    EXPECT_FALSE(GameUtility::IsFileExist(""));
}

TEST_F(GameUtilityDataFolder, ObjectNamesMatchThePatternAndSkipMeta) {
    // The pattern .prefab also occurs in a.prefab.meta, so a single "a" in the result shows that
    // the .meta file was dropped.
    EXPECT_EQ(Sorted(GameUtility::GetObjectNameToArray("ui", ".prefab", false)), (Names{"a", "c"}));
    // An empty pattern lets every dotted name through: atlas.v2 is listed as "atlas" and b.txt as
    // "b", while noext and sub have no dot and do not appear.
    EXPECT_EQ(Sorted(GameUtility::GetObjectNameToArray("ui", "", false)), (Names{"a", "atlas", "b", "c"}));
}

// With the last argument true, sub/d.prefab adds "d", but sub/deeper/e.prefab lies two levels down
// and "e" stays out.
TEST_F(GameUtilityDataFolder, SubFoldersAreScannedOneLevelDeep) {
    // "noext" is a file without a dot: taken for a folder, it yields nothing.
    EXPECT_EQ(Sorted(GameUtility::GetObjectNameToArray("ui", ".prefab", true)), (Names{"a", "c", "d"}));
}

TEST_F(GameUtilityDataFolder, AMissingFolderGivesNothingQuietly) {
    engine::LogCapture log;
    EXPECT_TRUE(GameUtility::GetObjectNameToArray("nothing/here", "", true).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameUtilityDataFolder, FoldersOutsideTheDataFolderAreRefused) {
    // The outside folder really exists and holds a matching file, so an empty result cannot be
    // explained by a folder that is not there.
    fs::create_directories(root.parent_path() / "rw_gu_outside");
    std::ofstream(root.parent_path() / "rw_gu_outside" / "secret.prefab") << "x";
    engine::LogCapture log;
    EXPECT_TRUE(GameUtility::GetObjectNameToArray("../rw_gu_outside", "", false).empty());
    EXPECT_TRUE(GameUtility::GetObjectNameToArray("ui/../../rw_gu_outside", "", false).empty());
    // An absolute path is refused even though this one points inside the data folder; callers have
    // to pass paths relative to it.
    EXPECT_TRUE(GameUtility::GetObjectNameToArray((root / "ui").string(), "", false).empty());
    // One error for each of the three refusals. This is what tells a refused folder from a missing
    // one, which gives an empty list without logging.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // This folder is a sibling of root, so TearDown's removal of root would leave it behind.
    fs::remove_all(root.parent_path() / "rw_gu_outside");
}

class GameUtilityRandom : public ::testing::Test {
protected:
    void SetUp() override {
        // The state must be saved before InitState overwrites it. TearDown hands it back, so the
        // fixed seed does not leak into other users of the shared generator.
        saved = engine::Random::State();
        engine::Random::InitState(20240607);
    }
    void TearDown() override { engine::Random::SetState(saved); }
    engine::RandomState saved;
};

TEST_F(GameUtilityRandom, RandomIntIncludesBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = GameUtility::RandomInt(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(GameUtility::RandomInt(5, 5), 5);
}

// The upper end is inclusive, and at INT_MAX the usual step of adding 1 to get an exclusive end no
// longer fits an int. The INT_MIN to INT_MAX case goes further, as even the width of that range
// exceeds an int.
TEST_F(GameUtilityRandom, RandomIntAtTheTopOfTheInt32Range) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = GameUtility::RandomInt(INT_MAX - 1, INT_MAX);
        ASSERT_GE(v, INT_MAX - 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 2u);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = GameUtility::RandomInt(INT_MIN, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(GameUtilityRandom, DrawsComeFromTheSharedGenerator) {
    const int first = GameUtility::RandomInt(1, 1000);
    const float second = GameUtility::RandomFloat(-2.0f, 2.0f);
    // Reseeding replays the same sequence, so the direct draws must follow in the same order as
    // above. RandomInt(1, 1000) matches Range(1, 1001) because the generator's integer range
    // leaves out its upper end.
    engine::Random::InitState(20240607);
    EXPECT_EQ(first, engine::Random::Range(1, 1001));
    EXPECT_EQ(second, engine::Random::Range(-2.0f, 2.0f));
}

TEST_F(GameUtilityRandom, RandomFloatStaysInItsRange) {
    for (int i = 0; i < 1000; ++i) {
        const float v = GameUtility::RandomFloat(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
}

TEST_F(GameUtilityRandom, RandPicksInProportionToTheRates) {
    const std::int32_t rates[] = {1, 2, 3, 4};
    int counts[4] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const int index = GameUtility::Rand(rates, 10);
        // These checks are ASSERTs because the index is used on counts right after; a value
        // outside 0 to 3 would write past the array. With rates summing to 10, the expected shares
        // are 0.1, 0.2, 0.3 and 0.4, and the tolerance of 0.02 is 400 draws out of 20000.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++counts[index];
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(counts[i] / double(kDraws), rates[i] / 10.0, 0.02) << i;
}

TEST_F(GameUtilityRandom, RandFallsBackToTheFirstIndex) {
    const std::int32_t one[] = {5};
    const std::int32_t zeros[] = {0, 0};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameUtility::Rand(one, 5), 0);     // the draw equal to the sum picks 0 as well
        EXPECT_EQ(GameUtility::Rand(zeros, 10), 0);  // nothing qualifies
        EXPECT_EQ(GameUtility::Rand({}, 10), 0);
    }
    // Draws beyond the rates' sum also land on 0: rates {1, 1} of 4 give index 1 only for a draw of 1.
    const std::int32_t two[] = {1, 1};
    // Rand returns 0 or 1 here, so adding up the results counts the ones. One draw in four gives
    // about 1000 of 4000, and the tolerance allows 120 either way.
    int ones = 0;
    for (int i = 0; i < 4000; ++i)
        ones += GameUtility::Rand(two, 4);
    EXPECT_NEAR(ones / 4000.0, 0.25, 0.03);
}

TEST(GameUtilityPatch, EveryOperationHasItsHook) {
    // The names are lookup keys, so spellings such as SetInternelResourceVersion and getShortName
    // have to stay letter for letter. An operation that loses its hook is named in the failure
    // message.
    auto& registry = Rw::Patch::Registry::Instance();
    for (const char* op : {"IsAndroid",
                           "IsWindowsPC",
                           "IsEditor",
                           "IsIOS",
                           "IsMaJia",
                           "IsSimulation",
                           "IsRecord",
                           "IsAiClient",
                           "IsLianYun",
                           "IsDestroyWindow",
                           "IsAppFocused",
                           "DebugError",
                           "ExitGame",
                           "GC",
                           "IsFileExist",
                           "GetObjectNameToArray",
                           "CompareVersion",
                           "SetPackageBaseResourceVersion",
                           "GetPackageBaseResourceVersion",
                           "SetInternelResourceVersion",
                           "GetInternalResourceVersion",
                           "GetCurrentTimestamp",
                           "CurrentTimestamp",
                           "CountdownTime",
                           "GetPreciseDecimal",
                           "GetFormatMoneyString",
                           "GetFormatMoneyToString",
                           "IsValidFloat",
                           "GetScale",
                           "RandomInt",
                           "RandomFloat",
                           "Rand",
                           "GetStarText",
                           "getShortName",
                           "DelString",
                           "SplitWithString",
                           "GetFilenameFromUrl",
                           "GetSuperLinkText_Full",
                           "GetSuperLinkText",
                           "Base64Encode",
                           "Base64Decode"})
        EXPECT_NE(registry.Find("GameUtility", op), nullptr) << op;
}

TEST(GameUtilityPatch, AHookReplacesTheOperation) {
    auto* slot = Rw::Patch::Registry::Instance().Find("GameUtility", "CompareVersion");
    ASSERT_NE(slot, nullptr);
    // The hook's signature puts a GameUtility pointer before the operation's own parameters.
    // CompareVersion is called without an object, so that pointer arrives as null.
    slot->Set<std::int32_t(GameUtility*, std::string_view, std::string_view, char)>(
        [](GameUtility* self, std::string_view a, std::string_view, char) {
            EXPECT_EQ(self, nullptr);
            return a == "patched" ? 9 : 8;
        });
    EXPECT_EQ(GameUtility::CompareVersion("patched", "x", '.'), 9);
    // The registry is shared by the whole process, so a hook left in place would answer later
    // CompareVersion calls too. After Clear the built-in comparison is back: 1.10 ranks above 1.9
    // because the parts compare as numbers, 10 against 9.
    slot->Clear();
    EXPECT_EQ(GameUtility::CompareVersion("1.10", "1.9", '.'), 1);
}

}  // namespace

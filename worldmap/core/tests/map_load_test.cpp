// The map loads on a recording resource component: the order of each map class's requests, a
// database without bytes, a missing grid, and the first frame's failure report.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/worldmap/module_center.h"
#include "platform/core/player.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"
#include "util/report_links.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/tests/core_fixture.h"
#include "worldmap/core/world_map_links.h"

namespace {

// Loads from a scratch folder and records every asset asked for.
class RecordingResources : public engine::ResourceComponent {
public:
    using ResourceComponent::ResourceComponent;
    // The name is recorded before the real load starts, so a file that turns out to be missing is
    // listed too; the missing-grid test counts on that. It is stored as a string because the view
    // may not outlive the call.
    void LoadAsset(std::string_view assetName, engine::AssetKind kind,
                   const engine::LoadAssetCallbacks& callbacks, std::any userData) override {
        asked.emplace_back(assetName);
        ResourceComponent::LoadAsset(assetName, kind, callbacks, std::move(userData));
    }
    std::vector<std::string> asked;
};

class CountingReporter : public IErrorReporter {
public:
    void ReportError(std::string_view message) override { reports.emplace_back(message); }
    std::vector<std::string> reports;
};

// A fog reader that refuses every vision-area file.
class RefusingVisionReader : public IWorldMapElementsLinks {
public:
    // A null result with a text is a refusal. The text has to come out again in the map's
    // LoadError.
    AreaVisionRead ReadAreaVision(std::span<const std::uint8_t>) override {
        return {nullptr, "vision-area file: not JSON"};
    }
};

class MapLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Row 1 has version 1 and row 3 has version 7. The differing numbers in the second row
        // show whether file names are built from the map id or from the version.
        coretest::SetMapRows({{1, 1, 640, 960}, {3, 7, 640, 960}});
        const auto db = coretest::CoreDatabase();
        dir.Write("Assets/Configs/Map/worldmap_clientdatas_v1.bytes", std::string(db.begin(), db.end()));
        dir.Write("Assets/Configs/Map/worldmap_clientdatas_v7.bytes", std::string(db.begin(), db.end()));
        // The count constructor keeps the zero characters, so this file has a length of 44 and is
        // not taken for one without bytes.
        dir.Write("Assets/Configs/gridInfo.txt", std::string(11 * 4, '\0'));
        dir.Write("Assets/Configs/gridInfo7.txt", std::string(11 * 2, '\0'));
        dir.Write("Assets/Configs/boundaryPointJson.area",
                  R"({"areas": [{"id": 1, "points": [[0, 0], [1, 0], [1, 1]]}]})");
        dir.Write("Assets/Configs/boundaryPointJson_v7.area", R"({"areas": []})");
        dir.Write("Assets/Configs/Map/boundaryPointVisonJson_v1.visionArea", "");
        // No load should ask for this file. With it present, a load that wrongly used map id 3
        // would not fail for want of a file, and the recorded names would show the mistake.
        dir.Write("Assets/Configs/Map/boundaryPointVisonJson_v3.visionArea", "");
        dir.Write("Assets/Configs/Map/boundaryPointVisonJson_v7.visionArea", "");
        resources = std::make_shared<RecordingResources>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resources);
        reporter = std::make_shared<CountingReporter>();
        ReportLinks::SetErrorReporter(reporter);
    }
    // The resource component, the reporter and the map rows are held outside the fixture, so they
    // are taken back here; otherwise the next test would start with them.
    void TearDown() override {
        GameEntry::SetResource(nullptr);
        ReportLinks::SetErrorReporter(nullptr);
        DataManager::Instance().maps = nullptr;
    }

    // A static coroutine, so it needs no fixture object while suspended. The pointers refer to
    // locals of Load, which runs the frames itself. ended is set however the load finishes, while
    // loaded is set only by the callback; that is how a failed load is told from one still
    // running.
    static engine::Coroutine Run(MapBase* map, std::int32_t mapId, bool* loaded, bool* ended) {
        co_await map->InitData(mapId, [loaded] { *loaded = true; });
        *ended = true;
    }
    // Runs the load to its end; whether onLoaded ran.
    bool Load(MapBase& map, std::int32_t mapId) {
        bool loaded = false;
        bool ended = false;
        player.Coroutines().Start(nullptr, Run(&map, mapId, &loaded, &ended));
        // The frame limit turns a load that never finishes into a failed check instead of a hang.
        for (int i = 0; i < 60 && !ended; ++i)
            player.RunFrame();
        EXPECT_TRUE(ended);
        return loaded;
    }

    // Members are destroyed in reverse order, so the folder goes after the player and the
    // resources that read from it.
    engine::test::ScratchDir dir;
    engine::Player player;
    std::shared_ptr<RecordingResources> resources;
    std::shared_ptr<CountingReporter> reporter;
};

TEST_F(MapLoad, TheWorldMapAsksForItsFilesOneAfterAnother) {
    MapWorld map;
    EXPECT_TRUE(Load(map, 1));
    // Comparing the whole list checks the order and also that nothing is asked for twice or in
    // addition.
    EXPECT_EQ(resources->asked, (std::vector<std::string>{
                                    "Assets/Configs/Map/worldmap_clientdatas_v1.bytes",
                                    "Assets/Configs/gridInfo.txt", "Assets/Configs/boundaryPointJson.area",
                                    "Assets/Configs/Map/boundaryPointVisonJson_v1.visionArea"}));
    // The load fills the shared manager, not one owned by the map, so the results are read from
    // the instance.
    MapConfigMgr& mgr = MapConfigMgr::Instance();
    EXPECT_EQ(map.configMgr, &mgr);
    ASSERT_NE(mgr.map_Data, nullptr);
    EXPECT_EQ(mgr.map_Data->slots->Count(), 4u);
    ASSERT_NE(mgr.gridInfoData, nullptr);
    EXPECT_EQ(mgr.gridInfoData->Size.x, 32) << "640 / 20";
    // 960 / 20 = 48 cells, by the same division as the width.
    EXPECT_EQ(mgr.gridInfoData->Size.y, 48);
    EXPECT_EQ(mgr.AreaData->Count(), 1u);
    EXPECT_FALSE(map.LoadError.has_value());
}

TEST_F(MapLoad, AKingMapTakesItsFilesByTheRowsVersion) {
    MapKing map;
    EXPECT_TRUE(Load(map, 3));
    // All four names carry version 7. For version 1 the grid and the boundary file have no suffix,
    // while the database and the vision file are still marked v1.
    EXPECT_EQ(
        resources->asked,
        (std::vector<std::string>{"Assets/Configs/Map/worldmap_clientdatas_v7.bytes",
                                  "Assets/Configs/gridInfo7.txt", "Assets/Configs/boundaryPointJson_v7.area",
                                  "Assets/Configs/Map/boundaryPointVisonJson_v7.visionArea"}));
}

TEST_F(MapLoad, ADatabaseWithoutBytesSkipsOnlyItsRead) {
    dir.Write("Assets/Configs/Map/worldmap_clientdatas_v1.bytes", "");
    // The manager is shared between tests and may still hold an earlier database. Clearing it
    // first makes the null check below mean that this load read nothing.
    MapConfigMgr::Instance().map_Data = nullptr;
    MapWorld map;
    EXPECT_TRUE(Load(map, 1));
    EXPECT_EQ(MapConfigMgr::Instance().map_Data, nullptr);
    EXPECT_EQ(resources->asked.size(), 4u);
}

TEST_F(MapLoad, AMissingGridOrOneWithoutBytesEndsTheLoadReportedAndWithoutOnLoaded) {
    struct Case {
        const char* name;
        bool remove;
        const char* says;
    };
    // The order matters: the first case deletes the grid file, and the second writes it again with
    // no content.
    const Case cases[] = {{"missing", true, "not loaded"}, {"without bytes", false, "no bytes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.remove)
            std::filesystem::remove(dir / "Assets/Configs/gridInfo.txt");
        else
            dir.Write("Assets/Configs/gridInfo.txt", "");
        // Both cases run on one fixture, so the records of the first must not count in the second.
        resources->asked.clear();
        reporter->reports.clear();
        MapWorld map;
        EXPECT_FALSE(Load(map, 1));
        // The two requests are the database and the grid itself.
        EXPECT_EQ(resources->asked.size(), 2u) << "nothing after the grid";
        ASSERT_TRUE(map.LoadError.has_value());
        // The error gives the step, the file and the reason, so a report is enough to tell which
        // of the loads stopped.
        EXPECT_NE(map.LoadError->find(std::string("step 5 (Assets/Configs/gridInfo.txt): ") + c.says),
                  std::string::npos)
            << *map.LoadError;
        EXPECT_EQ(reporter->reports.size(), 1u);
    }
}

TEST_F(MapLoad, AVisionFileTheFogRefusesEndsTheLoadReportedAndWithoutOnLoaded) {
    // The vision file is empty in both loads. Without a fog reader it passes, so the failure of
    // the second load comes from the reader alone.
    MapWorld kept;
    EXPECT_TRUE(Load(kept, 1)) << "no fog to read the file: nothing refused";
    WorldMapLinks::SetElements(std::make_shared<RefusingVisionReader>());
    reporter->reports.clear();
    MapWorld map;
    const bool loaded = Load(map, 1);
    // The links are cleared before the first assertion, because a failing ASSERT returns at once
    // and would leave the refusing reader in place for later tests.
    WorldMapLinks::SetElements(nullptr);
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(map.LoadError.has_value());
    EXPECT_NE(map.LoadError->find("step 7 (Assets/Configs/Map/boundaryPointVisonJson_v1.visionArea): "
                                  "vision-area file: not JSON"),
              std::string::npos)
        << *map.LoadError;
    EXPECT_EQ(reporter->reports.size(), 1u);
}

TEST_F(MapLoad, ABadDatabaseOrAMissingRowEndsTheLoad) {
    // The length has to be given: without it the string would end at its first zero byte and hold
    // one character instead of five.
    dir.Write("Assets/Configs/Map/worldmap_clientdatas_v1.bytes", std::string("\x40\x00\x00\x00\x01", 5));
    MapWorld map;
    EXPECT_FALSE(Load(map, 1));
    ASSERT_TRUE(map.LoadError.has_value());
    EXPECT_NE(map.LoadError->find("table slots at byte 0"), std::string::npos) << *map.LoadError;
    MapConfigMgr& mgr = MapConfigMgr::Instance();
    // After a failed read the lookups answer empty, as they do before a load, and do not fall back
    // on an earlier map.
    EXPECT_TRUE(mgr.GetMapSlotData(1).IsStructNull()) << "a table the failed read never reached";
    EXPECT_TRUE(mgr.GetBlock(12).IsStructNull());
    EXPECT_FALSE(mgr.GetAllRoadPoint().has_value());
    MapWorld none;
    // SetUp lists only rows 1 and 3, so the load of map 5 ends for want of a row.
    EXPECT_FALSE(Load(none, 5));
    ASSERT_TRUE(none.LoadError.has_value());
    EXPECT_NE(none.LoadError->find("no map row 5"), std::string::npos);
}

}  // namespace

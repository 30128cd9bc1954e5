// DataManager's item, city skin, city building, packed-key, formation and wall lookups over
// lists bound in the test.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/arena_high.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/camp_monster.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/item.h"
#include "config/generated/records/item_wm.h"
#include "config/generated/records/map_forceformation.h"
#include "config/generated/records/wall_power.h"
#include "config/generated/records/wildBuilding.h"
#include "config/tests/data_manager_fixture.h"
#include "util/report_links.h"
#include "util/script_chunk_links.h"

namespace {

using dmtest::ListOf;

// The lookup clamps an id against the number of rows instead of simply missing, so after the rows
// are bound all the queries below get a row. Only without rows is the answer null.
TEST(DataManagerItem, ArenaClampsByRowCount) {
    DataManager dm;
    EXPECT_EQ(dm.GetArenaById(3), nullptr) << "no rows";
    // The Ids run from 1 to 10 in list order, so the Id of a returned row is also its position
    // counted from 1.
    auto rows = std::make_shared<DataIndex::RowList<arena_high>>();
    for (int id = 1; id <= 10; ++id) {
        rows->push_back(std::make_unique<arena_high>());
        rows->back()->Id = id;
    }
    dm.arenaData = rows;
    // The two ends differ: 11 is past the end and gives the last row, 0 gives the first, and -1
    // gives the last row as well, not the first.
    for (const auto& [query, id] : {std::pair{11, 10}, {-1, 10}, {0, 1}, {10, 10}, {4, 4}})
        EXPECT_EQ(dm.GetArenaById(query)->Id, id) << query;
}

TEST(DataManagerItem, ItemsByTypeAsDictionaryAndList) {
    DataManager dm;
    auto item_ = [](std::int32_t id, std::int32_t type) {
        return [=](item& r) {
            r.Id = id;
            r.type = type;
        };
    };
    // Type 1 has the items 3 and 1 in this order, so a list sorted by Id would fail the check on
    // its first element.
    dm.itemData = ListOf<item>(item_(3, 1), item_(1, 1), item_(2, 5));
    const auto* byId = dm.GetItemsByType(1);
    const auto* list = dm.GetTypeItem(1);
    ASSERT_NE(byId, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(byId->size(), 2u);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->Id, 3) << "table order";
    EXPECT_EQ(dm.GetItemsByType(9), nullptr);
    EXPECT_EQ(dm.GetTypeItem(9), nullptr);
    EXPECT_EQ(dm.GetItemById(2)->type, 5);

    // The first row leaves its Id unset and has the higher level, 4; the row looked up below has
    // only level 2.
    dm.itemWMsData = ListOf<item_wm>([](item_wm& r) { r.level = 4; },
                                     [](item_wm& r) {
                                         r.Id = 1;
                                         r.level = 2;
                                     });
    // The maximum stays 0 until a lookup goes through the table. Then it covers all rows, so
    // asking for Id 1 gives 4 and not the 2 of that row; code reading the field has to do a lookup
    // first.
    EXPECT_EQ(dm.WMItemMaxLv, 0);
    EXPECT_NE(dm.GetWMItemById(1), nullptr);
    EXPECT_EQ(dm.WMItemMaxLv, 4);
}

// Records the script text and chunk name instead of running anything. The views are copied into
// strings, since they may not stay valid after the call.
struct ChunkRecorder final : IScriptChunkRunner {
    std::vector<std::pair<std::string, std::string>> chunks;
    void DoString(std::string_view text, std::string_view name) override { chunks.emplace_back(text, name); }
};

// Both lists grow by one with each report, so the same index in them belongs to the same report.
// The fourth argument is not recorded.
struct ExceptionRecorder final : IErrorReporter {
    std::vector<std::string> posted;
    std::vector<std::string> kinds;  // "<type>/<subtype>"
    void PostException(std::string_view data, std::string_view type, std::string_view subtype,
                       std::string_view) override {
        posted.emplace_back(data);
        kinds.push_back(std::string(type) + "/" + std::string(subtype));
    }
};

class DataManagerCity : public ::testing::Test {
protected:
    void SetUp() override {
        auto skin = [](std::int32_t id, std::int32_t level, std::vector<std::int32_t> res) {
            return [=](citySkin& r) {
                r.Id = id;
                r.skinId = 3;
                r.buildingId = 100;
                r.level = level;
                r.ResId = res;
            };
        };
        // One skin and building at the levels 1, 5 and 10, with gaps between them for the lookups
        // to bridge. The last row has an empty ResId list, to reach the case of a row without
        // models.
        dm.citySkinData = ListOf<citySkin>(skin(1, 1, {11}), skin(2, 5, {55, 56}), skin(3, 10, {}));
        // Building 100 carries its own model id, 700. Building 200 has modelCome set to 1 instead,
        // and its model is looked up in the city building list.
        dm.buildingsData = ListOf<buildings>(
            [](buildings& r) {
                r.Id = 100;
                r.ResId = 700;
            },
            [](buildings& r) {
                r.Id = 200;
                r.modelCome = 1;
            });
        ReportLinks::SetErrorReporter(reporter);
    }
    // The reporter is shared by the whole process, so it is taken out again; otherwise later tests
    // would still post to this one's recorder.
    void TearDown() override { ReportLinks::SetErrorReporter(nullptr); }

    dmtest::PrintErrors errors;
    std::shared_ptr<ExceptionRecorder> reporter = std::make_shared<ExceptionRecorder>();
    DataManager dm;
};

TEST_F(DataManagerCity, SkinRowsAndModelIds) {
    // The row chosen is the lowest level not below the one asked for: 3 gives the row of level 5,
    // 10 gives level 10 exactly, and 11 is above all rows and misses.
    EXPECT_EQ(dm.GetCitySkin(3, 100, 3)->level, 5);
    EXPECT_EQ(dm.GetCitySkin(3, 100, 10)->level, 10);
    EXPECT_EQ(dm.GetCitySkin(3, 100, 11), nullptr);
    EXPECT_EQ(dm.GetCitySkin(4, 100, 1), nullptr);
    EXPECT_EQ(dm.GetCitySkin(3, 101, 1), nullptr);
    // Each line names the key only as far as the search got: the skin alone if it is unknown, skin
    // and building if the building is, and all three if only the level fails.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "未找到皮肤表中SkinId = 3, BuildingId = 100, level = 11的数据！！！",
                                "未找到皮肤表中SkinId = 4的数据！！！",
                                "未找到皮肤表中SkinId = 3, BuildingId = 101的数据！！！",
                            }));

    // Skins 0 and 1 use the building's own model, 700. Skin 2 has no rows and gives -1. For skin
    // 3, level 4 leads to the row of level 5, whose entry at index 1 is 56.
    EXPECT_EQ(dm.GetCitySkinModelId(0, 100, 1, 0), 700);
    EXPECT_EQ(dm.GetCitySkinModelId(1, 100, 1, 0), 700);
    EXPECT_EQ(dm.GetCitySkinModelId(2, 100, 1, 0), -1);
    EXPECT_EQ(dm.GetCitySkinModelId(3, 100, 4, 1), 56);
    EXPECT_TRUE(reporter->posted.empty());
    // Level 6 leads to the row of level 10, whose list is empty, so the default model is returned
    // and one report is posted.
    EXPECT_EQ(dm.GetCitySkinModelId(3, 100, 6, 0), WorldMapModelStatic::kDefaultModelResId);
    ASSERT_EQ(reporter->posted.size(), 1u);
    EXPECT_EQ(reporter->posted[0], "citySkin cfg.ResId is Null!! cfg.Id = 3");  // an empty list is none
}

TEST_F(DataManagerCity, CityBuildingModelAndItsMiss) {
    errors.lines.clear();
    // Nothing is bound yet, so the lookup misses and answers 0. The reported key is 200 × 10000 +
    // 3 = 2000003.
    EXPECT_EQ(dm.GetBuildingResId(200, 3, 0), 0);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"citybuilding表没key2000003,id_level=200_3的数据"}));
    // Binding the row after the miss is enough for it to be found: the earlier failure is not
    // remembered. The text splits at the bars, so index 1 is 42.
    dm.cityBuildsData = ListOf<cityBuilding>([](cityBuilding& r) {
        r.buildingId = 200;
        r.Level = 3;
        r.ResId = "41|42";
    });
    EXPECT_EQ(dm.GetBuildingResId(200, 3, 1), 42);
}

// The model-id lookups: the entry at the index; a missing row, list or entry is posted as a script
// exception report and answers 2900, one report per failed lookup.
TEST_F(DataManagerCity, ModelIdLookupsPostEachMissAndAnswer2900) {
    WorldMapModelStatic lookups;
    cityBuilding three;
    three.Id = 77;
    three.ResId = "41|42|43";
    EXPECT_EQ(lookups.GetCityBuildingModelResId(&three, 1), 42);
    EXPECT_TRUE(reporter->posted.empty());
    // Indexes start at 0, so with three entries the index 3 is the first one out of range.
    EXPECT_EQ(lookups.GetCityBuildingModelResId(&three, 3), 2900);
    cityBuilding gap;
    gap.Id = 78;
    gap.ResId = "41|x|43";  // the piece that is no number is left out
    // With the x dropped the list is 41, 43. The later entries move up, so index 1 is 43 and not a
    // gap.
    EXPECT_EQ(lookups.GetCityBuildingModelResId(&gap, 1), 43);
    cityBuilding none;
    none.Id = 79;
    // An empty text is reported as a missing list, not as an index out of range.
    EXPECT_EQ(lookups.GetCityBuildingModelResId(&none, 0), 2900);
    citySkin noList;
    noList.Id = 5;
    EXPECT_EQ(lookups.GetCitySkinModelResId(&noList, 0), 2900);
    wildBuilding noWildList;
    noWildList.Id = 6;
    EXPECT_EQ(lookups.GetWildBuildingModelResId(&noWildList, 0), 2900);
    citySkin two;
    two.Id = 8;
    two.ResId = {51, 52};
    EXPECT_EQ(lookups.GetCitySkinModelResId(&two, 1), 52);
    EXPECT_EQ(lookups.GetCitySkinModelResId(&two, -1), 2900);
    EXPECT_EQ(lookups.GetWildBuildingModelResId(nullptr, 0), 2900);
    // Six failed lookups and six reports, in call order; the successful ones add none. A null row
    // has no Id to show, so its message names the method instead.
    EXPECT_EQ(reporter->posted, (std::vector<std::string>{
                                    "cityBuilding resIdx = 3, ResId.Lenght = 3 越界了!! cfg.Id = 77",
                                    "cityBuilding cfg.ResId is Null!! cfg.Id = 79",
                                    "citySkin cfg.ResId is Null!! cfg.Id = 5",
                                    "wildBuilding cfg.ResId is Null!! cfg.Id = 6",
                                    "citySkin resIdx = -1, ResId.Lenght = 2 越界了!! cfg.Id = 8",
                                    "DataManager.GetWildBuildingModelResId() wildBuilding is Null!!",
                                }));
    for (const std::string& kind : reporter->kinds)
        EXPECT_EQ(kind, "exception/luaexception");
}

TEST(DataManagerCityKeys, PackedKeysThatWouldMergeRowsKeepBoth) {
    dmtest::PrintErrors errors;
    DataManager dm;
    // 1 × 10000 + 10000 and 2 × 10000 + 0 pack to the same number.
    dm.cityBuildsData = ListOf<cityBuilding>(
        [](cityBuilding& r) {
            r.Id = 1;
            r.buildingId = 1;
            r.Level = 10000;
        },
        [](cityBuilding& r) {
            r.Id = 2;
            r.buildingId = 2;
            r.Level = 0;
        });
    // The merged number is 20000 for both rows. Each lookup must still return the row whose real
    // building and level match, whichever was stored first.
    EXPECT_EQ(dm.GetCityBuild(1, 10000)->Id, 1);
    EXPECT_EQ(dm.GetCityBuild(2, 0)->Id, 2);
    // type 1 subtype 100 and type 2 subtype 0 pack alike.
    dm.campMonstersData = ListOf<camp_monster>(
        [](camp_monster& r) {
            r.Id = 1;
            r.type = 1;
            r.subtype = 100;
        },
        [](camp_monster& r) {
            r.Id = 2;
            r.type = 2;
        });
    // The rows leave their other key fields unset, which is why the first and last arguments are 0
    // here.
    EXPECT_EQ(dm.GetCampMonster(0, 1, 100, 0)->Id, 1);
    EXPECT_EQ(dm.GetCampMonster(0, 2, 0, 0)->Id, 2);
    EXPECT_EQ(dm.GetCampMonster(2, 1, 3, 15), nullptr);
}

TEST(DataManagerCityKeys, FormationsWallsAndTheMapEffectMiss) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto chunks = std::make_shared<ChunkRecorder>();
    // The runner is process-wide too, and is cleared below once the one expected chunk has been
    // checked.
    ScriptChunkLinks::SetRunner(chunks);
    // No list is bound yet, so this is the one case here that returns null; with rows bound,
    // numbers outside all ranges still get a row.
    EXPECT_EQ(dm.GetMapForceformation(5), nullptr);
    EXPECT_EQ(errors.Count("map_forceformation表没有soldiernumber=5的数据"), 1u);
    auto range = [](std::int32_t id, std::int32_t lo, std::int32_t hi) {
        return [=](map_forceformation& r) {
            r.Id = id;
            r.minsoldiernumber = lo;
            r.maxsoldiernumber = hi;
        };
    };
    dm.map_Forceformations = ListOf<map_forceformation>(range(1, 1, 10), range(2, 11, 20));
    // The upper bound belongs to its range, so 10 is still in row 1. Both 25, above all ranges,
    // and 0, below them, fall back to the last row.
    EXPECT_EQ(dm.GetMapForceformation(10)->Id, 1);
    EXPECT_EQ(dm.GetMapForceformation(25)->Id, 2);
    EXPECT_EQ(dm.GetMapForceformation(0)->Id, 2);

    // A miss here does two things: it runs a small script chunk through the runner and prints the
    // error line counted below.
    EXPECT_EQ(dm.GetMapEffect(7), nullptr);
    ASSERT_EQ(chunks->chunks.size(), 1u);
    EXPECT_EQ(chunks->chunks[0], (std::pair<std::string, std::string>{"print('________wocao')", "chunk"}));
    ScriptChunkLinks::SetRunner(nullptr);
    EXPECT_EQ(errors.Count("map_effect表没有id=7的数据"), 1u);

    auto wall = [](std::int32_t id) {
        return [=](wall_power& r) {
            r.Id = id;
            r.wallType = 1;
            r.heroId = 2;
            r.level = 3;
        };
    };
    // Both rows have the same wall type, hero and level, and the later one is kept.
    dm.cityBattleIndexsData = ListOf<wall_power>(wall(1), wall(2));
    EXPECT_EQ(dm.GetCityHpByID(1, 2, 3)->Id, 2);
    EXPECT_EQ(dm.GetCityHpByID(1, 2, 4), nullptr);
    // The line shows only the 2 of the failed lookup, not the level 4 that caused the miss.
    EXPECT_EQ(errors.Count("city_battleindex表没有id_level=2的数据"), 1u);
}

}  // namespace

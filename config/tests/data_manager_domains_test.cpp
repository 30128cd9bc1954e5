// DataManager's item, city, building, meta, skill, export and battle-mode lookups over lists
// bound in the test.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/all_records.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/base/format_exception.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"
#include "util/report_links.h"
#include "util/script_chunk_links.h"

namespace {

using dmtest::ListOf;

// Ids outside the table still get a row: 11 and -1 both answer with the last row, 10, while 0
// answers with row 1. The two sides of the range are therefore not treated alike, and a change to
// the clamp must keep that split.
TEST(DataManagerItem, ArenaClampsByRowCount) {
    DataManager dm;
    EXPECT_EQ(dm.GetArenaById(3), nullptr) << "no rows";
    auto rows = std::make_shared<DataIndex::RowList<arena_high>>();
    for (int id = 1; id <= 10; ++id) {
        rows->push_back(std::make_unique<arena_high>());
        // Ids run from 1 to 10 in row order, so the last row's Id equals the row count and the
        // expected id names the clamp target directly.
        rows->back()->Id = id;
    }
    dm.arenaData = rows;
    // Only the first element spells std::pair; the later braces take the element type deduced from
    // it.
    for (const auto& [query, id] : {std::pair{11, 10}, {-1, 10}, {0, 1}, {10, 10}, {4, 4}})
        EXPECT_EQ(dm.GetArenaById(query)->Id, id) << query;
}

// The same rows are read through two shapes, a dictionary by id and a list. A type without rows
// answers null in both, not an empty container, so callers have to test the pointer first.
TEST(DataManagerItem, ItemsByTypeAsDictionaryAndList) {
    DataManager dm;
    auto item_ = [](std::int32_t id, std::int32_t type) {
        return [=](item& r) {
            r.Id = id;
            r.type = type;
        };
    };
    // Id 3 stands before id 1 on purpose: a list sorted by id would start with 1, and the check on
    // the first element below would fail.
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

    // The row with the highest level keeps its default Id and is not the row looked up, so the
    // maximum has to come from a pass over the whole list.
    dm.itemWMsData = ListOf<item_wm>([](item_wm& r) { r.level = 4; },
                                     [](item_wm& r) {
                                         r.Id = 1;
                                         r.level = 2;
                                     });
    // WMItemMaxLv is a side effect of the item lookup. It reads 0 with the list already bound and
    // becomes 4 only once GetWMItemById has run.
    EXPECT_EQ(dm.WMItemMaxLv, 0);
    EXPECT_NE(dm.GetWMItemById(1), nullptr);
    EXPECT_EQ(dm.WMItemMaxLv, 4);
}

// Keeps its own copies of the text and the name, since the string views passed in need not outlive
// the call.
struct ChunkRecorder final : IScriptChunkRunner {
    std::vector<std::pair<std::string, std::string>> chunks;
    void DoString(std::string_view text, std::string_view name) override { chunks.emplace_back(text, name); }
};

// Records only the first argument of each post; the other three are dropped because the tests
// compare the data text alone.
struct ExceptionRecorder final : IErrorReporter {
    std::vector<std::string> posted;
    void PostException(std::string_view data, std::string_view, std::string_view, std::string_view) override {
        posted.emplace_back(data);
    }
};

// Holds three level rows for skin 3 on building 100, plus two buildings that get their model ids
// in different ways. Print errors and posted exceptions are recorded separately, so a test can
// tell which channel a miss used.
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
        // The gaps between levels 1, 5 and 10 let a query land between rows. The last row has no
        // model ids, so any index into it is out of range.
        dm.citySkinData = ListOf<citySkin>(skin(1, 1, {11}), skin(2, 5, {55, 56}), skin(3, 10, {}));
        // Building 100 carries its model id, 700, in its own row. Building 200 has none and sets
        // modelCome to 1; its model id is expected from the cityBuilding rows, by level.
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
    // The reporter link is static and outlives the fixture, so it is cleared to keep later tests
    // from posting into this recorder.
    void TearDown() override { ReportLinks::SetErrorReporter(nullptr); }

    dmtest::PrintErrors errors;
    std::shared_ptr<ExceptionRecorder> reporter = std::make_shared<ExceptionRecorder>();
    DataManager dm;
};

// A level picks the first row whose level is at least the one asked for: 3 passes over row 1 and
// takes row 5, 10 takes row 10, and 11 lies beyond the last row and answers null.
TEST_F(DataManagerCity, SkinRowsAndModelIds) {
    EXPECT_EQ(dm.GetCitySkin(3, 100, 3)->level, 5);
    EXPECT_EQ(dm.GetCitySkin(3, 100, 10)->level, 10);
    EXPECT_EQ(dm.GetCitySkin(3, 100, 11), nullptr);
    EXPECT_EQ(dm.GetCitySkin(4, 100, 1), nullptr);
    EXPECT_EQ(dm.GetCitySkin(3, 101, 1), nullptr);
    // The text depends on which part of the key missed first: the level, the whole skin, or the
    // building within the skin. The comparison is exact, so it also shows that the two hits
    // reported nothing.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "未找到皮肤表中SkinId = 3, BuildingId = 100, level = 11的数据！！！",
                                "未找到皮肤表中SkinId = 4的数据！！！",
                                "未找到皮肤表中SkinId = 3, BuildingId = 101的数据！！！",
                            }));

    // Skins 0 and 1 have no citySkin rows here and give the building's own ResId, 700. Skin 2 has
    // none either but gives -1, so the fallback belongs to the low skin ids and not to a missing
    // row.
    EXPECT_EQ(dm.GetCitySkinModelId(0, 100, 1, 0), 700);
    EXPECT_EQ(dm.GetCitySkinModelId(1, 100, 1, 0), 700);
    EXPECT_EQ(dm.GetCitySkinModelId(2, 100, 1, 0), -1);
    // Level 4 resolves to the level 5 row, whose ids are 55 and 56; index 1 picks 56.
    EXPECT_EQ(dm.GetCitySkinModelId(3, 100, 4, 1), 56);
    EXPECT_TRUE(reporter->posted.empty());
    // Level 6 resolves to the level 10 row, whose id list is empty. Index 0 is already past its
    // end, so the default model is returned and one exception is posted.
    EXPECT_EQ(dm.GetCitySkinModelId(3, 100, 6, 0), WorldMapModelStatic::kDefaultModelResId);
    ASSERT_EQ(reporter->posted.size(), 1u);
    EXPECT_EQ(reporter->posted[0], "citySkin resIdx = 0, ResId.Lenght = 0 越界了!! cfg.Id = 3");
}

TEST_F(DataManagerCity, CityBuildingModelAndItsMiss) {
    errors.lines.clear();
    EXPECT_EQ(dm.GetBuildingResId(200, 3, 0), 0);
    // The reported key is 200 × 10000 + 3 = 2000003, building id and level packed together.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"citybuilding表没key2000003,id_level=200_3的数据"}));
    // The list is bound after a lookup has already missed, so that miss must not freeze an empty
    // index.
    dm.cityBuildsData = ListOf<cityBuilding>([](cityBuilding& r) {
        r.buildingId = 200;
        r.Level = 3;
        r.ResId = "41|42";
    });
    // ResId is text with ids separated by a bar; index 1 of "41|42" is 42.
    EXPECT_EQ(dm.GetBuildingResId(200, 3, 1), 42);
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
    // Both rows pack to 20000, so a map keyed on the packed number alone would lose one of them.
    // Each query has to come back with the row whose real building and level match.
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
    EXPECT_EQ(dm.GetCampMonster(0, 1, 100, 0)->Id, 1);
    EXPECT_EQ(dm.GetCampMonster(0, 2, 0, 0)->Id, 2);
    EXPECT_EQ(dm.GetCampMonster(2, 1, 3, 15), nullptr);
}

// Three lookups with different rules for a miss: a formation falls back to a row once the list has
// rows, a map effect also runs a script chunk, and a wall row is simply null with a report.
TEST(DataManagerCityKeys, FormationsWallsAndTheMapEffectMiss) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto chunks = std::make_shared<ChunkRecorder>();
    // The runner is a static link shared by the whole process, which is why it is set back to null
    // once the chunk has been checked.
    ScriptChunkLinks::SetRunner(chunks);
    EXPECT_EQ(dm.GetMapForceformation(5), nullptr);
    EXPECT_EQ(errors.Count("map_forceformation表没有soldiernumber=5的数据"), 1u);
    auto range = [](std::int32_t id, std::int32_t lo, std::int32_t hi) {
        return [=](map_forceformation& r) {
            r.Id = id;
            r.minsoldiernumber = lo;
            r.maxsoldiernumber = hi;
        };
    };
    // Ranges include both ends, so 10 still belongs to row 1. A number outside every range takes
    // the last row, on the low side too: 25 and 0 both give row 2.
    dm.map_Forceformations = ListOf<map_forceformation>(range(1, 1, 10), range(2, 11, 20));
    EXPECT_EQ(dm.GetMapForceformation(10)->Id, 1);
    EXPECT_EQ(dm.GetMapForceformation(25)->Id, 2);
    EXPECT_EQ(dm.GetMapForceformation(0)->Id, 2);

    // A missing effect does two things: it hands one chunk to the runner and prints one error.
    // Both are checked, because either could be lost without changing the null result.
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
    // Both rows share wall type, hero and level, and the later one answers. A lookup that kept the
    // first row would return Id 1.
    dm.cityBattleIndexsData = ListOf<wall_power>(wall(1), wall(2));
    EXPECT_EQ(dm.GetCityHpByID(1, 2, 3)->Id, 2);
    EXPECT_EQ(dm.GetCityHpByID(1, 2, 4), nullptr);
    EXPECT_EQ(errors.Count("city_battleindex表没有id_level=2的数据"), 1u);
}

TEST(DataManagerMeta, CityLevelsTextsAndSettings) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.cityLevels = ListOf<cityLevel>([](cityLevel& r) {
        r.Id = 9;
        r.type = 2;
        r.level = 4;
    });
    // The row has type 2, yet the query with 7 finds it; in this test the level alone decides
    // between the hit at 4 and the miss at 5.
    EXPECT_EQ(dm.GetCityLvById(7, 4)->Id, 9);
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(dm.GetCityLvById(7, 5), nullptr);
    EXPECT_EQ(errors.Count("no find cityLevel cfg by type and lv : 7,5"), 1u);

    // Two rows share Id 1 and the first text wins. The lookup is repeated so that the second
    // answer is held to the same rule.
    dm.languages = ListOf<languageTable>(
        [](languageTable& r) {
            r.Id = 1;
            r.Desc = "一";
        },
        [](languageTable& r) {
            r.Id = 1;
            r.Desc = "again";
        });
    EXPECT_EQ(dm.GetLanguageByID(1), "一");
    EXPECT_EQ(dm.GetLanguageByID(1), "一");
    // A missing text never comes back empty here: the id is put after "n_", giving "n_5", and the
    // miss is reported.
    EXPECT_EQ(dm.GetLanguageByID(5), "n_5");
    EXPECT_EQ(errors.Count("languageTable表没有指定的数据 ID=5"), 1u);

    dm.map_nameinfoList = ListOf<map_nameinfo>([](map_nameinfo& r) {
        r.mapId = 1;
        r.legionIndex = 2;
        r.langId = 77;
    });
    // No row for the map and legion gives an empty string. When the row exists but its langId has
    // no text, the language fallback shows through as "n_77".
    EXPECT_EQ(dm.GetMapPlayName(1, 3, 0, 0), "");
    EXPECT_EQ(dm.GetMapPlayName(1, 2, 0, 0), "n_77");

    // Here the later of two rows with one name wins, the reverse of the language table above. A
    // helper shared by both would have to keep the two rules apart.
    dm.keyValueData = ListOf<key_value>(
        [](key_value& r) {
            r.name = "a";
            r.values = "first";
        },
        [](key_value& r) {
            r.name = "a";
            r.values = "later";
        });
    errors.lines.clear();
    EXPECT_EQ(dm.GetValueByKey("a"), "later");
    EXPECT_EQ(dm.GetValueByKey("b"), "");
    // An unknown key answers with an empty string and no report, so a caller can't tell it from a
    // key whose value is empty.
    EXPECT_TRUE(errors.lines.empty());
}

TEST(DataManagerMeta, AuctionsPowerTitlesVillagesAndWalls) {
    dmtest::PrintErrors errors;
    DataManager dm;
    auto auction = [](std::int32_t id, std::int32_t lo, std::int32_t hi) {
        return [=](auction_house& r) {
            r.Id = id;
            r.type = 1;
            r.min = lo;
            r.max = hi;
        };
    };
    // A max of -1 leaves the range open at the top, so a price of 1 << 30 still lands in row 2.
    // Closed ranges include both ends, and 25 falls in the gap between the rows.
    dm.auctionList = ListOf<auction_house>(auction(1, 10, 20), auction(2, 30, -1));
    EXPECT_EQ(dm.GetAuctionByPrice(1, 10)->Id, 1);
    EXPECT_EQ(dm.GetAuctionByPrice(1, 20)->Id, 1);
    EXPECT_EQ(dm.GetAuctionByPrice(1, 25), nullptr);
    EXPECT_EQ(dm.GetAuctionByPrice(1, 1 << 30)->Id, 2);
    EXPECT_EQ(dm.GetAuctionByPrice(2, 10), nullptr);

    auto title = [](std::int32_t id, std::int32_t max, float size, const char* colour) {
        return [=](power_title_show& r) {
            r.Id = id;
            r.powerMax = max;
            r.titleShow = size;
            r.bgColor = colour;
        };
    };
    // The row chosen is the first whose powerMax is strictly above the power. 99 takes row 1, but
    // 100 already moves on to row 2, whose colour text can't be parsed.
    dm.power_title_showList =
        ListOf<power_title_show>(title(1, 100, 2.0f, "#F00"), title(2, 200, 3.0f, "nope"));
    float size = 0;
    engine::Color colour{};
    dm.GePowerTitleShow(99, size, colour);
    EXPECT_EQ(size, 2.0f);
    EXPECT_EQ(colour.g, 0.0f);
    dm.GePowerTitleShow(100, size, colour);
    EXPECT_EQ(size, 3.0f);
    EXPECT_EQ(colour.g, 1.0f) << "a bad colour is white";
    // 5000 is past the last powerMax. The size must be written back to 1, not left at the 3 from
    // the previous call, since the same variable is passed each time.
    dm.GePowerTitleShow(5000, size, colour);
    EXPECT_EQ(size, 1.0f);

    dm.map_Villages = ListOf<map_village>([](map_village& r) {
        r.Id = 1;
        r.cx = 1.5f;
        r.cy = 2.0f;
    });
    // The last argument counts from 0 while row ids count from 1, so 0 reads row 1 and the 4 below
    // reports id 5. x is 2 + 1.5 = 3.5, and z is 2 - (-3) = 5, with the second coordinate's sign
    // turned.
    const auto pos = dm.GetVillagPos(2, -3, 0);
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->x, 3.5f);
    EXPECT_EQ(pos->z, 5.0f);
    EXPECT_FALSE(dm.GetVillagPos(0, 0, 4).has_value());
    EXPECT_EQ(errors.Count("map_village表没有id=5的数据"), 1u);

    dm.wall_weapon_upgrades = ListOf<wall_weapon_upgrade>([](wall_weapon_upgrade& r) {
        r.type = 1;
        r.level = 1;
    });
    EXPECT_NE(dm.GetWallWeaponInfoByTypeLevel(1, 1), nullptr);
    EXPECT_EQ(dm.GetWallWeaponInfoByTypeLevel(1, 2), nullptr);
    EXPECT_EQ(dm.GetWallWeaponInfoByTypeLevel(3, 1), nullptr);
    // Only the unknown type 3 produces this text; a known type with an unknown level, as in (1,
    // 2), is also null.
    EXPECT_EQ(errors.Count("没有类型3的数据"), 1u);
    EXPECT_EQ(dm.GetMaxLevel(1), 1);
}

// Whether a miss is reported depends on the table and on whether its list is bound, and repeated
// ids have a report of their own.
TEST(DataManagerProbe, MissShapesAndGuardedRepeats) {
    dmtest::PrintErrors errors;
    DataManager dm;
    EXPECT_EQ(dm.GetPointById(1), nullptr);
    EXPECT_TRUE(errors.lines.empty()) << "an absent point list answers null without a report";
    dm.eras = ListOf<era>([](era& r) { r.id = 1; });
    dm.pointData = ListOf<point>([](point& r) { r.Id = 1; });
    EXPECT_NE(dm.GetEra(1), nullptr);
    EXPECT_EQ(dm.GetEra(3), nullptr);
    EXPECT_EQ(dm.GetPointById(4), nullptr);
    EXPECT_EQ(dm.GetHomePageTaskById(4), nullptr);
    // The home page task lookup also missed, but its list was never bound and it adds no line. The
    // exact comparison would catch one.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"era表没有id=3的数据", "point表没有指定的数据 id=4"}));

    errors.lines.clear();
    dm.monsterTowerData =
        ListOf<monster_tower>([](monster_tower& r) { r.Id = 2; }, [](monster_tower& r) { r.Id = 2; });
    // Both rows have Id 2, so only their addresses can show that the first was kept.
    EXPECT_EQ(dm.GetMonsterTowerById(2), (*dm.monsterTowerData)[0].get());
    EXPECT_EQ(errors.Count("monster表存在重复id id= 2"), 1u);

    dm.Exclusive_Equipments = ListOf<exclusive_equipment>([](exclusive_equipment& r) {
        r.hero = 4;
        r.equipmentId = 40;
    });
    // One row is reached through two keys, hero 4 and equipment 40. Passing the hero id to the
    // equipment lookup must miss.
    EXPECT_EQ(dm.GetExclusiveEquip(4), dm.GetExclusiveEquipWithEqpId(40));
    EXPECT_EQ(dm.GetExclusiveEquipWithEqpId(4), nullptr);
    EXPECT_EQ(errors.Count("exclusive_equipment表没有指定的数据 eqpId=4"), 1u);
}

TEST(DataManagerSkill, ArmySkillByLevel) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.armySkillData = ListOf<armySkill>([](armySkill& r) {
        r.Id = 5;
        r.skillId = 12;
        r.level = 3;
    });
    EXPECT_EQ(dm.GetArmySkillByLv(12, 3)->Id, 5);
    // Skill and level pack as 12 × 100 + 3 = 1203. The row's own Id, 5, plays no part in the key.
    EXPECT_EQ(dm.armySkillDic().count(1203), 1u);
    EXPECT_EQ(dm.GetArmySkillByLv(12, 4), nullptr);
    EXPECT_EQ(errors.Count("no find armySkill cfg by id and lv : 12,4"), 1u);
}

class DataManagerExport : public ::testing::Test {
protected:
    void SetUp() override {
        dm.heroData = ListOf<hero>(
            [](hero& r) {
                r.Id = 7;
                r.type = 2;
            },
            [](hero& r) { r.Id = 8; });
    }
    DataManager dm;
};

TEST_F(DataManagerExport, TableNamesAndIds) {
    // Each of these texts asks for the whole table, which comes back as an array. A positive id
    // gives a single object instead, so callers have to expect either shape.
    for (const char* all : {"0", "", "-3"}) {
        const auto rows = dm.GetConfigByTableNameAndId("hero", all);
        ASSERT_TRUE(rows.is_array()) << all;
        EXPECT_EQ(rows.size(), 2u) << all;
    }
    EXPECT_EQ(dm.GetConfigByTableNameAndId("hero", "8").at("Id"), 8);
    // Read as a number, "07" would be hero 7, but nothing is found: the id has to match the text
    // exactly.
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("hero", "07").is_null());
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("hero", "9").is_null());
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("Hero", "").is_null());
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("skill", "").is_null()) << "not bound";
    // Text that is not a number throws, while a number without a row gives null.
    EXPECT_THROW(dm.GetConfigByTableNameAndId("hero", "x7"), Rw::FormatException);
    // The two rows differ only in Id and type, and just one of them counts as a soldier.
    EXPECT_EQ(dm.GetSoldiers().size(), 1u);
}

TEST_F(DataManagerExport, FloatsAndVectorsAsTextInColumnOrder) {
    // Searching by column type avoids naming a column of the record. The pointer is used after the
    // lambda returns, so it relies on RecordInfo() referring to columns that stay in place.
    const auto* floatColumn = [] {
        for (const TableColumnInfo& c : hero::RecordInfo().columns)
            if (c.type == "float32") return &c;
        return static_cast<const TableColumnInfo*>(nullptr);
    }();
    const auto* vectorColumn = [] {
        for (const TableColumnInfo& c : hero::RecordInfo().columns)
            if (c.type == "vector3") return &c;
        // The cast gives both returns the same pointer type; a bare nullptr would make the
        // lambda's return type deduction fail.
        return static_cast<const TableColumnInfo*>(nullptr);
    }();
    ASSERT_NE(floatColumn, nullptr);
    ASSERT_NE(vectorColumn, nullptr);
    // The list hands out const rows, so the cast lets the column setters write into hero 7 in
    // place before the export reads it.
    hero& row = const_cast<hero&>(*(*dm.heroData)[0]);
    floatColumn->set(row, 1.5);
    vectorColumn->set(row, nlohmann::json::array({1, 2, 3}));
    const auto json = dm.GetConfigByTableNameAndId("hero", "7");
    EXPECT_EQ(json.at(std::string(floatColumn->name)), "1.5");
    EXPECT_EQ(json.at(std::string(vectorColumn->name)), "1|2|3");

    // python3 reads the export and finds the record's own column order.
    engine::test::ScratchDir dir;
    const auto file = dir.Path() / "hero.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before python3 opens it.
    std::ofstream(file) << json.dump();
    std::string names;
    for (const TableColumnInfo& c : hero::RecordInfo().columns)
        names += std::string(c.name) + ",";
    // A Python dict keeps the order of the keys it was loaded with, so joining them shows the
    // order in the file. The added comma matches the trailing one in names; the exit status is 0
    // only when both texts are equal.
    const std::string command =
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
        "sys.exit(0 if ','.join(d.keys())+',' == sys.argv[2] else 1)\" '" +
        file.string() + "' '" + names + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The seat map and the highest layer depend on call order: seats are known only after a tower
// lookup has read the list.
TEST(DataManagerMode, TowerClimbSeatsAndMaxLayer) {
    DataManager dm;
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(1), 9999);
    dm.babelFbs = std::make_shared<DataIndex::RowList<tower_fb>>();
    // An empty list gives -1, and asking twice must not settle that answer, because rows bound
    // later still have to be found.
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), -1);
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), -1);
    auto fb = [](std::int32_t layer, std::int32_t seat) {
        return [=](tower_fb& r) {
            r.layer = layer;
            r.seatNum = seat;
        };
    };
    // Layers are out of order and seat 2 appears twice. Its unlock layer is 5, from the first row
    // in the list, not the lower 3, while the highest layer is 8.
    dm.babelFbs = ListOf<tower_fb>(fb(5, 2), fb(3, 2), fb(8, 4));
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(2), 9999) << "the seat map is filled by a tower lookup";
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), 8);
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(2), 5);
    EXPECT_EQ(dm.GetTownFbByLayer(3)->seatNum, 2);
}

TEST(DataManagerMode, FirstMissPerKeyFormationsAndCutGame) {
    engine::LogCapture log;
    DataManager dm;
    dm.mtype_soldierBagConfig_Attrs = ListOf<type_soldierBagConfig_Attr>([](type_soldierBagConfig_Attr& r) {
        r.Id = 3;
        r.page = -1;
    });
    EXPECT_NE(dm.GetSoldierBagConfig_Attr(3, -1), nullptr);
    EXPECT_EQ(dm.GetSoldierBagConfig_Attr(3, 0), nullptr);
    // Two lookups, one hit and one miss, leave the scan count at 1.
    EXPECT_EQ(dm.mtype_soldierBagConfig_AttrMaping.Scans(), 1u);

    const auto& none = dm.GetType_fb_TroopFlowById(4);
    EXPECT_TRUE(none.empty());
    // The addresses are compared to show that the empty answer is kept per id and returned again,
    // not built for each call.
    EXPECT_EQ(&dm.GetType_fb_TroopFlowById(4), &none);

    dm.formationLevelList = ListOf<formation_level>([](formation_level& r) {
        r.type = 1;
        r.level = 2;
    });
    EXPECT_NE(dm.GetFormationByLevel(1, 2), nullptr);
    EXPECT_EQ(dm.GetFormationByLevel(1, 3), nullptr);
    EXPECT_TRUE(log.Contains("formation_level配置表未找到该类型1该等级3的配置，找策划！！！"));
    // The only row of type 1 has level 2, yet the answer is 1: it matches the number of rows, not
    // the highest level. A type without rows gives 0.
    EXPECT_EQ(dm.GetFormationMaxLevel(1), 1);
    EXPECT_EQ(dm.GetFormationMaxLevel(2), 0);

    dm.cvLevelsData = ListOf<CutVxLevel>([](CutVxLevel& r) {
        r.Id = 1;
        r.gameId = 6;
        r.num = 2;
    });
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(6, 2)->Id, 1);
    // A known game with an unknown num and an unknown game both answer null.
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(6, 3), nullptr);
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(7, 2), nullptr);
}

}  // namespace

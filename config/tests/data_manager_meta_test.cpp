// DataManager's city level, text, setting, auction, power title, village, wall weapon, probe and
// army skill lookups over lists bound in the test.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/armySkill.h"
#include "config/generated/records/auction_house.h"
#include "config/generated/records/cityLevel.h"
#include "config/generated/records/era.h"
#include "config/generated/records/exclusive_equipment.h"
#include "config/generated/records/key_value.h"
#include "config/generated/records/languageTable.h"
#include "config/generated/records/map_nameinfo.h"
#include "config/generated/records/map_village.h"
#include "config/generated/records/monster_tower.h"
#include "config/generated/records/point.h"
#include "config/generated/records/power_title_show.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "config/tests/data_manager_fixture.h"

namespace {

using dmtest::ListOf;

// Covers lookups that differ in how they treat a miss and a repeated key: some report, some stay
// silent, some return a substitute text. The error catcher comes first so that it sees every
// report.
TEST(DataManagerMeta, CityLevelsTextsAndSettings) {
    dmtest::PrintErrors errors;
    DataManager dm;
    dm.cityLevels = ListOf<cityLevel>([](cityLevel& r) {
        r.Id = 9;
        r.type = 2;
        r.level = 4;
    });
    // The only row has type 2, yet asking for type 7 at level 4 finds it without a report. The
    // miss below names the type as it was asked for, 7.
    EXPECT_EQ(dm.GetCityLvById(7, 4)->Id, 9);
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(dm.GetCityLvById(7, 5), nullptr);
    EXPECT_EQ(errors.Count("no find cityLevel cfg by type and lv : 7,5"), 1u);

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
    // A missing text yields a visible placeholder made from its id, plus one report, so the caller
    // still has something to show.
    EXPECT_EQ(dm.GetLanguageByID(5), "n_5");
    EXPECT_EQ(errors.Count("languageTable表没有指定的数据 ID=5"), 1u);

    dm.map_nameinfoList = ListOf<map_nameinfo>([](map_nameinfo& r) {
        r.mapId = 1;
        r.legionIndex = 2;
        r.langId = 77;
    });
    // Without a row for the map and legion the name is empty. With one, its langId 77 goes through
    // the text table bound above, which lacks it, hence "n_77".
    EXPECT_EQ(dm.GetMapPlayName(1, 3, 0, 0), "");
    EXPECT_EQ(dm.GetMapPlayName(1, 2, 0, 0), "n_77");

    dm.keyValueData = ListOf<key_value>(
        [](key_value& r) {
            r.name = "a";
            r.values = "first";
        },
        [](key_value& r) {
            r.name = "a";
            r.values = "later";
        });
    // The misses above have left reports; clearing them lets the last check show that setting
    // lookups report neither the repeated name nor the missing one.
    errors.lines.clear();
    // The later row overwrites the earlier one with the same name.
    EXPECT_EQ(dm.GetValueByKey("a"), "later");
    EXPECT_EQ(dm.GetValueByKey("b"), "");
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
    dm.auctionList = ListOf<auction_house>(auction(1, 10, 20), auction(2, 30, -1));
    // Both ends of the price range are inclusive: 10 and 20 match the first row, while 25 falls
    // between the rows. A maximum of -1 means no upper limit, so even 1 << 30 matches the second
    // row.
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
    dm.power_title_showList =
        ListOf<power_title_show>(title(1, 100, 2.0f, "#F00"), title(2, 200, 3.0f, "nope"));
    float size = 0;
    engine::Color colour{};
    // Results come back through the two reference arguments, which each call overwrites.
    dm.GePowerTitleShow(99, size, colour);
    EXPECT_EQ(size, 2.0f);
    EXPECT_EQ(colour.g, 0.0f);
    // powerMax is exclusive: 99 belongs to the first title, but 100 already to the second. Power
    // beyond the last title, such as 5000, gives size 1.
    dm.GePowerTitleShow(100, size, colour);
    EXPECT_EQ(size, 3.0f);
    EXPECT_EQ(colour.g, 1.0f) << "a bad colour is white";
    dm.GePowerTitleShow(5000, size, colour);
    EXPECT_EQ(size, 1.0f);

    dm.map_Villages = ListOf<map_village>([](map_village& r) {
        r.Id = 1;
        r.cx = 1.5f;
        r.cy = 2.0f;
    });
    // The index counts from zero, so 0 reads the row with Id 1. The offsets are added to the
    // position: 2 + 1.5 = 3.5 for x, and 2 - (-3) = 5 for z, which fits the second coordinate
    // changing sign.
    const auto pos = dm.GetVillagPos(2, -3, 0);
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->x, 3.5f);
    EXPECT_EQ(pos->z, 5.0f);
    // Index 4 stands for Id 5, the id named in the report; the result is an empty optional, not a
    // zero position.
    EXPECT_FALSE(dm.GetVillagPos(0, 0, 4).has_value());
    EXPECT_EQ(errors.Count("map_village表没有id=5的数据"), 1u);

    dm.wall_weapon_upgrades = ListOf<wall_weapon_upgrade>([](wall_weapon_upgrade& r) {
        r.type = 1;
        r.level = 1;
    });
    EXPECT_NE(dm.GetWallWeaponInfoByTypeLevel(1, 1), nullptr);
    EXPECT_EQ(dm.GetWallWeaponInfoByTypeLevel(1, 2), nullptr);
    // An unknown type is reported by its number, and the result is null just as for an unknown
    // level of a known type.
    EXPECT_EQ(dm.GetWallWeaponInfoByTypeLevel(3, 1), nullptr);
    EXPECT_EQ(errors.Count("没有类型3的数据"), 1u);
    EXPECT_EQ(dm.GetMaxLevel(1), 1);
}

TEST(DataManagerProbe, MissShapesAndGuardedRepeats) {
    dmtest::PrintErrors errors;
    DataManager dm;
    // Must run before pointData is bound below, because an absent list and a missing row in a
    // bound list behave differently.
    EXPECT_EQ(dm.GetPointById(1), nullptr);
    EXPECT_TRUE(errors.lines.empty()) << "an absent point list answers null without a report";
    dm.eras = ListOf<era>([](era& r) { r.id = 1; });
    dm.pointData = ListOf<point>([](point& r) { r.Id = 1; });
    EXPECT_NE(dm.GetEra(1), nullptr);
    EXPECT_EQ(dm.GetEra(3), nullptr);
    EXPECT_EQ(dm.GetPointById(4), nullptr);
    EXPECT_EQ(dm.GetHomePageTaskById(4), nullptr);
    // Comparing the whole list checks order and completeness: the home page task lookup, whose
    // list is not bound, must have added nothing.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"era表没有id=3的数据", "point表没有指定的数据 id=4"}));

    errors.lines.clear();
    dm.monsterTowerData =
        ListOf<monster_tower>([](monster_tower& r) { r.Id = 2; }, [](monster_tower& r) { r.Id = 2; });
    // The first of two rows with the same id answers. The expected report below says monster
    // although the rows are monster_tower, so the text has to be matched as it stands.
    EXPECT_EQ(dm.GetMonsterTowerById(2), (*dm.monsterTowerData)[0].get());
    EXPECT_EQ(errors.Count("monster表存在重复id id= 2"), 1u);

    dm.Exclusive_Equipments = ListOf<exclusive_equipment>([](exclusive_equipment& r) {
        r.hero = 4;
        r.equipmentId = 40;
    });
    EXPECT_EQ(dm.GetExclusiveEquip(4), dm.GetExclusiveEquipWithEqpId(40));
    // One row is reachable by hero 4 and by equipment 40, but the two keys are separate: 4 is no
    // equipment id, so this is a reported miss.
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
    // The key fits skillId × 100 + level, 12 × 100 + 3 = 1203; the row's own Id, 5, plays no part
    // in it. It is checked after a lookup has run.
    EXPECT_EQ(dm.armySkillDic().count(1203), 1u);
    EXPECT_EQ(dm.GetArmySkillByLv(12, 4), nullptr);
    EXPECT_EQ(errors.Count("no find armySkill cfg by id and lv : 12,4"), 1u);
}

}  // namespace

// DataManager's wall, alliance, reward and activity-limit lookups, the formation numbers, tower rank
// rewards and soldier souls of the battle modes, and the float texts of the row export, over lists
// bound in the test.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_soldier_soul.h"
#include "config/generated/records/Contribute.h"
#include "config/generated/records/TD_rank.h"
#include "config/generated/records/activity_limit.h"
#include "config/generated/records/era_hero.h"
#include "config/generated/records/formation_num.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/type_config_reward.h"
#include "config/generated/records/type_union_skill.h"
#include "config/generated/records/type_union_skillLevel.h"
#include "config/generated/records/union.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "config/tests/data_manager_fixture.h"

namespace {

using dmtest::ListOf;

// Returns a filler that sets the five fields on the row it is given. The values are captured by
// copy, so the filler stays valid after this call returns. All five parameters are int32, so
// swapped arguments still compile: Wall(1, 7, 2, 300, 4) means id 1, type 7, site 2, building 300,
// unlock level 4.
auto Wall(std::int32_t id, std::int32_t wallType, std::int32_t site, std::int32_t heroId,
          std::int32_t unlock) {
    return [=](wall_weapon& r) {
        r.Id = id;
        r.wallType = wallType;
        r.site = site;
        r.heroId = heroId;
        r.unlock = unlock;
    };
}

// Turns a row list into its ids, so one comparison checks both membership and order. It
// dereferences every pointer, so the list must hold no null. T needs a member spelled Id; records
// that spell it id or ID, such as era_hero or Arpg_soldier_soul, do not fit.
template <class T>
std::vector<std::int32_t> Ids(const std::vector<const T*>& rows) {
    std::vector<std::int32_t> ids;
    for (const T* r : rows)
        ids.push_back(r->Id);
    return ids;
}

TEST(DataManagerWalls, TypesInReverseOrderSitesAndIds) {
    DataManager dm;
    // The repeats are what the checks below rely on: id 2 occurs twice with types 7 and 9,
    // building 300 occurs with unlock 4 and 6, and type 7 holds site 2 twice.
    dm.wall_weapons = ListOf<wall_weapon>(Wall(1, 7, 2, 300, 4), Wall(2, 7, 2, 301, 5), Wall(3, 8, 2, 300, 6),
                                          Wall(4, 7, 3, 302, 7), Wall(2, 9, 1, 303, 8));
    EXPECT_EQ(Ids(dm.GetwallType(7)), (std::vector<std::int32_t>{4, 2, 1})) << "last row first";
    EXPECT_EQ(&dm.GetwallType(7), &dm.GetwallType(7)) << "the index's own list";
    EXPECT_TRUE(dm.GetwallType(5).empty());

    // The type's list runs 4, 2, 1, so the first match for site 2 in that order would be row 2.
    // The answer must be row 1, the earliest in the table.
    EXPECT_EQ(dm.GetWallWeaponBySite(2, 7)->Id, 1) << "the first row of the table with the site";
    EXPECT_EQ(dm.GetWallWeaponBySite(3, 7)->Id, 4);
    EXPECT_EQ(dm.GetWallWeaponBySite(1, 7), nullptr);
    EXPECT_EQ(dm.GetWallWeaponBySite(2, 5), nullptr) << "a type without rows";

    // Duplicates resolve in opposite ways here: the id lookup gives the later row, type 9 instead
    // of 7, while the unlock lookup below gives the earlier one, 4 instead of 6.
    EXPECT_EQ(dm.GetWallWeaponById(2)->wallType, 9) << "the last row with the id";
    EXPECT_EQ(dm.GetWallWeaponById(6), nullptr);

    EXPECT_EQ(dm.GetWallUnLockLv(300), 4) << "the first row of the building";
    EXPECT_EQ(dm.GetWallUnLockLv(302), 7);
    // An unknown building gives 0, which a caller cannot tell from a row whose unlock is 0.
    EXPECT_EQ(dm.GetWallUnLockLv(999), 0);
}

TEST(DataManagerWalls, AbsentOrEmptyListsAnswerNothingAndFillOnceRowsCome) {
    DataManager dm;
    // These reads come first and on the same manager that gets rows later, so they also check that
    // an early miss does not fix an empty answer for good.
    EXPECT_TRUE(dm.GetwallType(7).empty());
    EXPECT_EQ(dm.GetWallWeaponBySite(1, 7), nullptr);
    EXPECT_EQ(dm.GetWallWeaponById(1), nullptr);
    EXPECT_EQ(dm.GetWallUnLockLv(300), 0);
    EXPECT_EQ(dm.GetWallWeaponInfoById(1), nullptr);

    // A bound list without rows is a different state from no list at all; both must give an empty
    // group.
    dm.wall_weapons = std::make_shared<DataIndex::RowList<wall_weapon>>();
    EXPECT_TRUE(dm.GetwallType(7).empty());
    // The grouping is not kept while the list gave no row.
    dm.wall_weapons = ListOf<wall_weapon>(Wall(1, 7, 2, 300, 4));
    ASSERT_EQ(dm.GetwallType(7).size(), 1u);

    auto upgrade = [](std::int32_t id, std::int32_t level) {
        return [=](wall_weapon_upgrade& r) {
            r.Id = id;
            r.level = level;
        };
    };
    dm.wall_weapon_upgrades = ListOf<wall_weapon_upgrade>(upgrade(1, 1), upgrade(2, 1), upgrade(1, 2));
    // This lookup already answered null above, before its list was bound, so finding a row now
    // shows that the miss was not kept. Ids run 1, 2, 1 and level 2 belongs to the third row.
    EXPECT_EQ(dm.GetWallWeaponInfoById(1)->level, 2) << "the last row with the id";
    EXPECT_EQ(dm.GetWallWeaponInfoById(3), nullptr);
}

TEST(DataManagerAlliance, EraHeroesUnionsAndContributions) {
    // Has to be in place before the first miss, because the complete sequence of reports is
    // compared at the end.
    dmtest::PrintErrors errors;
    DataManager dm;
    auto era = [](std::int32_t id, std::int32_t heroId, std::int32_t type) {
        return [=](era_hero& r) {
            r.id = id;
            r.heroid = heroId;
            r.type = type;
        };
    };
    // Hero 12 occurs with two types and type 3 with two heroes, so half a key is not enough: hero
    // 12 alone would stop at row 1, and so would type 3 alone.
    dm.era_heros = ListOf<era_hero>(era(1, 12, 3), era(2, 12, 4), era(3, 13, 3));
    EXPECT_EQ(dm.GetEraHeroByHeroIdAndType(12, 4)->id, 2);
    EXPECT_EQ(dm.GetEraHeroByHeroIdAndType(13, 3)->id, 3);
    // Hero 13 and type 4 both exist, but in different rows. The pair must miss, and it makes the
    // first report.
    EXPECT_EQ(dm.GetEraHeroByHeroIdAndType(13, 4), nullptr);

    dm.unions = ListOf<union_>(
        [](union_& r) {
            r.Id = 1;
            r.level = 1;
        },
        [](union_& r) {
            r.Id = 2;
            r.level = 2;
        });
    EXPECT_EQ(dm.GetAllianceUnionById(2)->level, 2);
    EXPECT_EQ(dm.GetAllianceUnionById(3), nullptr);

    auto contribute = [](std::int32_t id, std::int32_t type) {
        return [=](Contribute& r) {
            r.Id = id;
            r.type = type;
        };
    };
    // The ids are deliberately unsorted: type 1 must come back as 5, 4, which a list sorted by id
    // would not give.
    dm.Contributes = ListOf<Contribute>(contribute(5, 1), contribute(3, 2), contribute(4, 1));
    const auto* typeOne = dm.GetContributeListByTyped(1);
    ASSERT_NE(typeOne, nullptr);
    EXPECT_EQ(Ids(*typeOne), (std::vector<std::int32_t>{5, 4})) << "table order";
    // An unknown type gives null here, not an empty list as GetwallType does, so callers must test
    // the pointer before using it.
    EXPECT_EQ(dm.GetContributeListByTyped(9), nullptr);
    EXPECT_EQ(dm.GetAllContributeById(3)->type, 2) << "the id index beside the grouping";

    // One line for each of the three misses, in call order; the successful lookups add nothing.
    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{"era_hero表没有id=13,4的数据", "union表没有指定的数据 id=3",
                                        "Contribute表没有指定的数据 type=9"}));
}

TEST(DataManagerAlliance, SkillListAndSkillLevelsByJoinedTexts) {
    dmtest::PrintErrors errors;
    DataManager dm;
    EXPECT_FALSE(dm.GetAllianceSkillTableList()) << "not bound";
    dm.union_skills = ListOf<type_union_skill>([](type_union_skill& r) { r.skillId = 4; });
    EXPECT_EQ(dm.GetAllianceSkillTableList().get(), dm.union_skills.get()) << "the bound list itself";

    auto level = [](std::int32_t id, std::int32_t line, std::int32_t lv) {
        return [=](type_union_skillLevel& r) {
            r.Id = id;
            r.line = line;
            r.level = lv;
        };
    };
    // 1_12 and 11_2 would meet in a packed key; the text keys keep them apart.
    dm.type_Union_SkillLevels =
        ListOf<type_union_skillLevel>(level(1, 1, 12), level(2, 11, 2), level(3, -1, 0));
    // Line and level form the key, not the row's Id. The separator matters: without it, 1 with 12
    // and 11 with 2 would both read 112.
    EXPECT_EQ(dm.GetAllianceSkillLevelById("1", "12")->Id, 1);
    EXPECT_EQ(dm.GetAllianceSkillLevelById("11", "2")->Id, 2);
    EXPECT_EQ(dm.GetAllianceSkillLevelById("-1", "0")->Id, 3);
    // The texts are joined as given: a leading zero names another key.
    EXPECT_EQ(dm.GetAllianceSkillLevelById("01", "12"), nullptr);
    // Empty texts still join to the key "_", which no row can produce, since both halves of a
    // row's key come from numbers.
    EXPECT_EQ(dm.GetAllianceSkillLevelById("", ""), nullptr);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"type_union_skillLevel表没有指定的数据 id=01_12",
                                                      "type_union_skillLevel表没有指定的数据 id=_"}));
}

TEST(DataManagerRewards, ConfigRewardsByGiftAndActivityLimits) {
    dmtest::PrintErrors errors;
    DataManager dm;
    EXPECT_TRUE(dm.config_rewardDic().empty()) << "not bound";
    auto reward = [](std::int32_t id, std::int32_t gift) {
        return [=](type_config_reward& r) {
            r.Id = id;
            r.giftId = gift;
        };
    };
    // Built again while it holds nothing: rows bound after an empty first read are seen.
    dm.config_rewardList = ListOf<type_config_reward>(reward(1, 50), reward(2, 60), reward(3, 50));
    const auto* gift = dm.GetConfigRewardById(50);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(Ids(*gift), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(dm.GetConfigRewardById(70), nullptr);
    // Checked after the miss on 70 on purpose: the size is still 2, for gifts 50 and 60, so a
    // failed lookup leaves no empty entry behind.
    EXPECT_EQ(dm.config_rewardDic().size(), 2u);

    auto limit = [](std::int32_t id, std::vector<std::int32_t> limits) {
        return [=](activity_limit& r) {
            r.Id = id;
            r.Limits = limits;
        };
    };
    EXPECT_EQ(dm.GetActivityLimit(1, 5), nullptr) << "not bound";
    dm.activity_limits = ListOf<activity_limit>(limit(1, {}), limit(2, {4, 5}), limit(3, {5}));
    // Row 1 has no limits and is passed over; rows 2 and 3 both hold 5, and the earlier one wins.
    EXPECT_EQ(dm.GetActivityLimit(1, 5)->Id, 2) << "the first row holding the limit";
    EXPECT_EQ(dm.GetActivityLimit(999, 5)->Id, 2) << "the activity id takes no part";
    EXPECT_EQ(dm.GetActivityLimit(1, 6), nullptr);
    // Unlike the alliance lookups, the misses on gift 70 and limit 6 print nothing.
    EXPECT_TRUE(errors.lines.empty());
}

TEST(DataManagerMode, FormationNumbersRankRewardsAndSoldierSouls) {
    DataManager dm;
    // More than a null check: this call makes the manager build its formation index over nothing,
    // which is why type 3 is still missing after the rows are bound. The other two lookups are
    // also read early but do see later rows.
    EXPECT_EQ(dm.GetFormationNumByType(1), nullptr) << "not bound";
    EXPECT_TRUE(dm.GetTowerRankRewards(1).empty()) << "not bound";
    EXPECT_EQ(dm.GetSoldierSoul(1, 1), nullptr) << "not bound";

    dm.formation_NumList = ListOf<formation_num>(
        [](formation_num& r) {
            r.Id = 1;
            r.type = 3;
        },
        [](formation_num& r) {
            r.Id = 2;
            r.type = 4;
        });
    // The once form was built over the unbound list; a new manager sees the rows.
    EXPECT_EQ(dm.GetFormationNumByType(3), nullptr);
    DataManager fresh;
    // Both managers share one list, so the only difference between them is that this one was never
    // read before binding.
    fresh.formation_NumList = dm.formation_NumList;
    EXPECT_EQ(fresh.GetFormationNumByType(4)->Id, 2);
    EXPECT_EQ(fresh.GetFormationNumByType(5), nullptr);

    auto rank = [](std::int32_t id, std::int32_t type) {
        return [=](TD_rank& r) {
            r.id = id;
            r.rankType = type;
        };
    };
    dm.TowerRankRewards = ListOf<TD_rank>(rank(1, 2), rank(2, 1), rank(3, 2));
    auto rewards = dm.GetTowerRankRewards(2);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->id, 1);
    EXPECT_EQ(rewards[1]->id, 3);
    rewards.clear();
    EXPECT_EQ(dm.GetTowerRankRewards(2).size(), 2u) << "a new list on every call";
    EXPECT_TRUE(dm.GetTowerRankRewards(7).empty());

    auto soul = [](std::int32_t id, std::int32_t item, std::int32_t level) {
        return [=](Arpg_soldier_soul& r) {
            r.ID = id;
            r.itemID = item;
            r.level = level;
        };
    };
    dm.soldierSoulList = ListOf<Arpg_soldier_soul>(soul(1, 1, 12), soul(2, 11, 2));
    EXPECT_EQ(dm.GetSoldierSoul(1, 12)->ID, 1);
    EXPECT_EQ(dm.GetSoldierSoul(11, 2)->ID, 2);
    // Item 1 and level 2 each exist, but in different rows, so the pair must miss.
    EXPECT_EQ(dm.GetSoldierSoul(1, 2), nullptr);
}

// The export writes each float32 as the runtime's general text, special values included.
TEST(DataManagerExportFloats, GeneralTextOfEveryValue) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are kept: 1234567 fits and stays plain, while 12345678 has eight,
    // rounds to 1234568 and moves to the exponent form, with a sign and two exponent digits.
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {-2.0f, "-2"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        // Every case reuses id 7, so each gets its own manager and cannot be answered from the
        // previous case's rows.
        DataManager dm;
        dm.heroData = ListOf<hero>([&](hero& r) {
            r.Id = 7;
            r.heroQualityAdd = c.value;
            r.showOffset = engine::Vector3{c.value, 0.25f, -1.0f};
        });
        const auto json = dm.GetConfigByTableNameAndId("hero", "7");
        // Stops the test before at(), which throws when the value is not an object.
        ASSERT_TRUE(json.is_object()) << c.text;
        // The export holds floats as strings, not JSON numbers; JSON has no number form for NaN or
        // the infinities.
        EXPECT_EQ(json.at("heroQualityAdd"), c.text);
        // A vector becomes its three texts joined by a bar, so 1.5 gives "1.5|0.25|-1".
        EXPECT_EQ(json.at("showOffset"), std::string(c.text) + "|0.25|-1");
    }
}

}  // namespace

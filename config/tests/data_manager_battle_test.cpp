// The battle's config lookups and the equipment, gem and hero god lookups over small bound lists.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/equipment.h"
#include "config/generated/records/equipment_level.h"
#include "config/generated/records/equipment_star.h"
#include "config/generated/records/exploreCopy.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/fightItem.h"
#include "config/generated/records/hero_god_equipment_level.h"
#include "config/generated/records/hero_god_state.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/heroshow.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/jewel_level_attribute.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/role_type.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/skin.h"
#include "config/generated/records/wushenactive.h"
#include "config/generated/records/wushenpassive.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "config/tests/data_manager_fixture.h"

namespace {

using dmtest::ListOf;

// Binds rows with the ids 0, 5 and 9 to a list of `dm`, then looks an id up: the row's Id, or -1.
template <class T>
std::function<std::int32_t(DataManager&, std::int32_t)> IdLookup(
    DataIndex::BoundList<T> DataManager::*field, const T* (DataManager::*lookup)(std::int32_t)) {
    // Hides the row type behind one signature, so lookups over different tables fit in a single
    // array. T is deduced from both member pointers, so pairing a list with another table's lookup
    // does not compile. Every call binds a new list with the same ids, so results can be compared
    // by id but not by address.
    return [field, lookup](DataManager& dm, std::int32_t id) {
        dm.*field = ListOf<T>([](T& r) { r.Id = 0; }, [](T& r) { r.Id = 5; }, [](T& r) { r.Id = 9; });
        const T* row = (dm.*lookup)(id);
        // Null becomes -1 because 0 is a real id in these rows and could not stand for a miss.
        return row ? row->Id : -1;
    };
}

TEST(DataManagerBattle, PlainIdLookupsAnswerTheRowOrNullWithoutAReport) {
    struct Case {
        const char* name;
        std::function<std::int32_t(DataManager&, std::int32_t)> lookup;
        bool zeroIsNull;  // GetSkillById answers null below 1 whatever the rows
    };
    const Case cases[] = {
        {"GetExploreById", IdLookup(&DataManager::exploreCopyData, &DataManager::GetExploreById), false},
        {"GetProjectileById", IdLookup(&DataManager::projectileData, &DataManager::GetProjectileById), false},
        {"GetSkillById", IdLookup(&DataManager::skillData, &DataManager::GetSkillById), true},
        {"GetEffectById", IdLookup(&DataManager::effectData, &DataManager::GetEffectById), false},
        {"GetBuffById", IdLookup(&DataManager::buffData, &DataManager::GetBuffById), false},
        {"GetFightItemById", IdLookup(&DataManager::fightItemData, &DataManager::GetFightItemById), false},
        {"GetTeamSkillById", IdLookup(&DataManager::teamSkillLst, &DataManager::GetTeamSkillById), false},
        {"GetTeamSkillTemplateById",
         IdLookup(&DataManager::teamSkillTemplateLst, &DataManager::GetTeamSkillTemplateById), false},
        {"GetRoleTypeById", IdLookup(&DataManager::roleTypesData, &DataManager::GetRoleTypeById), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, with its own manager, so a printed line is blamed on the
        // lookup named in the trace.
        dmtest::PrintErrors errors;
        DataManager dm;
        EXPECT_EQ(c.lookup(dm, 9), 9);
        EXPECT_EQ(c.lookup(dm, 5), 5);
        // A row with id 0 is bound for every table, so the null from GetSkillById comes from its
        // own lower limit and not from a missing row.
        EXPECT_EQ(c.lookup(dm, 0), c.zeroIsNull ? -1 : 0);
        // 7 lies between the bound ids 5 and 9 and must not settle on a neighbour; -3 lies below
        // them all.
        EXPECT_EQ(c.lookup(dm, 7), -1);
        EXPECT_EQ(c.lookup(dm, -3), -1);
        EXPECT_TRUE(errors.lines.empty()) << "no lookup here reports a miss";
    }
    // Before any list is bound every lookup answers null.
    DataManager empty;
    // Id 5 passes the lower limit of GetSkillById, so the null here is due to the unbound list
    // alone.
    EXPECT_EQ(empty.GetSkillById(5), nullptr);
    EXPECT_EQ(empty.GetBuffById(5), nullptr);
    EXPECT_EQ(empty.GetEffectById(5), nullptr);
    EXPECT_EQ(empty.GetProjectileById(5), nullptr);
}

TEST(DataManagerBattle, BondLookupsByTextKeysAndTheRestraintScan) {
    DataManager dm;
    dm.wushenActiveList =
        ListOf<wushenactive>([](wushenactive& r) { r.Id = 1, r.fettersId = 12, r.level = 1; },
                             [](wushenactive& r) { r.Id = 2, r.fettersId = 12, r.level = 3; },
                             [](wushenactive& r) { r.Id = 3, r.fettersId = 1, r.level = 23; });
    ASSERT_NE(dm.GetWushenActiveByBondId(12, 3), nullptr);
    EXPECT_EQ(dm.GetWushenActiveByBondId(12, 3)->Id, 2);
    EXPECT_EQ(dm.GetWushenActiveByBondId(1, 23)->Id, 3) << "12_3 and 1_23 are two keys";
    // Bond 12 has levels 1 and 3. Level 2 must miss: the match is exact, with no fallback to the
    // nearest lower level.
    EXPECT_EQ(dm.GetWushenActiveByBondId(12, 2), nullptr);

    // Rows 1 and 3 differ only in position and rows 1 and 2 only in bond, so the full key needs
    // both parts to tell them apart.
    dm.wushenPassiveList = ListOf<wushenpassive>(
        [](wushenpassive& r) { r.Id = 1, r.fettersId = 4, r.grade = 2, r.position = 1; },
        [](wushenpassive& r) { r.Id = 2, r.fettersId = 5, r.grade = 2, r.position = 1; },
        [](wushenpassive& r) { r.Id = 3, r.fettersId = 4, r.grade = 2, r.position = 2; });
    EXPECT_EQ(dm.GetWushenPassiveCfgByBondId(4, 2, 2)->Id, 3);
    EXPECT_EQ(dm.GetWushenPassiveCfgByBondId(4, 3, 1), nullptr);
    // Leaves position out of the key, so rows 1 and 3 fall into one group; row 2 has the same
    // grade but belongs to bond 5.
    const auto* rows = dm.GetWushenPassiveListByBondId(4, 2);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->Id, 1);
    EXPECT_EQ((*rows)[1]->Id, 3) << "in table order";
    // Bond 5 exists, but only with grade 2. A pair without rows gives null, not an empty list.
    EXPECT_EQ(dm.GetWushenPassiveListByBondId(5, 1), nullptr);

    // The type 2 row stands first, so a lookup that ignored the type would answer row 1 where row
    // 2 is expected.
    dm.fettersRestraintList =
        ListOf<fettersRestraint>([](fettersRestraint& r) { r.id = 1, r.bondId = 7, r.type = 2; },
                                 [](fettersRestraint& r) { r.id = 2, r.bondId = 7, r.type = 1; },
                                 [](fettersRestraint& r) { r.id = 3, r.bondId = 7, r.type = 1; });
    EXPECT_EQ(dm.GetFettersRestraintByBondId(7)->id, 2) << "type 1 by default, the earlier of two";
    EXPECT_EQ(dm.GetFettersRestraintByBondId(7, 2)->id, 1);
    EXPECT_EQ(dm.GetFettersRestraintByBondId(8), nullptr);
}

TEST(DataManagerEquipment, PackedKeysLaterRowsWinAndTheBuildersRebuild) {
    DataManager dm;
    dm.Equipment_Levels =
        ListOf<equipment_level>([](equipment_level& r) { r.Id = 1, r.quality = 2, r.level = 3; },
                                [](equipment_level& r) { r.Id = 2, r.quality = 2, r.level = 3; });
    EXPECT_EQ(dm.GetEquipment_level(2, 3)->Id, 2) << "a later row replaces an earlier one";
    // The stored pair is quality 2 with level 3. Asking for 3 and 2 must miss, so the packed key
    // has to keep the two halves in order.
    EXPECT_EQ(dm.GetEquipment_level(3, 2), nullptr);
    dm.Equipment_Stars =
        ListOf<equipment_star>([](equipment_star& r) { r.Id = 4, r.starUpType = 1, r.starLevel = 5; });
    EXPECT_EQ(dm.GetEquipment_Star(1, 5)->Id, 4);
    dm.equipment = ListOf<equipment>([](equipment& r) { r.Id = 30; });
    // This read builds the index over row 30. Without it, the first lookup of 31 below would build
    // the index from the new list and find the row.
    EXPECT_EQ(dm.GetEquipment(30)->Id, 30);
    // The index is built once; a direct call of the builder reads the current list.
    dm.equipment = ListOf<equipment>([](equipment& r) { r.Id = 31; });
    EXPECT_EQ(dm.GetEquipment(31), nullptr);
    // Rebinding the list does not refresh the index by itself; until this call the getter keeps
    // answering from the old rows.
    dm.OnReadEquipment();
    EXPECT_EQ(dm.GetEquipment(31)->Id, 31);

    dm.gemLevelAttrList = ListOf<jewel_level_attribute>([](jewel_level_attribute& r) { r.Id = 100; },
                                                        [](jewel_level_attribute& r) { r.Id = 200; });
    // The argument is a position in the table, not an Id: 1 gives the first row, Id 100, and 2 the
    // second, Id 200. The order of the rows therefore decides the answer.
    EXPECT_EQ(dm.GetGemLevBaseAttrCfg(1)->Id, 100) << "counted from 1";
    EXPECT_EQ(dm.GetGemLevBaseAttrCfg(2)->Id, 200);
    // 0 and 3 are the values just outside the valid range of 1 to 2, and both must give null
    // instead of reading past the list.
    EXPECT_EQ(dm.GetGemLevBaseAttrCfg(0), nullptr);
    EXPECT_EQ(dm.GetGemLevBaseAttrCfg(3), nullptr);

    dm.heroGodEquipmentLevelData = ListOf<hero_god_equipment_level>(
        [](hero_god_equipment_level& r) { r.Id = 7, r.godEquipmentID = 3, r.level = 2; });
    EXPECT_EQ(dm.GetHeroGodEquipmentLevel(3, 2)->Id, 7);
    EXPECT_EQ(dm.GetHeroGodEquipmentLevel(2, 3), nullptr);

    dm.heroGodStateData =
        ListOf<hero_god_state>([](hero_god_state& r) { r.Id = 1, r.state = 1, r.layer = 1, r.siteNum = 11; },
                               [](hero_god_state& r) { r.Id = 2, r.state = 1, r.layer = 2, r.siteNum = 12; },
                               [](hero_god_state& r) { r.Id = 3, r.state = 2, r.layer = 5, r.siteNum = 11; });
    EXPECT_EQ(dm.GetHeroGodStateById(1, 2)->Id, 2);
    // Rows 1 and 3 share site 11. The first one stays, the opposite of the equipment level index,
    // where the later row wins.
    EXPECT_EQ(dm.GetHeroGodStateBySiteNum(11)->Id, 1) << "the site index keeps the first row";
    EXPECT_EQ(dm.GetHeroGodLayerNumByState(1), 2);
    EXPECT_EQ(dm.GetHeroGodLayerNumByState(3), 0);
    EXPECT_EQ(dm.GetHeroGodMaxState(), 2);
    // The highest state and layer are taken over the whole table: both come from row 3, although
    // state 1 only reaches layer 2.
    EXPECT_EQ(dm.GetHeroGodMaxLayer(), 5);
}

// The hero show lookups over one small set of show rows.
TEST(DataManagerShows, ShowRowsEffectsAndPlainLookups) {
    dmtest::PrintErrors errors;
    DataManager dm;
    // Hero 10 has three rows, two of them with showid 0, and rows 1 and 4 share card 500 across
    // two heroes. The duplicate checks below depend on these overlaps.
    dm.heroshows = ListOf<heroshow>(
        [](heroshow& r) {
            r.Id = 1, r.Heroid = 10, r.showid = 0, r.cradID = 500, r.eff12battle = {7, 8};
        },
        [](heroshow& r) {
            r.Id = 2, r.Heroid = 10, r.showid = 3, r.eff12battle = {71, 81}, r.eff12show = {9};
        },
        [](heroshow& r) { r.Id = 3, r.Heroid = 10, r.showid = 0; },
        [](heroshow& r) { r.Id = 4, r.Heroid = 11, r.showid = 0, r.cradID = 500; });
    EXPECT_EQ(dm.GetHeroShowById(2)->Id, 2);
    EXPECT_EQ(dm.GetHeroShowById(9), nullptr);
    EXPECT_EQ(dm.GetHeroShowByShowIdHeroId(3, 10)->Id, 2);
    EXPECT_EQ(dm.GetHeroShowByShowIdHeroId(0, 10)->Id, 1) << "the first of the hero's group";
    // Show 3 exists, but only for hero 10; both parts of the key must match.
    EXPECT_EQ(dm.GetHeroShowByShowIdHeroId(3, 11), nullptr);
    EXPECT_EQ(dm.GetCurWearSkin(3, 10)->Id, 2);
    EXPECT_EQ(dm.GetCurWearSkin(4, 10), nullptr);
    EXPECT_EQ(dm.GetHeroIdByHeroshowTbItemId(500), 10) << "the first row with the card";
    EXPECT_EQ(dm.GetHeroIdByHeroshowTbItemId(501), 0);
    // The last argument counts from 1, so 2 picks 81 out of {71, 81}. Row 1 of the same hero holds
    // 8 in that place, so the value also proves that the right show was chosen.
    EXPECT_EQ(dm.GetHeroBattleEft(3, 10, 2), 81);
    EXPECT_EQ(dm.GetHeroBattleEft(3, 10, 3), 0) << "fewer elements";
    EXPECT_EQ(dm.GetHeroBattleEft(3, 10, 0), 0);
    // Reads eff12show; the battle list of the same row would give 71.
    EXPECT_EQ(dm.GetHeroShowEft(3, 10, 1), 9);
    // An unknown show and a missing element both give 0, so the caller cannot tell them apart.
    EXPECT_EQ(dm.GetHeroShowEft(5, 10, 1), 0) << "no such show";
    const auto defaults = dm.GetDetaultWearSkinList();
    // Hero 10 is already covered by row 1, so its rows 2 and 3 are left out, and hero 11 adds row
    // 4.
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0]->Id, 1) << "one per hero, the first";
    EXPECT_EQ(defaults[1]->Id, 4);
    // Many lookups have gone over these rows by now, yet the line counts once, so it is not
    // printed for each call.
    EXPECT_EQ(errors.Count("heroshowsheroshowsheroshows-----4"), 1u);

    dm.heroshowLevs = ListOf<heroshow_level>(
        [](heroshow_level& r) {
            r.Id = 20, r.Heroid = 10, r.boneHang = {{"a", "fx1"}, {"b"}, {"c", "fx1"}, {"d", "fx2"}};
        },
        [](heroshow_level& r) { r.Id = 21, r.Heroid = 12, r.boneHang = {{"only"}}; },
        [](heroshow_level& r) { r.Id = 22, r.Heroid = 13; });
    const auto* effects = dm.GetHeroSkinEffList(10);
    ASSERT_NE(effects, nullptr);
    // The second text of each bone entry is the effect. "b" has none and is skipped, "c" repeats
    // fx1 and is dropped, and "d" adds fx2, which leaves two in the order they were met.
    EXPECT_EQ(*effects, (std::vector<std::string>{"fx1", "fx2"}));
    ASSERT_NE(dm.GetHeroSkinEffList(12), nullptr) << "the list exists though nothing was added";
    EXPECT_TRUE(dm.GetHeroSkinEffList(12)->empty());
    // Callers have to handle both outcomes: an empty list for hero 12, whose only bone names no
    // effect, and null with a report for hero 13, who has no bones.
    EXPECT_EQ(dm.GetHeroSkinEffList(13), nullptr) << "a row without bones adds no list";
    EXPECT_EQ(errors.Count("no find HeroSkinEffList by heroid : 13"), 1u);
    // Keyed by the row's Id and not by its hero: row 21 belongs to hero 12.
    EXPECT_EQ(dm.GetHeroShowLvById(21)->Id, 21);
    EXPECT_EQ(dm.GetHeroShowLvById(99), nullptr);
    EXPECT_EQ(errors.Count("no find heroshow_level cfg by id : 99"), 1u);

    dm.skinData = ListOf<skin>([](skin& r) { r.Id = 30; });
    const skin* s = dm.GetSkinById(30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dm.GetSkinById(31), nullptr);
    // With only these tables bound, the skin comes back as the same pointer, not as a copy or
    // null.
    EXPECT_EQ(dm.GetNewSkinToOldSkin(s), s);
    EXPECT_EQ(dm.GetGodModelNameById(10), nullptr);
    // The model name lookup above gives null when it finds nothing, but the icon lookup hands back
    // the caller's own text.
    EXPECT_EQ(dm.GetGodIconById(10, "icon_a"), "icon_a");
    dm.heroTowerData = ListOf<hero_tower>([](hero_tower& r) { r.Id = 40; });
    EXPECT_EQ(dm.GetHeroTowerById(40)->Id, 40);
    EXPECT_EQ(dm.GetHeroTowerById(41), nullptr);
    // No hero list is bound to this manager; the hero ids in the show tables do not count as
    // heroes.
    EXPECT_EQ(dm.GetHeroCountByType(1), 0) << "nothing counted before the hero index is filled";
}

}  // namespace

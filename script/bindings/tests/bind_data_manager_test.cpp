// DataManager from Lua: lookups by their names (default arguments as overloads), bound lists as
// lists of rows of their record classes, dictionaries as tables.
#include <memory>
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/TD_rank.h"
#include "config/generated/records/arpg_reward.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/item.h"
#include "config/generated/records/mainTask.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/techUpgrade.h"
#include "config/generated/records/type_sp_city.h"
#include "config/tests/data_manager_fixture.h"
#include "script/bindings/tests/binding_fixture.h"
#include "script/lua/lua_types.h"

namespace {

using dmtest::ListOf;

class DataManagerBindingTest : public bindings_test::BindingTest {
public:
    DataManagerBindingTest() {
        ScriptBindings::BindConfig(env.Binder());
        ScriptBindings::BindDataManager(env.Binder());
    }
    ~DataManagerBindingTest() override {
        DataManager& dm = DataManager::Instance();
        dm.skillData.reset();
        dm.buffData.reset();
        dm.fettersRestraintList.reset();
        dm.techUpgradeData.reset();
        dm.formationLevelList.reset();
        dm.arpg_rewards.reset();
        dm.main_task.reset();
        dm.itemData.reset();
        dm.TowerRankRewards.reset();
        dm.sp_cityList.reset();
        dm.heroData.reset();
    }
};

TEST_F(DataManagerBindingTest, LookupsListsAndDictionaries) {
    DataManager& dm = DataManager::Instance();
    dm.skillData = ListOf<skill>([](skill& r) { r.Id = 0; }, [](skill& r) { r.Id = 101; });
    dm.buffData = ListOf<buff>([](buff& r) { r.Id = 7; });
    dm.fettersRestraintList =
        ListOf<fettersRestraint>([](fettersRestraint& r) { r.id = 1, r.bondId = 3, r.type = 1; },
                                 [](fettersRestraint& r) { r.id = 2, r.bondId = 3, r.type = 2; });
    dm.techUpgradeData = ListOf<techUpgrade>([](techUpgrade& r) { r.Id = 5, r.techId = 8, r.level = 2; });
    env.DoString("dm = CS.DataManager.Instance()", "setup");
    Run({
        {"dm:GetSkillById(101).Id", "101"},
        {"dm:GetSkillById(101).RecordName", "skill"},
        {"dm:GetSkillById(0)", "nil"},
        {"dm:GetBuffById(7).Id", "7"},
        {"dm:GetBuffById(8)", "nil"},
        {"dm:GetFettersRestraintByBondId(3).id", "1"},     // the default type 1
        {"dm:GetFettersRestraintByBondId(3, 2).id", "2"},  // the overload with the type
        {"#dm.skillData", "2"},
        {"dm.skillData[1].Id", "101"},
        {"#dm.pointData", "0"},  // not bound: an empty list
        {"dm:GetPointById(1)", "nil"},
        {"dm:GetUpCfgByLv(8, 2).Id", "5"},
        {"dm.techupgradeDic[8002].Id", "5"},  // keyed by techId * 1000 + level
        {"dm:IsReady()", "false"},
        {"dm:GetShowIdByHeroId(1):GetWearID()", "0"},  // no skins known: the shared default
        {"dm:GetSelfHeroShowInfoListById(1).skinList.Count", "0"},
        {"dm:GetSelfHeroShowInfoListById(1).heroId", "1"},
        {"dm:GetSkillById('x')", "GetSkillById", true},
    });
}

// The two dictionaries the scripts read as properties, built on the first read.
TEST_F(DataManagerBindingTest, FormationLevelAndArpgRewardDictionaries) {
    DataManager& dm = DataManager::Instance();
    dm.formationLevelList =
        ListOf<formation_level>([](formation_level& r) { r.Id = 1, r.type = 2, r.level = 1; },
                                [](formation_level& r) { r.Id = 2, r.type = 2, r.level = 2; },
                                [](formation_level& r) { r.Id = 3, r.type = 4, r.level = 1; });
    dm.arpg_rewards = ListOf<arpg_reward>(
        [](arpg_reward& r) { r.Id = 9, r.seasonType = 1, r.difficultType = 2, r.bossLayer = 3; });
    env.DoString("dm = CS.DataManager.Instance()", "setup");
    Run({
        {"dm.formationLevel[2][2].Id", "2"},
        {"dm.formationLevel[4][1].Id", "3"},
        {"dm.formationLevel[3]", "nil"},
        {"dm:GetFormationMaxLevel(2)", "2"},
        {"dm.arpgReward_Dict[1020003].Id", "9"},
        {"dm:GetArpgReward(1, 2, 3).Id", "9"},
    });
    EXPECT_EQ(dm.formationLevel().at(2).size(), 2u);
}

// Every kind of row result crosses as it would by the value rule: a list the manager keeps goes by
// reference (the same Lua value each time), a list made for the call is the script's own copy, a
// missing list is nil, and a dictionary of row lists is a table of lists.
TEST_F(DataManagerBindingTest, RowListsCrossByReferenceByCopyOrAsNil) {
    DataManager& dm = DataManager::Instance();
    dm.main_task = ListOf<mainTask>([](mainTask& r) { r.Id = 11, r.incidentType = 4; },
                                    [](mainTask& r) { r.Id = 12, r.incidentType = 4; });
    dm.itemData = ListOf<item>([](item& r) { r.Id = 21, r.type = 6; });
    dm.TowerRankRewards =
        ListOf<TD_rank>([](TD_rank& r) { r.rankType = 2; }, [](TD_rank& r) { r.rankType = 3; });
    dm.sp_cityList = ListOf<type_sp_city>([](type_sp_city& r) { r.Id = 31, r.buildingId = 5; },
                                          [](type_sp_city& r) { r.Id = 32, r.buildingId = 5; });
    env.DoString("dm = CS.DataManager.Instance()", "setup");
    Run({
        {"#dm:GetMainTasksByIncidentType(4)", "2"},
        {"dm:GetMainTasksByIncidentType(4)[1].Id", "12"},
        {"dm:GetMainTasksByIncidentType(4) == dm:GetMainTasksByIncidentType(4)", "true"},
        {"#dm:GetMainTasksByIncidentType(9)", "0"},
        {"dm:GetTypeItem(6)[0].Id", "21"},
        {"dm:GetTypeItem(7)", "nil"},
        {"#dm:GetTowerRankRewards(3)", "1"},
        {"dm:GetTowerRankRewards(3) == dm:GetTowerRankRewards(3)", "false"},
        {"#dm.sp_cityDic[5]", "2"},
        {"dm.sp_cityDic[5][1].Id", "32"},
        {"(tostring(dm.itemData):match('^[^:]*'):gsub(' ', ''))", "List<constitem*>"},
        {"dm.itemData == dm.itemData", "false"},  // a new list of the rows on every read
        {"dm:GetTypeItem('x')", "bad argument #1 to 'DataManager.GetTypeItem' (int32 expected, got string)",
         true},
    });
}

// Rows taken as parameters are read as their record class, and nothing else is.
TEST_F(DataManagerBindingTest, RowParametersAreReadAsTheirRecordClass) {
    DataManager& dm = DataManager::Instance();
    dm.heroData = ListOf<hero>([](hero& r) { r.Id = 1; });
    dm.skillData = ListOf<skill>([](skill& r) { r.Id = 101; });
    env.DoString("dm = CS.DataManager.Instance()", "setup");
    Run({
        {"dm:GetHeromoraleRise(dm.heroData[0])", "0"},  // no morale rule known
        {"dm:GetNewSkinToOldSkin(nil)", "nil"},
        {"dm:GetHeromoraleRise(dm.skillData[0])",
         "bad argument #1 to 'DataManager.GetHeromoraleRise' (hero expected, got skill)", true},
        {"dm:GetHeromoraleRise(nil)",
         "bad argument #1 to 'DataManager.GetHeromoraleRise' (hero expected, got nil)", true},
        {"dm:GetNewSkinToOldSkin(dm.skillData[0])",
         "bad argument #1 to 'DataManager.GetNewSkinToOldSkin' (skin expected, got skill)", true},
    });
}

// Patch hooks convert a lookup's arguments and result by type: binding the surface registers the
// converters of the row, list and list-pointer types its lookups answer and take.
TEST_F(DataManagerBindingTest, TheConvertersOfRowTypesAreRegistered) {
    // A type's name is spelled by its compiler: compared without spaces and default allocators.
    const auto name = [](const std::type_info& type) {
        const lua::TypeOps* ops = lua::FindTypeOps(type);
        const std::string text =
            std::regex_replace(ops ? ops->name : std::string("none"), std::regex(" "), "");
        return std::regex_replace(text, std::regex(",std\\.allocator<[^<>]*>"), "");
    };
    EXPECT_EQ(name(typeid(const skill*)), "constskill*");
    EXPECT_EQ(name(typeid(const std::vector<const item*>*)), "conststd.vector<constitem*>*");
    EXPECT_EQ(name(typeid(std::vector<const mainTask*>)), "std.vector<constmainTask*>");
    EXPECT_EQ(name(typeid(hero)), "hero");
}

}  // namespace

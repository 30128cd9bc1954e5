// DataManager from Lua: lookups by their names (default arguments as overloads), bound lists as
// lists of rows of their record classes, dictionaries as tables.
#include <memory>

#include "config/data_manager.h"
#include "config/generated/records/arpg_reward.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/techUpgrade.h"
#include "config/tests/data_manager_fixture.h"
#include "script/bindings/tests/binding_fixture.h"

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

}  // namespace

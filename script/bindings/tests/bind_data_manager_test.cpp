// DataManager from Lua: lookups by their names (default arguments as overloads), bound lists as
// lists of rows of their record classes, dictionaries as tables.
#include <memory>

#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/fettersRestraint.h"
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
        {"dm:GetSkillById('x')", "GetSkillById", true},
    });
}

}  // namespace

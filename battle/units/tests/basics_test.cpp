// The battle basics: skins, constants and formulas, damage events with the crit effect, the damage
// line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "assets/tests/pool_fixture.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/damage_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/attribute.h"
#include "config/generated/table_enums.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/core/transform.h"

namespace {

using units_test::TestFighter;

TEST(HeroSkins, TheWornSkinOfAParsedText) {
    struct Case {
        const char* text;
        std::int32_t worn;
        std::int32_t wearId;
        std::size_t count;
    };
    for (const Case& c :
         std::vector<Case>{{"0|1&3|2", 3, 3, 2}, {"0|1&3|2", 5, 0, 2}, {"3|2", 7, 0, 1}, {"", 1, 0, 0}}) {
        const HeroSkinCollection skins = HeroSkinCollection::Parse(1001, c.worn, c.text);
        EXPECT_EQ(skins.heroId, 1001);
        EXPECT_EQ(skins.skinList.size(), c.count) << c.text;
        EXPECT_EQ(skins.GetWearID(), c.wearId) << c.text << " worn " << c.worn;
    }
    const HeroSkinCollection two = HeroSkinCollection::Parse(1001, 3, "0|1&&3|2&");
    ASSERT_EQ(two.skinList.size(), 2u) << "empty items are ignored";
    EXPECT_FALSE(two.skinList[0].isWear);
    EXPECT_EQ(two.skinList[1].skinLev, 2);
    EXPECT_EQ(&HeroSkinCollection::Parse(1, 7, "3|2").GetWear(),
              &HeroSkinCollection::Value0().skinList.front());
    EXPECT_EQ(&HeroSkinCollection::Value0(), &HeroSkinCollection::Value0());
    EXPECT_EQ(HeroSkinCollection::Value1().GetWearID(), 1);
    EXPECT_THROW(HeroSkinCollection::Parse(1, 0, "3"), std::invalid_argument);
    EXPECT_THROW(HeroSkinCollection::Parse(1, 0, "3|x"), std::invalid_argument);
}

TEST(GlobalDataFormulas, RatiosAndTheBossAttack) {
    EXPECT_EQ(GlobalData::GetHarmReduceRatioValue(0.8f, 0.0f), 0.8f);
    EXPECT_EQ(GlobalData::GetHarmReduceRatioValue(0.8f, -0.25f), 0.6f);
    EXPECT_EQ(GlobalData::GetHarmTenacityRatioValue(2.0f, 0.25f), 1.5f);
    EXPECT_EQ(GlobalData::GetHarmReduceRatioValue(5.0f, 0.0f, 0.0f), 5.0f);
    EXPECT_EQ(GlobalData::GetHarmReduceRatioValue(5.0f, 1.0f, 0.0f), 12.0f) << "kept: it jumps at 0";
    EXPECT_EQ(GlobalData::GetAttackByBoss(1, 10, 100, 1.2f, 1.1f), 100.0f);
    const float expected = 100.0f * static_cast<float>(std::pow(static_cast<double>(1.2f), 11.0));
    EXPECT_EQ(GlobalData::GetAttackByBoss(12, 10, 100, 1.2f, 1.1f), expected);
    EXPECT_EQ(GlobalData::GetAttackByBoss(10, 10, 100, 1.2f, 1.1f),
              100.0f * static_cast<float>(std::pow(static_cast<double>(1.1f), 9.0)))
        << "up to lowLevel the low factor";
    EXPECT_EQ(GlobalData::energyMax, 1000);
    EXPECT_EQ(GlobalData::ModelName::LvBu_01, "LvBuModel_01");
    EXPECT_EQ(GlobalData::ModelName::QinShiHuang_01, "QingShiHuangModel_01");
    EXPECT_EQ(GlobalData::ModelName::Bird, "BirdModel");
    EXPECT_EQ(static_cast<int>(GlobalData::SoldierType::God), 20);
    EXPECT_EQ(static_cast<int>(GlobalData::SoldierKind::Archer), 3);
}

TEST(GlobalDataFormulas, ParseAttrStrSumsPairsIntoOneSharedTable) {
    DataManager::Instance().attrcfgs = dmtest::ListOf<attribute>([](attribute& a) {
        a.Id = 1;
        a.cskey = AttrEnum::attBase;
    });
    auto pair = [](std::int32_t length, std::int32_t id, float value) {
        auto p = std::make_unique<TDIF>();
        p->Length = length;
        p->arg0 = id;
        p->arg1 = value;
        return p;
    };
    std::vector<std::unique_ptr<TDIF>> pairs;
    pairs.push_back(pair(2, 1, 5));
    pairs.push_back(pair(2, 1, 7));
    pairs.push_back(pair(1, 1, 100));
    pairs.push_back(pair(2, 99, 100));
    auto& first = GlobalData::ParseAttrStr(pairs);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.at(AttrEnum::attBase), 12.0f);

    std::vector<std::unique_ptr<TDIF>> leadingEmpty;
    leadingEmpty.push_back(pair(0, 0, 0));
    leadingEmpty.push_back(pair(2, 1, 5));
    auto& second = GlobalData::ParseAttrStr(leadingEmpty);
    EXPECT_EQ(&second, &first) << "one shared table";
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(GlobalData::ParseAttrStr(nullptr).empty());
    DataManager::Instance().attrcfgs = nullptr;
}

TEST(DamageLines, DamageLogInfoPrintsItsTwentyOneValues) {
    DamageLogInfo info;
    info.teamType = 1;
    info.heroid = 201;
    info.enemyHeroid = 111;
    info.skillType = 2;
    info.skillId = 5001;
    info.damage = 12.5f;
    info.bCrit = true;
    info.heroName = "not printed";
    info.enemyBeforeHp = 99;
    EXPECT_EQ(info.ToString(), "1|201|111|2|5001|12.5|True|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

// The crit effect comes from the model pool over the scratch asset root.
class DamageEffect : public asset_test::PoolFixture {
protected:
    DamageEffect() {
        dir.Write("Assets/Art/Effect/Prefab/Eff_Skill_Blood.prefab", R"({"name": "Blood"})");
        Reopen();
        BattleUnits::Startup();
    }
    ~DamageEffect() override { BattleUnits::Reset(); }

    engine::GameObject* Blood() { return engine::GameObject::Find("Blood(Clone)"); }
};

TEST_F(DamageEffect, ACritOutsideHangUpShowsTheBloodForHalfASecondAndHandlersRunFirst) {
    auto* go = engine::GameObject::Create("unit");
    auto* middle = engine::GameObject::Create("middle");
    middle->GetTransform()->SetParent(go->GetTransform());
    auto* unit = FakeBehaviourManager::AddComponent<TestFighter>(go);
    unit->middle = middle->GetTransform();
    DamageManager damage(unit);
    std::vector<DamageEventArgs> heard;
    damage.OnDamage.AddListener(engine::Unowned([&](DamageManager* sender, const DamageEventArgs& e) {
        EXPECT_EQ(sender, &damage);
        heard.push_back(e);
    }));
    damage.GetDamage(nullptr, 40.0f, 7, true, false, false, 1234, true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].damage, 40.0f);
    EXPECT_EQ(heard[0].skillId, 7);
    EXPECT_EQ(heard[0].skillReleaseTime, 1234);
    EXPECT_TRUE(heard[0].bCrit);
    EXPECT_EQ(heard[0].damagePercent, 0.0f);
    for (int i = 0; i < 3 && !Blood(); ++i)
        player.RunFrame();
    engine::GameObject* blood = Blood();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetTransform()->Parent(), middle->GetTransform());
    EXPECT_TRUE(blood->ActiveSelf());
    // One-second frames: after 0.5 s of game time it is back in the pool (inactive).
    player.RunFrame();
    EXPECT_FALSE(blood->ActiveInHierarchy());
}

TEST_F(DamageEffect, InHangUpACritRaisesTheEventButShowsNothing) {
    auto* unit = FakeBehaviourManager::AddComponent<TestFighter>(engine::GameObject::Create("unit"));
    unit->SetIsHangUpMode(true);
    DamageManager damage(unit);
    int heard = 0;
    damage.OnDamage.AddListener(engine::Unowned([&](DamageManager*, const DamageEventArgs&) { ++heard; }));
    damage.GetDamage(nullptr, 1.0f, 0, true, true, false, 0, true);
    player.RunFrames(3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Blood(), nullptr);

    damage.GetPercentDamage(nullptr, 0.1f);
    damage.ClearMemory();
    damage.GetDamage(nullptr, 1.0f, 0, false, false, false, 0, true);
    EXPECT_EQ(heard, 2) << "no handler after ClearMemory";
}

}  // namespace

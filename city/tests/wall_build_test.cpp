// The wall buildings: the record's rows, derived values and change calls (missing rows read as
// nothing, reported once), and the component's count-down, effects and scaffold as the record
// and the scripts' updates change, with a loader that hands the scaffold over when the test says.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "city/tests/city_fixture.h"
#include "city/tests/held_prefab_loader.h"

namespace city_test {
namespace {

TEST_F(CityFixture, WallRecordsReadTheirRowsAndFireOnChangesOnly) {
    struct Case {
        std::int32_t id, level;
        std::int32_t type, site;
        const char* model;
        bool max;
        std::int32_t maxTime, maxHp;
    };
    const Case cases[] = {
        {301, 3, 1, 2, "Catapult", false, 240, 451},  // level 4's time; floor(1.5 * 300.9f)
        {301, 5, 1, 2, "Catapult", true, 300, 752},   // the top level counts its own
        {302, 1, 2, 4, "Crossbow", true, 30, 0},      // a column the level table lacks: 0
        {303, 1, 1, 6, "", false, 120, 0},            // no hero row
        {999, 2, 0, 0, "", true, 0, 0},               // no wall row: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto vo = WallBuildVo::Create(c.id, c.level, 10, -1, -1);
        EXPECT_EQ(vo->type(), c.type);
        EXPECT_EQ(vo->site(), c.site);
        EXPECT_EQ(vo->prefebName(), c.model);
        EXPECT_EQ(vo->IsMaxLV(), c.max);
        EXPECT_EQ(vo->MaxTime(), c.maxTime);
        EXPECT_EQ(vo->MaxHp(), c.maxHp);
        EXPECT_EQ(vo->MaxHp(), c.maxHp);
    }
    EXPECT_EQ(log.CountContaining("wall_weapon has no row 999"), 1u);
    // A product of the two table values past the int range, or not a number, is no hp.
    for (const float quality : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        for (const auto& row : *DataManager::Instance().heroData)
            if (row->Id == 9101) row->hpQualityAdd = quality;
        EXPECT_EQ(WallBuildVo::Create(301, 3, 10, -1, -1)->MaxHp(), 0) << quality;
    }
    for (const auto& row : *DataManager::Instance().heroData)
        if (row->Id == 9101) row->hpQualityAdd = 1.5f;
    EXPECT_EQ(log.CountContaining("hero has no row 9777"), 1u);

    auto vo = WallBuildVo::Create(301, 1, 5, -1, -1);
    int fired = 0;
    vo->CallBack.AddListener(engine::Unowned([&] { ++fired; }));
    vo->SetBuildingTime(-1);
    vo->SetRepairEndTime(-1);
    EXPECT_EQ(fired, 0);
    vo->SetBuildingTime(5000);
    vo->SetRepairEndTime(0);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(vo->lvCfg()->upgradeTime, 60);
    vo->SetLevel(2);  // a new level reads its own row
    EXPECT_EQ(vo->lvCfg()->upgradeTime, 120);
    vo->Recycle();
    vo->SetBuildingTime(6000);
    EXPECT_EQ(fired, 2);
}

class WallBuildTest : public CityFixture {
protected:
    WallBuildTest() {
        held = std::make_shared<HeldPrefabLoader>(loader);
        ::SceneEntityBase::SetCurAssetLoader(held);
        engine::GameObject* template_ = MakeCountDown("TimeDownWindow");
        template_->SetActive(false);
        nodes = engine::GameObject::Create("TimeDownNode")->AddComponent<WallBuildTimeDownNode>();
        nodes->prefab = template_;
        slot = engine::GameObject::Create("Slot");
        engine::GameObject* model = engine::GameObject::Create("Catapult");
        model->GetTransform()->SetParent(slot->GetTransform(), false);
        for (const char* node : {"Effect_Upgrade", "Effect_Hammer", "Effect_Build"})
            engine::GameObject::Create(node)->GetTransform()->SetParent(model->GetTransform(), false);
        building = slot->AddComponent<WallBuildComponent>();
    }

    int Showing(std::int32_t effectId) {
        int n = 0;
        for (const auto& e : MapEffectMgr::Instance().ShowingEffects)
            n += e && e->EffectID == effectId && e->isShowing;
        return n;
    }
    engine::Transform* Node(const char* name) { return slot->GetTransform()->GetChild(0)->Find(name); }

    std::shared_ptr<HeldPrefabLoader> held;
    WallBuildTimeDownNode* nodes = nullptr;
    engine::GameObject* slot = nullptr;
    WallBuildComponent* building = nullptr;
};

TEST_F(WallBuildTest, NoFutureEndShowsNoCountDownAndRemovesAnOldOne) {
    nodes->Item(301);
    for (std::int64_t end : {std::int64_t{-1}, std::int64_t{0}, Now() - 5}) {
        SCOPED_TRACE(end);
        building->SetWallBuildVo(WallBuildVo::Create(301, 3, 10, end, -1));
        EXPECT_TRUE(nodes->dic.empty());
        EXPECT_FALSE(building->timeCom.Get());
        EXPECT_EQ(held->requests, 0);
        EXPECT_EQ(Showing(WallBuildComponent::kUpgradeEffect), 0);
    }
}

TEST_F(WallBuildTest, AnUpgradeCountsDownUnderItsScaffoldAndHammerUntilTheLevelRises) {
    auto vo = WallBuildVo::Create(301, 3, 10, Now() + 240000, -1);
    building->SetWallBuildVo(vo);
    ASSERT_EQ(nodes->dic.count(301), 1u);
    engine::GameObject* countDown = nodes->dic[301].Get();
    EXPECT_EQ(countDown->GetTransform()->LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    TimeDownComponent* count = building->timeCom.Get();
    ASSERT_EQ(count, countDown->GetComponent<TimeDownComponent>());
    EXPECT_EQ(count->maxTime, 240.0f);  // level 4's time
    EXPECT_EQ(TextOf(countDown), "00:04:00");
    EXPECT_EQ(countDown->GetComponent<engine::PositionConstraint>()->translationOffset,
              (engine::Vector3{-300.0f, -175.0f, 0.0f}));
    EXPECT_EQ(Showing(WallBuildComponent::kUpgradeEffect), 1);
    ASSERT_TRUE(building->UpgradeEffect);
    EXPECT_EQ(building->UpgradeEffect->parent.Get(), Node("Effect_Hammer"));
    // The scaffold is asked for once, however often it is shown before it comes.
    building->OnShowScaffold();
    EXPECT_EQ(held->requests, 1);
    held->Deliver();
    Frames(1);
    ASSERT_TRUE(building->Scaffold.Get());
    EXPECT_EQ(building->Scaffold->GetTransform()->Parent(), Node("Effect_Build"));
    EXPECT_TRUE(building->Scaffold->ActiveSelf());

    // A later end moves the running count-down's end; nothing new is made.
    vo->SetBuildingTime(Now() + 300000);
    EXPECT_EQ(count->endTime, vo->buildingTime());
    vo->SetRepairEndTime(9);
    EXPECT_EQ(count->endTime, vo->buildingTime());
    EXPECT_EQ(Showing(WallBuildComponent::kUpgradeEffect), 1);

    // The same level: nothing plays. A higher one: 10001 once, and the upgrade look goes.
    building->UpDataLv(3);
    EXPECT_EQ(Showing(WallBuildComponent::kLevelUpEffect), 0);
    building->UpDataLv(4);
    EXPECT_EQ(vo->level(), 4);
    EXPECT_EQ(Showing(WallBuildComponent::kLevelUpEffect), 1);
    EXPECT_EQ(Showing(WallBuildComponent::kUpgradeEffect), 0);
    EXPECT_FALSE(building->Scaffold.Get());
    EXPECT_FALSE(building->isOnShowScaffold);
    EXPECT_EQ(held->given, (std::vector<std::string>{WallBuildComponent::ScaffoldPath}));
    EXPECT_TRUE(nodes->dic.empty());
    EXPECT_FALSE(building->timeCom.Get());
    EXPECT_TRUE(log.Contains("UpDataLv=>4"));
}

TEST_F(WallBuildTest, TheEndOfTheCountDownAsksTheScriptsToCheck) {
    building->SetWallBuildVo(WallBuildVo::Create(302, 1, 10, Now() + 2000, -1));
    EXPECT_EQ(building->timeCom->maxTime, 30.0f);  // the top level counts its own time
    Frames(1);
    EXPECT_TRUE(troopFlow->checks.empty());
    Frames(1);
    EXPECT_EQ(troopFlow->checks, (std::vector<std::int32_t>{302}));
    EXPECT_TRUE(log.Contains("OnUpLvCompleted>>>>id=302"));
    // The count-down stays until the level rises or the upgrade is cancelled.
    EXPECT_EQ(nodes->dic.count(302), 1u);
    building->CancelUplv();
    EXPECT_TRUE(nodes->dic.empty());
    EXPECT_EQ(Showing(WallBuildComponent::kUpgradeEffect), 0);
}

TEST_F(WallBuildTest, TheRepairedEffectPlaysOnlyAtFullHpWithARepairEndOfZero) {
    auto vo = WallBuildVo::Create(301, 3, 10, -1, -1);
    building->SetWallBuildVo(vo);
    const std::int32_t full = vo->MaxHp();
    building->UpDataHp(full);  // never repaired: -1
    EXPECT_EQ(Showing(WallBuildComponent::kRepairedEffect), 0);
    building->UpDataEndTime(5);
    building->UpDataHp(full);
    EXPECT_EQ(Showing(WallBuildComponent::kRepairedEffect), 0);
    building->UpDataEndTime(0);
    building->UpDataHp(full - 1);
    EXPECT_EQ(Showing(WallBuildComponent::kRepairedEffect), 0);
    building->UpDataHp(full);
    EXPECT_EQ(Showing(WallBuildComponent::kRepairedEffect), 1);
    EXPECT_EQ(vo->hp, full);
    // The wall node's own repaired effect.
    engine::GameObject* wall = engine::GameObject::Create("WallNode");
    auto* node = wall->AddComponent<WallNodeComponent>();
    EXPECT_EQ(WallNodeComponent::instance(), node);
    node->OnPlayFixEff();
    EXPECT_EQ(Showing(WallNodeComponent::kRepairedEffect), 1);
}

TEST_F(WallBuildTest, AScaffoldArrivingAfterItsComponentGoesBackToTheLoader) {
    building->SetWallBuildVo(WallBuildVo::Create(301, 3, 10, Now() + 60000, -1));
    ASSERT_EQ(held->requests, 1);
    auto vo = building->GetWallBuildVo();
    engine::Object::Destroy(slot);
    Frames(1);
    held->Deliver();
    Frames(1);
    EXPECT_EQ(held->given, (std::vector<std::string>{WallBuildComponent::ScaffoldPath}));
    // The record lost its listener with its component: a new end makes no count-down.
    nodes->DestroyPrefab(301);
    vo->SetBuildingTime(Now() + 120000);
    EXPECT_TRUE(nodes->dic.empty());
}

TEST_F(WallBuildTest, AModelWithoutNodesCarriesTheEffectsItself) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* plain = bare->AddComponent<WallBuildComponent>();
    plain->SetWallBuildVo(WallBuildVo::Create(302, 1, 10, -1, -1));
    EXPECT_EQ(plain->UpLvNode(), bare->GetTransform());
    EXPECT_TRUE(log.Contains("没有加载该模型Crossbow预制体"));
    engine::GameObject::Create("Model")->GetTransform()->SetParent(bare->GetTransform(), false);
    EXPECT_EQ(plain->HammerNode(), bare->GetTransform());
    // Without a record nothing reads one.
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    auto* none = empty->AddComponent<WallBuildComponent>();
    none->UpDataLv(3);
    none->UpDataHp(3);
    none->CreateTimeDown();
    none->CancelUplv();
    EXPECT_TRUE(nodes->dic.empty());
}

}  // namespace
}  // namespace city_test

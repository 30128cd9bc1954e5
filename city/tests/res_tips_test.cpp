// Resource tips on the one-second player and the server clock: readiness in whole seconds, the
// timer armed with the full show time, the zoom types by kind, the click sounds, the manager's
// lists and release, and TimeOutUtils.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/tests/asset_fixture.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "city/tests/city_core_fixture.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/mono/timer_service.h"
#include "platform/anim/position_constraint.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "util/ui_widget.h"
#include "worldmap/elements/base/net_element_data_base.h"

namespace city_core_test {
namespace {

// Runs BuildingResTipsMgr and its tips against config rows, a Lua show time and a tip template
// made by the fixture. CheckResTips creates a tip or refreshes the one with that id;
// UpdateBuildingReceiveTime then has the tip compare the time since the receive time with its show
// time and either show itself, if the zoom allows, or arm a timer. Receive times are server-clock
// milliseconds, show times are seconds, and a frame moves the timers on by one second. The tests
// watch shared state: the Lua counter asked, the clicks list and the ids played by the audio
// links.
constexpr std::int32_t kTipsFarm = 9301;    // collects, resource 8
constexpr std::int32_t kTipsHouse = 9302;   // does not collect
constexpr std::int32_t kTipsQuarry = 9303;  // collects, resource "stone" (no integer)
constexpr std::int32_t kTipsRes = 313;      // the tip offset row

class ResTipsTest : public CityCoreFixture {
protected:
    ResTipsTest() {
        UIWidget::RegisterCopyRedirect();
        auto& dm = DataManager::Instance();
        // The rows are copied into fresh lists that replace the old ones whole, so the base
        // fixture's buildings stay available beside the three added here.
        auto kinds = std::make_shared<DataIndex::RowList<::buildings>>();
        for (const auto& kept : *dm.buildingsData)
            kinds->push_back(std::make_unique<::buildings>(*kept));
        auto add = [&](std::int32_t id, bool collect, const char* resource, const char* icon) {
            auto row = std::make_unique<::buildings>();
            row->Id = id;
            row->isCollect = collect ? 1 : 0;
            row->resource = resource;
            row->resTipsIcon = icon;
            kinds->push_back(std::move(row));
        };
        add(kTipsFarm, true, "8", "food");
        add(kTipsHouse, false, "9", "wood");
        add(kTipsQuarry, true, "stone", "0");
        dm.buildingsData = kinds;
        // The id lookup is emptied along with the swap; left as it was, it could still point at
        // the old rows and miss the new ids.
        dm.mbuildingDict = {};
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        for (const auto& kept : *dm.worldMapResData)
            res->push_back(std::make_unique<::worldMapRes>(*kept));
        auto row = std::make_unique<::worldMapRes>();
        row->Id = kTipsRes;
        row->tipsOffsetX = 0.5f;
        row->tipsOffsetY = 2.0f;
        res->push_back(std::move(row));
        dm.worldMapResData = res;
        dm.worldMapResDict = {};
        // food is the icon name of kTipsFarm, so the first test has a real picture to load. The
        // file is written before Reopen() so that the reopened assets contain it.
        dir.Write("Assets/Art/Atlas/WorldMapSceneUI/food.png", asset_test::PngBytes(4, 4));
        Reopen();
        // The show time is 300 seconds for whatever building and level is asked about; asked
        // counts the requests, which lets tests tell a repeated query from a skipped one.
        Lua("asked = 0 function CityMgr:GetShowTipsTime(b, l) asked = asked + 1 return 300 end");

        prefab = MakeTipTemplate();
        engine::GameObject* host = engine::GameObject::Create("BuildingResTipsMgr");
        mgr = host->AddComponent<BuildingResTipsMgr>();
        mgr->prefab = prefab;
        follow = engine::GameObject::Create("Farm")->GetTransform();
        // An InternalCity tip shows at this level and not at Internal, so tests that do not care
        // about zoom start where tips can appear.
        Zoom(MapConstant::InternalExtra);
        audio = std::make_shared<IAudioLinks>();
        BattleLinks::SetAudio(audio);
    }
    ~ResTipsTest() override { BattleLinks::SetAudio(nullptr); }

    // The tip template: image, position constraint, button, nothing, scaled transform.
    static engine::GameObject* MakeTipTemplate() {
        engine::GameObject* go = engine::GameObject::Create("ResTips");
        auto* widget = go->AddComponent<UIWidget>();
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->GetTransform()->SetParent(go->GetTransform(), false);
        widget->Bind(icon->AddComponent<engine::Image>());
        widget->Bind(go->AddComponent<engine::PositionConstraint>());
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->GetTransform()->SetParent(go->GetTransform(), false);
        widget->Bind(button->AddComponent<engine::Button>());
        // The empty fourth entry keeps the scaled transform in fifth place, since the parts are
        // told apart by their order.
        widget->Bind(nullptr);
        engine::GameObject* scaled = engine::GameObject::Create("Scaled");
        scaled->GetTransform()->SetParent(go->GetTransform(), false);
        widget->Bind(scaled->GetTransform());
        // Copies take over the inactive state, so a new tip is hidden until its first successful
        // check.
        go->SetActive(false);
        return go;
    }

    std::shared_ptr<NetElementDataBase> Data(std::int32_t id, std::int32_t kind, SceneElementType type,
                                             std::int64_t role = kOwnRole) {
        auto data = std::make_shared<NetElementDataBase>();
        data->SetId(id);
        data->SetConfig(DataManager::Instance().GetBuildingById(kind), type);
        data->SetWorldMapResId(kTipsRes);
        data->roleId = role;
        data->Setlevel(1);
        return data;
    }
    BuildingResTips* AddTip(std::int32_t id, std::int32_t kind = kTipsFarm,
                            SceneElementType type = SceneElementType::InternalCity) {
        mgr->CheckResTips(Data(id, kind, type), follow, [this, id] { clicks.push_back(id); });
        return mgr->Tip(id);
    }
    std::int64_t Now() { return TimerService::Inst()->serverTime(); }
    std::int64_t Asked() { return ZluaMgr::Instance().LuaEnv()->Global("asked").As<std::int64_t>(); }
    static engine::PositionConstraint* Constraint(BuildingResTips& tip) {
        return tip.m_ResTips.Get()->GetComponent<engine::PositionConstraint>();
    }

    engine::GameObject* prefab = nullptr;
    BuildingResTipsMgr* mgr = nullptr;
    engine::Transform* follow = nullptr;
    std::shared_ptr<IAudioLinks> audio;
    std::vector<std::int32_t> clicks;
};

TEST_F(ResTipsTest, ConstructionSetsTheWidgetAndTheZoomTypesByKind) {
    BuildingResTips* tip = AddTip(11);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TipsType, BuildingResTips::kBuildingTips);
    EXPECT_EQ(tip->BuildingId, 11);
    EXPECT_EQ(tip->m_ResId, 8);
    // -1 in both means that nothing has been reported yet, which is different from a reported time
    // of 0 or level 0, though none of them makes a tip ready.
    EXPECT_EQ(tip->m_receiveTime, -1);
    EXPECT_EQ(tip->m_level, -1);
    EXPECT_EQ(tip->m_showTipsTime, 300);
    EXPECT_EQ(Asked(), 1);
    EXPECT_TRUE(tip->ParentIsShow());
    engine::GameObject* go = tip->m_ResTips.Get();
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->Parent(), mgr->GetTransform());
    EXPECT_EQ(go->GetTransform()->Find("Scaled")->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(Constraint(*tip)->translationOffset, (engine::Vector3{0.5f, 2.0f, 0.0f}));
    Frames(2);  // the icon loads
    EXPECT_NE(go->GetTransform()->Find("Icon")->GetGameObject()->GetComponent<engine::Image>()->Sprite(),
              nullptr);

    BuildingResTips* village = AddTip(12, kTipsFarm, SceneElementType::Village);
    EXPECT_EQ(village->TipsType, BuildingResTips::kVillageTips);
    EXPECT_EQ(village->m_ResTips.Get()->GetTransform()->Find("Scaled")->LocalScale(),
              (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(mgr->GetHasTipsIdListByType(2), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(mgr->GetHasTipsIdListByType(1), (std::vector<std::int32_t>{11}));
}

TEST_F(ResTipsTest, OnlyOwnCollectingBuildingsGetATip) {
    mgr->CheckResTips(Data(21, kTipsHouse, SceneElementType::InternalCity), follow, nullptr);
    mgr->CheckResTips(Data(22, kTipsFarm, SceneElementType::InternalCity, kOtherRole), follow, nullptr);
    // This data has no config row at all, so the manager has to check the row before it asks
    // whether the building collects.
    auto rowless = std::make_shared<NetElementDataBase>();
    rowless->SetId(23);
    rowless->roleId = kOwnRole;
    mgr->CheckResTips(rowless, follow, nullptr);
    mgr->CheckResTips(nullptr, follow, nullptr);
    EXPECT_TRUE(mgr->m_TipsDic.empty());
    EXPECT_FALSE(mgr->GetIsTipsShow(21));
    mgr->UpdateBuildingShowState(21, true);  // no tip: ignored
    mgr->UpdateBuildingReceiveTime(21, 5, 1);
}

TEST_F(ResTipsTest, ReadinessInWholeSecondsOnTheServerClock) {
    struct Case {
        const char* name;
        std::int64_t ago;  // ms before now; -1: receive time -1; 0 with receive time 0
        std::int32_t level;
        bool ready;
        bool armed;
    };
    // A marker for the case that sends no report: the tip is checked as constructed, with -1 for
    // time and level.
    const std::int64_t never = -2;
    const Case cases[] = {
        {"never reported", never, -1, false, false},  {"receive time 0", 0, 3, false, false},
        {"299.9 s is 299 s", 299900, 1, false, true}, {"300 s", 300000, 1, true, false},
        {"level 0", 400000, 0, false, false},
    };
    std::int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingResTips* tip = AddTip(++id);
        if (c.ago == never) {
            tip->CheckBuildingRes();
        } else {
            // Worked: 299900 ms is cut to 299 s, less than 300, so the timer is armed; 300000 ms
            // is exactly 300 s and the tip shows at once. Level 0 blocks the tip even after 400 s
            // and arms nothing.
            const std::int64_t at = c.ago == 0 ? 0 : Now() - c.ago;
            mgr->UpdateBuildingReceiveTime(id, at, c.level);
        }
        EXPECT_EQ(tip->m_isShowRes, c.ready);
        EXPECT_EQ(tip->IsShow, c.ready);
        EXPECT_EQ(mgr->GetIsTipsShow(id), c.ready);
        EXPECT_EQ(tip->m_isStart, c.armed);
        if (c.armed) {
            EXPECT_EQ(tip->m_deltaTime, 300.0f);  // the full show time, not what is left
        }
    }
}

TEST_F(ResTipsTest, WithoutATimerServiceNothingIsReady) {
    BuildingResTips* tip = AddTip(140);
    // Taken before the patch, because Now() itself goes through TimerService::Inst() and would
    // call through null afterwards.
    const std::int64_t longAgo = Now() - 900000;
    // While the patch stands, Inst() returns null for its callers throughout the process, so it is
    // cleared before the checks.
    auto* inst = Rw::Patch::Registry::Instance().Find("TimerService", "Inst");
    inst->Set<TimerService*(TimerService*)>(
        [](TimerService*) { return static_cast<TimerService*>(nullptr); });
    mgr->UpdateBuildingReceiveTime(140, longAgo, 1);
    inst->Clear();
    EXPECT_FALSE(tip->m_isShowRes);
    EXPECT_FALSE(tip->IsShow);
    // No new report is sent: the receive time and level were kept although no clock was there, and
    // 900 s against 300 s is ready now.
    tip->CheckBuildingRes();
    EXPECT_TRUE(tip->m_isShowRes) << "ready once the clock is there";
}

TEST_F(ResTipsTest, TheArmedTimerShowsTheTipWhenItFires) {
    BuildingResTips* tip = AddTip(31);
    // 299.9 s have passed, yet the timer gets the full 300 s: after 299 frames of one second it
    // still runs, and the 300th fires it.
    mgr->UpdateBuildingReceiveTime(31, Now() - 299900, 1);
    ASSERT_TRUE(tip->m_isStart);
    Frames(299);
    EXPECT_FALSE(tip->IsShow);
    EXPECT_TRUE(tip->m_isStart);
    Frames(1);
    EXPECT_TRUE(tip->IsShow);
    EXPECT_FALSE(tip->m_isStart);
    EXPECT_TRUE(tip->m_ResTips.Get()->ActiveSelf());
    EXPECT_EQ(Constraint(*tip)->sourceCount(), 1);
    EXPECT_EQ(Constraint(*tip)->GetSource(0).sourceTransform.Get(), follow);
    // Hidden with its building: the follow source is cleared.
    mgr->UpdateBuildingShowState(31, false);
    EXPECT_FALSE(tip->IsShow);
    EXPECT_FALSE(tip->m_ResTips.Get()->ActiveSelf());
    // The source entry stays in the constraint and its transform alone is set to null, so index 0
    // can still be read.
    EXPECT_EQ(Constraint(*tip)->GetSource(0).sourceTransform.Get(), nullptr);
}

TEST_F(ResTipsTest, ZoomTypesDecideAtTheMomentOfTheCheck) {
    struct Case {
        SceneElementType type;
        std::int32_t zoom;
        bool shown;
    };
    const Case cases[] = {
        {SceneElementType::Village, MapConstant::InternalExtra, true},
        {SceneElementType::Village, MapConstant::Internal, true},
        {SceneElementType::Village, MapConstant::Territory, true},
        {SceneElementType::Village, MapConstant::Territory + 1, false},
        {SceneElementType::InternalCity, MapConstant::InternalExtra, true},
        {SceneElementType::InternalCity, MapConstant::Internal, false},
    };
    std::int32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.zoom));
        // The zoom is set first because the report below makes the tip decide; a later zoom alone
        // changes nothing.
        Zoom(c.zoom);
        BuildingResTips* tip = AddTip(++id, kTipsFarm, c.type);
        mgr->UpdateBuildingReceiveTime(id, Now() - 400000, 2);
        EXPECT_EQ(tip->IsShow, c.shown);
    }
    // No re-check on a zoom change.
    Zoom(MapConstant::EarthExtra);
    EXPECT_TRUE(mgr->GetIsTipsShow(201));
}

TEST_F(ResTipsTest, ABrokenVillageNeverShowsAndReAsksTheShowTime) {
    auto data = Data(41, kTipsFarm, SceneElementType::Village);
    data->brokenVillageResId = 5;
    mgr->CheckResTips(data, follow, nullptr);
    BuildingResTips* tip = mgr->Tip(41);
    const std::int64_t at = Now() - 400000;
    const std::int64_t before = Asked();
    tip->UpdateReceiveTime(at, 2);
    tip->UpdateReceiveTime(at, 2);
    // Two identical reports ask twice: for a broken village the comparison with the stored values
    // does not cut the update short.
    EXPECT_EQ(Asked() - before, 2);
    EXPECT_FALSE(tip->IsShow);
    // Mended, the same values are ignored.
    data->brokenVillageResId = 0;
    // Level 3 makes this report differ from the earlier ones. The tip sees the cleared field
    // without another CheckResTips, because it shares the data object.
    tip->UpdateReceiveTime(at, 3);
    EXPECT_TRUE(tip->IsShow);
    const std::int64_t after = Asked();
    tip->UpdateReceiveTime(at, 3);
    EXPECT_EQ(Asked(), after);
}

TEST_F(ResTipsTest, ClicksPlayTheResourceSoundThenCallTheHandler) {
    EXPECT_EQ(BuildingResTips::SoundOf(8), 200009);
    EXPECT_EQ(BuildingResTips::SoundOf(9), 200007);
    EXPECT_EQ(BuildingResTips::SoundOf(10), 200008);
    // 3 stands for a resource without a sound of its own and gets the fallback, as does resource 0
    // in the next test.
    EXPECT_EQ(BuildingResTips::SoundOf(3), 200006);
    BuildingResTips* tip = AddTip(51);
    engine::Button* button = tip->m_ResTips.Get()->GetComponentInChildren<engine::Button>(true);
    ASSERT_NE(button, nullptr);
    rig->isCurMove = true;
    button->onClick.Invoke();
    EXPECT_TRUE(audio->PlayedIds().empty());
    EXPECT_TRUE(clicks.empty());
    rig->isCurMove = false;
    button->onClick.Invoke();
    EXPECT_EQ(audio->PlayedIds(), (std::deque<std::int32_t>{200009}));
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{51}));
}

TEST_F(ResTipsTest, ANonIntegerResourceIsItemZeroReportedOnce) {
    BuildingResTips* first = AddTip(61, kTipsQuarry);
    BuildingResTips* second = AddTip(62, kTipsQuarry);
    EXPECT_EQ(first->m_ResId, 0);
    EXPECT_EQ(second->m_ResId, 0);
    // The icon "0": no icon path, and the resource is not read at all.
    EXPECT_EQ(log.CountContaining("resource \"stone\""), 0u);
    auto data = Data(63, kTipsQuarry, SceneElementType::InternalCity);
    // A copy of the quarry row with another icon name, so that the resource is read this time. The
    // data is given the bare pointer, hence the row must live as long as the tips do.
    auto row = std::make_unique<::buildings>(*data->Config());
    row->resTipsIcon = "ore";
    data->SetConfig(row.get(), SceneElementType::InternalCity);
    mgr->CheckResTips(data, follow, nullptr);
    // A good building between the two bad ones: the second report of "stone" must still be held
    // back.
    mgr->CheckResTips(Data(64, kTipsFarm, SceneElementType::InternalCity), follow, nullptr);
    auto again = Data(65, kTipsQuarry, SceneElementType::InternalCity);
    again->SetConfig(row.get(), SceneElementType::InternalCity);
    mgr->CheckResTips(again, follow, nullptr);
    EXPECT_EQ(log.CountContaining("resource \"stone\""), 1u);
    EXPECT_EQ(mgr->Tip(63)->m_ResId, 0);
    rig->isCurMove = false;
    mgr->Tip(63)->OnClick();
    EXPECT_EQ(audio->PlayedIds().back(), 200006);
    // The tips are dropped by hand while row is still alive; it dies at the end of this test,
    // before the fixture's manager.
    mgr->OnDestroy();
}

TEST_F(ResTipsTest, ReAddingRefreshesAndReleaseDropsEveryTip) {
    BuildingResTips* tip = AddTip(71);
    engine::Transform* other = engine::GameObject::Create("Other")->GetTransform();
    std::int32_t secondHandler = 0;
    mgr->CheckResTips(Data(71, kTipsFarm, SceneElementType::InternalCity), other,
                      [&secondHandler] { ++secondHandler; });
    // Same object, new follow target and new handler: a re-add updates the tip in place, so
    // pointers to it stay good.
    EXPECT_EQ(mgr->Tip(71), tip);
    EXPECT_EQ(mgr->m_TipsDic.size(), 1u);
    EXPECT_EQ(tip->FollowTarget.Get(), other);
    tip->OnClick();
    EXPECT_EQ(secondHandler, 1);
    EXPECT_TRUE(clicks.empty());
    mgr->UpdateBuildingReceiveTime(71, Now() - 400000, 1);
    EXPECT_EQ(Constraint(*tip)->GetSource(0).sourceTransform.Get(), other);

    // These plain objects are kept in dic, apart from the tips in m_TipsDic. CretaeTipsPrefab
    // makes an active one, Item(id, true) an inactive one, and Item(id, false) looks up without
    // creating.
    engine::GameObject* plain = mgr->CretaeTipsPrefab(5);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->ActiveSelf());
    plain->SetActive(false);
    EXPECT_EQ(mgr->CretaeTipsPrefab(5), plain);
    EXPECT_FALSE(plain->ActiveSelf());  // an existing one keeps its state
    EXPECT_EQ(mgr->Item(6, false), nullptr);
    engine::GameObject* made = mgr->Item(6, true);
    EXPECT_FALSE(made->ActiveSelf());

    // The Ref is taken now because OnDestroy() drops the tip itself; the Ref turns null once the
    // frame has destroyed the object.
    engine::Ref<engine::GameObject> instance = tip->m_ResTips;
    mgr->OnDestroy();
    EXPECT_TRUE(mgr->m_TipsDic.empty());
    EXPECT_EQ(mgr->dic.size(), 2u);  // the plain objects stay
    Frames(1);
    EXPECT_EQ(instance.Get(), nullptr);
    mgr->DestoryObj(5);
    mgr->DestoryObj(99);
    EXPECT_EQ(mgr->dic.size(), 1u);
}

TEST_F(ResTipsTest, ShowCityResOfTimeOutUtilsNeverShowsWithItsEmptyZoomTable) {
    engine::GameObject* plain = mgr->CretaeTipsPrefab(81);
    TimeOutUtils utils;
    auto data = Data(81, kTipsFarm, SceneElementType::InternalCity);
    utils.SetData(data);
    utils.SetShowCityRes(true);
    EXPECT_TRUE(utils.ShowCityRes());
    EXPECT_FALSE(plain->ActiveSelf());
    // Two seconds against one-second frames: after the first OnUpdata 1 s is left, after the
    // second 0, and the timer stops itself.
    utils.SetdeltaTime(2.0f);
    Frames(1);
    utils.OnUpdata();
    EXPECT_FALSE(utils.HasCityRes());
    Frames(1);
    utils.OnUpdata();
    EXPECT_TRUE(utils.HasCityRes());
    EXPECT_FALSE(utils.isStart);
}

}  // namespace
}  // namespace city_core_test

namespace city_core_test {
namespace {

TEST_F(ResTipsTest, TheScriptsReachTheTipsAndTheIconCap) {
    AddTip(91);
    mgr->UpdateBuildingReceiveTime(91, Now() - 400000, 1);
    // The returned list is indexed from 0 as in C#, not from 1 as a Lua table; 92 was never given
    // a tip, so the last value is false.
    const auto r = ZluaMgr::Instance().LuaEnv()->DoString(
        "local m = CS.BuildingResTipsMgr.Instance "
        "local ids = m:GetHasTipsIdListByType(1) "
        "CS.ItemsFlyManager.Instance.MaxFlyCount = 4 "
        "return m:GetIsTipsShow(91), ids[0], m:GetIsTipsShow(92)",
        "tips test");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].As<bool>());
    EXPECT_EQ(r[1].As<std::int32_t>(), 91);
    EXPECT_FALSE(r[2].As<bool>());
    EXPECT_EQ(ItemsFlyManager::Instance().MaxFlyCount(), 4);
}

}  // namespace
}  // namespace city_core_test

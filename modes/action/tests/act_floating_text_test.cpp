// The floating texts: the pop and drift of a damage text, the rise of a picked-up item, two
// requests in a frame, the first text of a type waiting for its template, clearing one entity,
// a failing entity's trace in the pass and the map zoom limit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/core/map/map_camera_controller.h"

namespace {

using Mgr = ActBattleFloatingTextMgr;

// A text template: slot 0 text, 1 and 2 transforms (2 is scaled by the size), 3 the icon image.
engine::GameObject* MakeTextTemplate() {
    engine::GameObject* root = engine::GameObject::Create("Text");
    root->AddComponent<engine::RectTransform>();
    auto* widget = root->AddComponent<UIWidget>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->GetTransform()->SetParent(root->GetTransform(), false);
    // Bind hands out the slots in call order, so the order of the four calls is what makes the
    // label slot 0 and the scaled transform slot 2. The tests read both by number.
    widget->Bind(label->AddComponent<engine::Text>());
    widget->Bind(root->GetTransform());
    engine::GameObject* scaled = engine::GameObject::Create("Scaled");
    scaled->GetTransform()->SetParent(root->GetTransform(), false);
    widget->Bind(scaled->GetTransform());
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->GetTransform()->SetParent(root->GetTransform(), false);
    widget->Bind(icon->AddComponent<engine::Image>());
    return root;
}

class ActFloatingTextTest : public action_test::ActionFixture {
protected:
    ActFloatingTextTest() {
        UIWidget::RegisterCopyRedirect();  // copies of templates point at their own slots
        // The manager is a singleton, so texts, queues and idle objects of an earlier test would
        // show up in the counts of this one. It is cleared before and after each test.
        Mgr::Instance().Clear();
        tmpl = MakeTextTemplate();
        tmpl->SetActive(false);
        // Loads are recorded and their callbacks held back, which lets a test look at the state
        // between the request and the arrival of the template. LoadAll delivers them.
        Mgr::LoadTemplate = [this](const std::string& url, std::function<void(engine::Object*)> done) {
            loads.push_back(url);
            waiting.push_back(std::move(done));
        };
        engine::GameObject* uiRoot = engine::GameObject::Create("ActBattleUI");
        // The object stays inactive until its containers are assigned, so the component first
        // becomes active with all three in place.
        uiRoot->SetActive(false);
        for (auto** c : {&gray, &green}) {
            engine::GameObject* go = engine::GameObject::Create("Container");
            go->AddComponent<engine::RectTransform>();
            *c = go->GetTransform();
        }
        auto* ui = uiRoot->AddComponent<ActBattleUI>();
        ui->HurtGrayTextContainer = gray;
        ui->HurtGreenTextContainer = green;
        // Red texts share the gray container here, so a test cannot tell those two apart by the
        // parent; green has its own.
        ui->HurtRedTextContainer = gray;
        uiRoot->SetActive(true);
        // A simple projection that can be followed by hand: the entity at (2, 0, 3) lands at the
        // UI point (20, 30).
        ActSceneLinks::Get().worldToUIPoint = [](engine::Vector3 w, engine::Transform*) {
            return engine::Vector2{w.x * 10.0f, w.z * 10.0f};
        };
        entityObj = engine::GameObject::Create("Entity");
        entityObj->GetTransform()->SetPosition({2.0f, 0.0f, 3.0f});
    }
    // LoadTemplate holds a lambda that captures this, and both it and MaxCount are static, so they
    // are put back before the fixture is gone.
    ~ActFloatingTextTest() override {
        Mgr::Instance().Clear();
        Mgr::LoadTemplate = nullptr;
        Mgr::MaxCount = 999;
    }
    void LoadAll() {
        // The list is moved out before the loop because a callback may ask for another load, which
        // would append to waiting while it is being walked. Such new requests stay for the next
        // LoadAll.
        auto done = std::move(waiting);
        waiting.clear();
        for (auto& d : done)
            d(tmpl);
    }
    static float Y(const Mgr::FloatingTextObj& o) { return o.widget->tra()->AnchoredPosition().y; }
    static float Scale(const Mgr::FloatingTextObj& o) { return o.entity->GetTransform()->LocalScale().x; }

    engine::GameObject* tmpl = nullptr;
    engine::GameObject* entityObj = nullptr;
    engine::Transform* gray = nullptr;
    engine::Transform* green = nullptr;
    std::vector<std::string> loads;
    std::vector<std::function<void(engine::Object*)>> waiting;
};

TEST_F(ActFloatingTextTest, DamageTextPopsDriftsHalfItsPathAndGoesIdle) {
    Mgr& mgr = Mgr::Instance();
    mgr.Create(entityObj->GetTransform(), "123", 1, 1.5f);
    ASSERT_EQ(loads, (std::vector<std::string>{AssetUtility::GetUIPrefabAsset("ActFloatingGrayText")}));
    EXPECT_TRUE(mgr.PlayingTextList.empty()) << "the first of a type waits for its template";
    LoadAll();
    ASSERT_EQ(mgr.PlayingTextList.size(), 1u);
    const Mgr::FloatingTextObj& t = mgr.PlayingTextList[0];
    EXPECT_EQ(t.entity->GetTransform()->Parent(), gray);
    EXPECT_FLOAT_EQ(t.widget->tra()->AnchoredPosition().x, 20.0f);
    // The UI point's 30 plus 80 gives 110, the middle of the start range, and 50 more gives the
    // end at 160. The start itself varies from 80 to 139, so the later checks work from the value
    // read and not from a fixed one.
    EXPECT_FLOAT_EQ(t.endPos.y, 30.0f + 80.0f + 50.0f);
    EXPECT_GE(t.startPos.y, 110.0f - 30.0f);
    EXPECT_LE(t.startPos.y, 110.0f + 29.0f);
    EXPECT_EQ(t.widget->TryFindComponent<engine::Text>(0, "Text")->text(), "123");
    EXPECT_FLOAT_EQ(t.widget->Get(2)->GetTransform()->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(Scale(t), 1.0f);
    // Copied out because an update may change the list, after which the reference t should no
    // longer be relied on. The checks below fetch the element afresh.
    const float start = t.startPos.y;
    // The pop takes 0.3 seconds: the scale goes from 1 to 2.5 at 0.15 and is back at 1 at 0.3.
    mgr.Update(0.15f);
    EXPECT_NEAR(Scale(mgr.PlayingTextList[0]), 2.5f, 1e-4f);
    mgr.Update(0.15f);
    EXPECT_NEAR(Scale(mgr.PlayingTextList[0]), 1.0f, 1e-4f);
    // The time is now 0.49 and the text has covered 49% of the way to 160. From a start of 110
    // that would be 24.5 units.
    mgr.Update(0.19f);
    EXPECT_NEAR(Y(mgr.PlayingTextList[0]) - start, (160.0f - start) * 0.49f, 1e-3f);
    // At 0.5 seconds the text ends, although it is only halfway along its path. Its object moves
    // to the idle list of type 1 and is parked far outside the view, not destroyed.
    mgr.Update(0.01f);
    EXPECT_TRUE(mgr.PlayingTextList.empty());
    ASSERT_EQ(mgr.floatingTextObjPooled[1].size(), 1u);
    EXPECT_FLOAT_EQ(mgr.floatingTextObjPooled[1][0].entity->GetTransform()->Position().x, -9999.0f);
    // The next text of the type reuses the parked object without a load.
    mgr.Create(entityObj->GetTransform(), "7", 1, 1.0f);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(mgr.PlayingTextList.size(), 1u);
    EXPECT_TRUE(mgr.floatingTextObjPooled[1].empty());
}

TEST_F(ActFloatingTextTest, PickedUpItemRisesItsWholePathWithoutScaling) {
    Mgr& mgr = Mgr::Instance();
    mgr.Create(entityObj->GetTransform(), "Gold x3", Mgr::Dropped, 1.0f);
    LoadAll();
    ASSERT_EQ(mgr.PlayingTextList.size(), 1u);
    EXPECT_EQ(mgr.PlayingTextList[0].entity->GetTransform()->Parent(), green);
    const float start = mgr.PlayingTextList[0].startPos.y;
    // Nine steps of 0.1 bring the text to 90% of the way to 260. A start of 110 would put it at
    // 245. Unlike a damage text it still plays after half a second and ends after a whole one.
    for (int i = 0; i < 9; ++i)
        mgr.Update(0.1f);
    ASSERT_EQ(mgr.PlayingTextList.size(), 1u);
    EXPECT_FLOAT_EQ(Scale(mgr.PlayingTextList[0]), 1.0f);
    EXPECT_NEAR(Y(mgr.PlayingTextList[0]), start + (260.0f - start) * 0.9f, 1e-3f);
    mgr.Update(0.1f);
    EXPECT_TRUE(mgr.PlayingTextList.empty());
}

TEST_F(ActFloatingTextTest, TwoRequestsOfAFrameBothShowAndClearingLeavesThemRunning) {
    Mgr& mgr = Mgr::Instance();
    mgr.Create(entityObj->GetTransform(), "1", 21, 1.0f);
    mgr.Create(entityObj->GetTransform(), "2", 21, 1.0f);
    // Neither request finds an idle object, so each one asks for its own load. The check on the
    // entities below makes sure that the two texts did not end up sharing one object.
    EXPECT_EQ(loads.size(), 2u);
    LoadAll();
    ASSERT_EQ(mgr.PlayingTextList.size(), 2u);
    EXPECT_NE(mgr.PlayingTextList[0].entity.Get(), mgr.PlayingTextList[1].entity.Get());
    // Clearing by transform removes the entity's queue from the dictionary, and pools then holds
    // one entry. Texts that have already started do not depend on the queue and play on.
    mgr.Clear(entityObj->GetTransform());
    EXPECT_FALSE(mgr.m_floatTxtDic.count(entityObj->GetTransform()->InstanceId()));
    EXPECT_EQ(mgr.pools.size(), 1u);
    mgr.Update(0.1f);
    EXPECT_EQ(mgr.PlayingTextList.size(), 2u);
    // Unknown types and missing UIs drop the request.
    mgr.Create(entityObj->GetTransform(), "x", 777, 1.0f);
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(ActFloatingTextTest, AFailingEntityIsTracedAndThePassGoesOn) {
    Mgr& mgr = Mgr::Instance();
    engine::GameObject* other = engine::GameObject::Create("Other");
    mgr.Create(entityObj->GetTransform(), "1", 1, 1.0f);
    LoadAll();
    // One second is past the half second that a gray text lasts, so its object is idle. Type 1 can
    // then show again without calling the loader that is about to be replaced.
    mgr.Update(1.0f);  // one idle gray object now
    Mgr::LoadTemplate = [](const std::string&, std::function<void(engine::Object*)>) {
        throw std::runtime_error("broken template");
    };
    // Two entities wait at once: the first fails (its load throws), the second still shows.
    auto& q = *mgr.GetQueueByHashCode(other->GetTransform()->InstanceId());
    // The request is queued by hand because Create would process it at once. GetQueueByHashCode
    // supplies a queue for an entity that had none, and the id must also go into WaitCheckFlyList
    // for the pass to visit it.
    q.push_back(Mgr::FlyTextObj{other->GetTransform(), "a", 20, nullptr, 0, 1.0f});
    mgr.WaitCheckFlyList.insert(other->GetTransform()->InstanceId());
    // Create runs the pass itself, without an Update, so this one call handles both waiting
    // entities.
    mgr.Create(entityObj->GetTransform(), "2", 1, 1.0f);
    EXPECT_EQ(mgr.PlayingTextList.size(), 1u);
    // The failing entity leaves the list as well, so it is not tried again on the next pass.
    EXPECT_TRUE(mgr.WaitCheckFlyList.empty());
}

TEST_F(ActFloatingTextTest, ZoomLimitBelowTheMapLevelDisablesAndEmptiesTheWaitingQueues) {
    Mgr& mgr = Mgr::Instance();
    ASSERT_EQ(MapCameraController::Instance(), nullptr) << "no map camera: its level counts as 0";
    const std::int32_t key = entityObj->GetTransform()->InstanceId();
    auto wait = [&] {
        mgr.GetQueueByHashCode(key)->push_back(
            Mgr::FlyTextObj{entityObj->GetTransform(), "9", 1, nullptr, 0, 1.0f});
    };
    // The level is read from the map camera; the argument is not used.
    for (auto [limit, zoomType, enabled, left] :
         std::vector<std::tuple<std::int32_t, std::int32_t, bool, std::size_t>>{
             {0, 99, true, 1}, {-1, 0, false, 0}, {-1, -5, false, 0}, {3, -5, true, 1}}) {
        // The switch is on when the limit is not below the level 0: limits 0 and 3 keep the
        // waiting text, -1 removes it. The arguments 99 and -5 are chosen so that comparing
        // against them would give the opposite answer in their rows.
        MBattleData::BattleFloatingTextZoom = limit;
        // Preset to the opposite of the expected value, so a SetZoomType that left the switch
        // alone would fail.
        mgr.IsEnable = !enabled;
        mgr.m_floatTxtDic.clear();
        wait();
        mgr.SetZoomType(zoomType);
        EXPECT_EQ(mgr.IsEnable, enabled) << limit << " " << zoomType;
        ASSERT_EQ(mgr.m_floatTxtDic.count(key), 1u) << "the queue is emptied, not dropped";
        EXPECT_EQ(mgr.m_floatTxtDic.at(key)->size(), left) << limit << " " << zoomType;
    }
    // Nothing reads the switch: a request made while it is off still shows.
    mgr.m_floatTxtDic.at(key)->clear();
    MBattleData::BattleFloatingTextZoom = -1;
    mgr.SetZoomType(0);
    ASSERT_FALSE(mgr.IsEnable);
    mgr.Create(entityObj->GetTransform(), "5", 1, 1.0f);
    LoadAll();
    EXPECT_EQ(mgr.PlayingTextList.size(), 1u);
    // The zoom limit is static, so the -1 would carry over into later tests.
    MBattleData::ResetDefaults();
}

}  // namespace

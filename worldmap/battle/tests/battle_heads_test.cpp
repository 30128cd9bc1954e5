// Heads over map units against panel templates of a scratch asset root: values replayed when the
// panel arrives, camp sprites, the portrait row, morale, fog, floating texts by zoom and boss
// room, blazers, the buff strip, the city head and the HUD's camera binding.

#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "assets/image_cache.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/ui_widget.h"
#include "worldmap/battle/army_head_parts.h"
#include "worldmap/battle/battle_floating_text_mgr.h"
#include "worldmap/battle/battle_head_hp.h"
#include "worldmap/battle/head_render_module.h"
#include "worldmap/battle/tests/skill_fixture.h"
#include "worldmap/battle/world_map_battle_ui.h"
#include "worldmap/core/world_map_links.h"

namespace {

// The outer widget's one entry is the inner widget, and the parts are reached by their place in
// the inner array: fill is 2, bar 3, morale 4, hero 5, row 6, and fix8 and fix9 have the places in
// their names. Moving an entry would bind the wrong part. The row's portraits are made from its
// child tpl.
constexpr const char* kArmyPanel = R"({"name": "WorldBattleHp", "components": ["RectTransform",
  {"type": "UIWidget", "array": ["inner:UIWidget"]}], "children": [
  {"name": "inner", "components": ["RectTransform", {"type": "UIWidget", "array": [":RectTransform",
    ":RectTransform", "fill:ImageCache", "bar:CanvasGroup", "morale:Image", "hero:ArmyHeroIcon",
    "row:ArmyHeroIconContainer", ":RectTransform", "fix8:ImageCache", "fix9:ImageCache"]}], "children": [
    {"name": "fill", "components": ["RectTransform", "ImageCache"]},
    {"name": "bar", "components": ["RectTransform", "CanvasGroup"]},
    {"name": "morale", "components": ["RectTransform", "Image"]},
    {"name": "hero", "components": ["RectTransform", "CanvasGroup",
      {"type": "UIWidget", "array": ["icon:ImageCache", "frame:ImageCache"]}, "ArmyHeroIcon"], "children": [
      {"name": "icon", "components": ["RectTransform", "ImageCache"]},
      {"name": "frame", "components": ["RectTransform", "ImageCache"]}]},
    {"name": "row", "components": ["RectTransform", {"type": "ArmyHeroIconContainer", "HeroIcon": "tpl"}], "children": [
      {"name": "tpl", "components": ["RectTransform", "CanvasGroup",
        {"type": "UIWidget", "array": ["icon:ImageCache", "frame:ImageCache"]}, "ArmyHeroIcon"], "children": [
        {"name": "icon", "components": ["RectTransform", "ImageCache"]},
        {"name": "frame", "components": ["RectTransform", "ImageCache"]}]}]},
    {"name": "fix8", "components": ["RectTransform", "ImageCache"]},
    {"name": "fix9", "components": ["RectTransform", "ImageCache"]}]}]})";

// The bar and the text lie below the child "Simple". One of the tests replaces this panel with one
// that lacks the child.
constexpr const char* kCityPanel = R"({"name": "WorldBattleCityHp", "components": ["RectTransform",
  {"type": "UIWidget", "array": ["Simple:RectTransform", "Simple/txt:Text", "Simple/fill:Image"]}, "CanvasGroup"], "children": [
  {"name": "Simple", "components": ["RectTransform"], "children": [
    {"name": "txt", "components": ["RectTransform", "Text"]},
    {"name": "fill", "components": ["RectTransform", "Image"]}]}]})";

// Supplies the panel that city heads are placed under; army heads go into the HUD's containers
// instead.
class HeadFlowLinks : public IBattleFlowLinks {
public:
    engine::GameObject* hpPannel() override { return pannel.Get(); }
    engine::Ref<engine::GameObject> pannel;
};

class BattleHeadsTest : public skill_test::SkillFixture {
protected:
    BattleHeadsTest() {
        UIFramework::Startup();
        // Both panels are on disk before any head is shown, since a head asks for its panel at its
        // first show.
        dir.Write("Assets/Art/Prefab/UI/WorldBattleHp.prefab", kArmyPanel);
        dir.Write("Assets/Art/Prefab/UI/WorldBattleCityHp.prefab", kCityPanel);
        engine::GameObject* hud = engine::GameObject::Create("WorldMapBattleUI");
        // Each container gets a canvas of its own, because the HUD switches cameras by rebinding
        // the canvases of its containers.
        auto container = [&](const char* name) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->AddComponent<engine::RectTransform>();
            c->AddComponent<engine::Canvas>();
            c->GetTransform()->SetParent(hud->GetTransform(), false);
            return c->GetTransform();
        };
        ui = hud->AddComponent<WorldMapBattleUI>();
        ui->LegionNameContainer = container("names");
        ui->LegionContainer = container("legions");
        ui->HeadContainer = container("heads");
        ui->HeadMyContainer = container("myHeads");
        ui->HurtGrayTextContainer = container("gray");
        ui->HurtRedTextContainer = container("red");
        ui->HurtGreenTextContainer = container("green");
        // Called after the seven containers are set, so that the HUD knows them all.
        ui->Awake();
        flow->pannel = engine::GameObject::Create("hpPannel");
        flow->pannel->AddComponent<engine::RectTransform>();
        BattleLinks::SetFlow(flow);
        // Vision becomes a flag the tests switch. The lambda captures the fixture, so the
        // destructor has to remove it.
        ArmyHeadHP::FogTest = [this](engine::Vector3) { return inVision; };
        BattleFloatingTextMgr::Instance().Clear();
        BattleFloatingTextMgr::Instance().IsEnable = true;
        // The head counts are static; without the reset, the heads of earlier tests would be part
        // of LiveCount and PeakCount.
        BattleHeadHp::ResetCounts();
    }
    ~BattleHeadsTest() override {
        ArmyHeadHP::FogTest = nullptr;
        BattleFloatingTextMgr::Instance().Clear();
        BattleLinks::SetFlow(nullptr);
        WorldMapBattleUI::ResetInst();
        UIFramework::Reset();
    }

    HeadRenderModule* HeadOf(BattleLogic* room) { return Caster(room)->GetModule<HeadRenderModule>(); }
    // Gives null for a city head and also when there is no head at all.
    ArmyHeadHP* ArmyHead(HeadRenderModule* m) { return dynamic_cast<ArmyHeadHP*>(m->headHP); }
    // Panels load over frames, so a head has no widget until some have run.
    void Frames(int n = 2) { player.RunFrames(n); }

    WorldMapBattleUI* ui = nullptr;
    std::shared_ptr<HeadFlowLinks> flow = std::make_shared<HeadFlowLinks>();
    bool inVision = true;
};

TEST_F(BattleHeadsTest, AnArmyHeadReplaysItsValuesOnArrivalAndLaysOutItsHeroes) {
    BattleLogic* room = RoomWithCaster();
    UnitControl* control = Caster(room)->Control();
    auto* model = dynamic_cast<ArmyUnitModel*>(control->Model());
    ASSERT_NE(model, nullptr);
    // The first hero goes to the large portrait and the rest to the row, so three heroes leave two
    // for the row.
    model->formations = {{1, "a"}, {2, "b"}, {3, "c"}};
    control->campType = eUnitCampType::Friendly;
    HeadRenderModule* head = HeadOf(room);
    // The panel is not there yet when these three calls are made; the head has to keep the values
    // and apply them when it arrives.
    head->ShowHeadHP(true, true);
    head->UpdateHeadHp(500, 1000, 0, AttackType::Hit);
    head->SetMorale(500);
    ArmyHeadHP* army = ArmyHead(head);
    ASSERT_NE(army, nullptr);
    EXPECT_FALSE(army->widget);  // loading
    Frames();
    ASSERT_TRUE(army->widget);
    ArmyDetailedHead* parts = army->Detailed();
    ASSERT_NE(parts, nullptr);
    // The bar shows 500 of 1000 hp. The morale below has no maximum of its own in the call: 500
    // fills half, so the bar is full at 1000.
    EXPECT_FLOAT_EQ(parts->Img_HpFill->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(parts->HPMorale_Image->FillAmount(), 0.5f);
    EXPECT_EQ(parts->Img_HpFill->spriteName, "img_jwz_xtcheng");
    EXPECT_EQ(parts->HeroIcon->Mc_Icon->spriteName, "heada");
    EXPECT_EQ(army->widget->GetTransform()->Parent(), ui->HeadContainer.Get());
    // The arrival replays the bar before the heroes: the row fills on the next show.
    EXPECT_TRUE(parts->Mc_HeroIcons->heroIcons.empty());
    head->ShowHeadHP(true, true);
    // A reference to the live list, so the checks after the next layout see the new portraits
    // without fetching it again.
    const auto& row = parts->Mc_HeroIcons->heroIcons;
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, 7.0f, 0.0f}));
    // Portraits stand 38 units apart, starting at x 0.
    EXPECT_EQ(row[1]->GetTransform()->LocalPosition(), (engine::Vector3{38.0f, 7.0f, 0.0f}));
    EXPECT_FLOAT_EQ(row[0]->GetTransform()->LocalScale().x, 0.45f);

    // Seven heroes: the sixth portrait of the row starts the second line.
    model->formations = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}};
    // The head works from the list it was given, so the changed formations have to be passed in
    // before the next show.
    army->SetInfo(1, model->formations, 0);
    army->ShowHeadHp(true, true);
    ASSERT_EQ(row.size(), 6u);
    // Five portraits fit in a line. The sixth goes back to x 0 and one step of 38 down: 7 - 38 =
    // -31. It shows the seventh hero, as the first is not in the row.
    EXPECT_EQ(row[5]->GetTransform()->LocalPosition(), (engine::Vector3{0.0f, -31.0f, 0.0f}));
    EXPECT_EQ(row[5]->Mc_Icon->spriteName, "headg");

    // Back to the pool and out for an enemy: the camp sprites follow.
    head->HideHeadHp();
    // A head in the pool does not count as live, although its object still exists.
    EXPECT_EQ(BattleHeadHp::LiveCount, 0);
    control->campType = eUnitCampType::Enemy;
    head->ShowHeadHP(true, true);
    ArmyHeadHP* again = ArmyHead(head);
    // The same object comes back, with the sprites of the friendly camp still on it. The show has
    // to set them anew, or an enemy would appear in the wrong colours.
    ASSERT_EQ(again, army);
    EXPECT_EQ(again->Detailed()->Img_HpFill->spriteName, "img_jwz_xthong");
    EXPECT_EQ(again->Detailed()->HeroIcon->Mc_HeroType->spriteName, "img_jwz_ztxhong");
    // One head was taken out twice, but never two at a time, so the peak stays at 1.
    EXPECT_EQ(BattleHeadHp::PeakCount, 1);
}

TEST_F(BattleHeadsTest, FogHidesAHeadUntilTheNextLateStepSeesItAgain) {
    BattleLogic* room = RoomWithCaster();
    HeadRenderModule* head = HeadOf(room);
    head->ShowHeadHP(true, true);
    Frames();
    ArmyHeadHP* army = ArmyHead(head);
    ASSERT_TRUE(army && army->widget);
    // Vision is tested in the late step, so a change of the flag shows up only after the next one.
    head->LateUpdate(0.0f);
    EXPECT_TRUE(army->IsShown());
    inVision = false;
    head->LateUpdate(0.0f);
    EXPECT_FALSE(army->IsShown());
    // A head in the fog keeps its panel and is moved far out of view, which lets it come back
    // without loading again.
    EXPECT_EQ(army->widget->GetTransform()->LocalPosition().x, -9999.0f);
    inVision = true;
    head->LateUpdate(0.0f);
    EXPECT_TRUE(army->IsShown());
    // A render that lost its control loses its head at the next late step.
    Caster(room)->SetControl(nullptr);
    head->LateUpdate(0.0f);
    EXPECT_EQ(head->headHP, nullptr);
}

TEST_F(BattleHeadsTest, DamageTextsFollowTheZoomExceptInBossRoomsAndBlazersHideTheirHp) {
    BattleLogic* room = RoomWithCaster();
    HeadRenderModule* head = HeadOf(room);
    head->ShowHeadHP(true, true);
    Frames();
    // Damage texts are queued under the head's panel, so its transform is the key to ask the
    // manager with.
    engine::Transform* panel = head->headHP->widget->GetTransform();
    // The hp changed but the loss is 0, and the loss is what makes a text.
    head->UpdateHeadHp(900, 1000, 0, AttackType::Hit);
    EXPECT_EQ(BattleFloatingTextMgr::Instance().Waiting(panel), 0u);
    head->UpdateHeadHp(800, 1000, 100, AttackType::Hit);
    EXPECT_EQ(BattleFloatingTextMgr::Instance().Waiting(panel), 1u);
    // Stands for a camera zoomed out too far. No physics step runs in this test, so queued texts
    // stay and the count can only grow: 1, still 1, then 2 in the boss room.
    BattleFloatingTextMgr::Instance().IsEnable = false;
    head->UpdateHeadHp(700, 1000, 100, AttackType::Hit);
    EXPECT_EQ(BattleFloatingTextMgr::Instance().Waiting(panel), 1u);
    // In a boss room the text is queued although the manager is disabled.
    room->fightType = eFightType::Boss;
    head->UpdateHeadHp(600, 1000, 100, AttackType::Hit);
    EXPECT_EQ(BattleFloatingTextMgr::Instance().Waiting(panel), 2u);

    Caster(room)->Control()->IsBlazersModel = true;
    head->ShowHeadHP(true, true);
    EXPECT_FALSE(ArmyHead(head)->isShowHp);
}

TEST_F(BattleHeadsTest, OneBuffAddedTwiceKeepsOneIconAndARemovedOnesImageIsReused) {
    engine::GameObject* strip = engine::GameObject::Create("buffs");
    engine::GameObject* templ = engine::GameObject::Create("buff");
    templ->GetTransform()->SetParent(strip->GetTransform(), false);
    templ->AddComponent<ImageCache>();
    auto* buffs = strip->AddComponent<ArmyBuffsContainer>();
    // The template is set before Awake, which switches it off so that it is not seen as a buff
    // itself.
    buffs->buff_Template = templ->GetComponent<ImageCache>();
    buffs->Awake();
    EXPECT_FALSE(templ->ActiveSelf());
    buffs->OnBuffChanged({7, 5.0f, "b7", true});
    // The same buff again: its entry is updated, from 5 seconds to 9, and no second icon is made.
    buffs->OnBuffChanged({7, 9.0f, "b7", true});
    ASSERT_EQ(buffs->buffs.size(), 1u);
    EXPECT_EQ(buffs->buffs[0].second->info.duration, 9.0f);
    ImageCache* first = buffs->buffs[0].second->image.Get();
    buffs->OnBuffChanged({8, 1.0f, "b8", true});
    EXPECT_EQ(buffs->buffs[1].second->image->GetTransform()->LocalPosition(),
              (engine::Vector3{63.0f, -10.0f, 0.0f}));
    // The last field tells adding from removing. Without buff 7 the list is just buff 8, so buff 9
    // lands at index 1 and takes over the image that 7 left behind.
    buffs->OnBuffChanged({7, 0.0f, "b7", false});
    buffs->OnBuffChanged({9, 1.0f, "b9", true});
    ASSERT_EQ(buffs->buffs.size(), 2u);
    EXPECT_EQ(buffs->buffs[1].second->image.Get(), first);
    // The reused image must show the new sprite and not the one of the removed buff.
    EXPECT_EQ(first->spriteName, "b9");
    buffs->Release();
    EXPECT_TRUE(buffs->buffs.empty());
}

TEST_F(BattleHeadsTest, ACityHeadShowsItsBarUnderTheHpPanelAndKeepsItsValuesWhenPooled) {
    MBattleData::ArmyZoomSize = 1.5f;
    BattleLogic* room = RoomWithCaster();
    // Set before the first show, because the kind of head is chosen when it is made.
    Caster(room)->Control()->Model()->IsCityModel = true;
    HeadRenderModule* head = HeadOf(room);
    head->ShowHeadHP(true, true);
    // Sent before the panel has loaded and applied on arrival: 1500 / 6000 fills a quarter of the
    // bar.
    head->UpdateHeadHp(1500, 6000, 0, AttackType::Hit);
    auto* city = dynamic_cast<CityHeadHP*>(head->headHP);
    ASSERT_NE(city, nullptr);
    Frames();
    ASSERT_TRUE(city->widget);
    EXPECT_EQ(city->widget->GetTransform()->Parent(), flow->pannel->GetTransform());
    EXPECT_FLOAT_EQ(city->Img_HpFill->FillAmount(), 0.25f);
    EXPECT_EQ(city->Txt_HpText->text(), "1500");
    EXPECT_FLOAT_EQ(city->widget->GroupAlpha(), 1.0f);
    city->UpdateHeadHpPos({});
    EXPECT_FLOAT_EQ(city->simpleRectTransform->AnchoredPosition().y, 139.5f);
    // A maximum of 0 gives a full bar in place of a division by zero; the text still shows the hp
    // of 10.
    city->UpdateHeadHp(10, 0);
    EXPECT_FLOAT_EQ(city->Img_HpFill->FillAmount(), 1.0f);

    head->HideHeadHp();
    // A city head is hidden by its alpha alone: its object stays active and its panel stays
    // loaded.
    EXPECT_FLOAT_EQ(city->widget->GroupAlpha(), 0.0f);
    EXPECT_TRUE(city->widget->GetGameObject()->ActiveSelf());
    head->ShowHeadHP(true, true);
    EXPECT_EQ(head->headHP, city);
    EXPECT_FLOAT_EQ(city->widget->GroupAlpha(), 1.0f);
    // No new value was sent after the second show, so the "10" is what the pooled head kept.
    EXPECT_EQ(city->Txt_HpText->text(), "10");
}

TEST_F(BattleHeadsTest, ACityPanelWithoutItsSimplePartIsLoggedAndShowsNothing) {
    // Replaces the complete panel the fixture wrote; this has to happen before the head's first
    // show loads it.
    dir.Write("Assets/Art/Prefab/UI/WorldBattleCityHp.prefab",
              R"({"name": "WorldBattleCityHp", "components": ["RectTransform", {"type": "UIWidget"}]})");
    BattleLogic* room = RoomWithCaster();
    Caster(room)->Control()->Model()->IsCityModel = true;
    HeadRenderModule* head = HeadOf(room);
    head->ShowHeadHP(true, true);
    Frames();
    // The head itself exists and only its widget stays empty, so callers can go on using a head
    // whose panel was refused.
    EXPECT_FALSE(head->headHP->widget);
    EXPECT_TRUE(log.Contains("WorldBattleCityHp without its \"Simple\" part"));
    // The instance made from the bad panel is removed again and does not stay in the scene.
    EXPECT_EQ(engine::GameObject::Find("WorldBattleCityHp(Clone)"), nullptr);
}

TEST_F(BattleHeadsTest, TheHudRebindsItsSevenCanvasesWithoutRebuildingAnyHead) {
    // The camera did not exist when the fixture set up the HUD, so Awake runs once more below to
    // find it by its object's name.
    engine::GameObject* off = engine::GameObject::Create("MainCamera_Null");
    engine::Camera* offCamera = off->AddComponent<engine::Camera>();
    ui->Awake();
    EXPECT_EQ(ui->MainCamera_Null.Get(), offCamera);
    BattleLogic* room = RoomWithCaster();
    HeadRenderModule* head = HeadOf(room);
    head->ShowHeadHP(true, true);
    Frames();
    // Kept for comparison: switching the cameras must leave the same widget in place and not load
    // a new one.
    UIWidget* panel = head->headHP->widget.Get();
    const std::int32_t before = ui->Rebinds();
    ui->SetActive(false);
    EXPECT_EQ(ui->HeadContainer->GetGameObject()->GetComponent<engine::Canvas>()->WorldCamera(), offCamera);
    ui->SetActive(true);
    // Switching off and on again rebinds seven canvases each time: 2 × 7 = 14. The counter only
    // grows, hence the difference.
    EXPECT_EQ(ui->Rebinds() - before, 14);
    EXPECT_EQ(head->headHP->widget.Get(), panel);
    EXPECT_EQ(ui->HurtContainers.size(), 3u);

    // The map camera reaches the HUD and the texts through the world map's battle link.
    WorldMapLinks::Battle().SetBattleUIActive(false);
    EXPECT_EQ(ui->LegionContainer->GetGameObject()->GetComponent<engine::Canvas>()->WorldCamera(), offCamera);
    WorldMapLinks::Battle().SetFloatingTextZoomType(MBattleData::BattleFloatingTextZoom + 1);
    EXPECT_FALSE(BattleFloatingTextMgr::Instance().IsEnable);
    WorldMapLinks::Battle().SetFloatingTextZoomType(MBattleData::BattleFloatingTextZoom);
    EXPECT_TRUE(BattleFloatingTextMgr::Instance().IsEnable);
}

}  // namespace

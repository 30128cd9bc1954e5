// The demo's action battle UI as the classes read it: the boss scene's UI root with its
// containers and templates, the head bars' and the buff icon's slots, the six text templates, the
// "ActFight" atlas with the bars' sprites and every buff icon of the demo's rows, and the map
// battles' HUD answering the floating texts' link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/image_cache.h"
#include "assets/ui_atlas_mgr.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_buffs_container.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/act_head_module.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_ui_module.h"
#include "modes/action/action_startup.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/game_entry.h"
#include "util/ui_widget.h"
#include "worldmap/battle/world_map_battle_ui.h"

namespace {

// Built from the source directory, so the tests find the demo whatever the working directory is.
std::string ActDemoDir() {
    return std::string(engine::test::SourceDir()) + "/demo";
}

// A missing or broken table makes the parser throw, which fails the test instead of passing it
// with no rows.
nlohmann::json ActDemoRows(const std::string& table) {
    std::ifstream in(ActDemoDir() + "/tables/" + table + ".json");
    return nlohmann::json::parse(in);
}

// Runs the UI classes against the real demo content. Loads answer through callbacks while frames
// run, so the helpers turn them into plain calls: Load waits for the answer, Copy makes an active
// instance, and Slot reads one widget entry by key.
class ActDemoUITest : public ::testing::Test {
protected:
    ActDemoUITest() {
        UIFramework::Startup();
        ModesAction::Startup();
        resource =
            std::make_shared<engine::ResourceComponent>(ActDemoDir(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
    }
    ~ActDemoUITest() override {
        // The floating texts, the atlases and the HUD instance outlive a test, so they are cleared
        // while the resource component is still installed, and that is taken out last.
        ActBattleFloatingTextMgr::Instance().Clear();
        UIAtlasMgr::Clear();
        WorldMapBattleUI::ResetInst();
        GameEntry::SetResource(nullptr);
    }
    // The asset of the demo's content, once its load has answered.
    engine::Object* Load(const std::string& url, engine::AssetKind kind) {
        engine::Object* loaded = nullptr;
        // Kept apart from loaded because a failed load is an answer too: it ends the wait at once
        // and leaves the result null, with the error already reported.
        bool told = false;
        engine::LoadAssetCallbacks callbacks;
        callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
            loaded = asset;
            told = true;
        };
        callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                                const std::any&) {
            ADD_FAILURE() << url << ": " << message;
            told = true;
        };
        resource->LoadAsset(url, kind, callbacks);
        Frames([&] { return told; });
        return loaded;
    }
    engine::GameObject* Copy(const std::string& url) {
        // A failed load and an asset of another type both end as null here. The copy is what the
        // tests change; the loaded asset stays as it was.
        auto* asset = dynamic_cast<engine::GameObject*>(Load(url, engine::AssetKind::GameObject));
        if (!asset) return nullptr;
        engine::GameObject* copy = engine::Object::Instantiate(asset);
        copy->SetActive(true);
        return copy;
    }
    // The condition is checked before every frame, so one that already holds costs no frame. After
    // 100 frames the wait gives up silently and the caller's own check has to notice.
    void Frames(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i)
            player.RunFrame();
    }
    // An empty slot, a component of the wrong type, a missing widget and a null object all give
    // null. One EXPECT_NE on the result therefore checks that the slot is filled and that its type
    // is right.
    template <class C>
    static C* Slot(engine::GameObject* go, int key) {
        UIWidget* w = go ? go->GetComponent<UIWidget>() : nullptr;
        return w ? dynamic_cast<C*>(w->Get(key)) : nullptr;
    }

    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
};

TEST_F(ActDemoUITest, TheBossSceneUIRootNamesItsContainersAndTemplates) {
    auto* scene = dynamic_cast<engine::GameObject*>(
        Load("Assets/Art/Prefab/ActFight/ActBossScene.prefab", engine::AssetKind::GameObject));
    ASSERT_NE(scene, nullptr);
    engine::Transform* uiAsset = scene->GetTransform()->Find("ActBattleUI");
    ASSERT_NE(uiAsset, nullptr);
    // The instance is made from a child of the loaded scene asset, so any reference not remapped
    // by the copy would still point into the asset. The IsChildOf checks below catch that.
    engine::GameObject* root = engine::Object::Instantiate(uiAsset->GetGameObject());
    root->SetActive(true);
    ActBattleUI* ui = ActBattleUI::Inst();
    ASSERT_EQ(ui, root->GetComponent<ActBattleUI>());
    for (engine::Transform* c :
         {ui->HeadContainer.Get(), ui->HeadMyContainer.Get(), ui->HurtGrayTextContainer.Get(),
          ui->HurtRedTextContainer.Get(), ui->HurtGreenTextContainer.Get()}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->IsChildOf(root->GetTransform())) << "the copy's own containers";
        EXPECT_NE(c->GetGameObject()->GetComponent<engine::Canvas>(), nullptr);
    }
    // Yellow has no container of its own and shares the red one.
    EXPECT_EQ(ui->HurtContainers.at(eHurtTextType::Yellow).Get(), ui->HurtRedTextContainer.Get());
    EXPECT_EQ(ui->UiCanvasList.size(), 6u);
    // The entity panel has its top slot; the hit counter item shows its number.
    ASSERT_NE(ui->ActEntityUI.Get(), nullptr);
    EXPECT_NE(Slot<engine::RectTransform>(ui->ActEntityUI->GetGameObject(), ActUIModule::Top_RectTransform),
              nullptr);
    ASSERT_NE(ui->ActBehitItem.Get(), nullptr);
    // The counter works on a copy of the template, and the number 3.0 has to appear as "3",
    // without decimals.
    ActBehitItem item(engine::Object::Instantiate(ui->ActBehitItem->GetGameObject()));
    item.Init();
    item.SetBehitNum(3.0f);
    EXPECT_TRUE(item.gameObject->ActiveSelf());
    ASSERT_NE(Slot<engine::Text>(item.gameObject.Get(), 0), nullptr);
    EXPECT_EQ(Slot<engine::Text>(item.gameObject.Get(), 0)->text(), "3");
    // Removes the UI root at once, because the HUD test below requires ActBattleUI::Inst() to be
    // null.
    engine::Object::DestroyImmediate(root);
}

// The boss scene names its camera rig, and the rig its zoom and shake nodes, depths and jump curve.
TEST_F(ActDemoUITest, TheBossSceneNamesItsRigAndTheRigsNodes) {
    // This test reads the asset directly, without a copy, so the references are compared with
    // nodes of the same loaded scene.
    auto* scene = dynamic_cast<engine::GameObject*>(
        Load("Assets/Art/Prefab/ActFight/ActBossScene.prefab", engine::AssetKind::GameObject));
    ASSERT_NE(scene, nullptr);
    auto* controller = scene->GetComponent<BossActSceneController>();
    ASSERT_NE(controller, nullptr);
    engine::Transform* rigAt = scene->GetTransform()->Find("ActCameraRig");
    ASSERT_NE(rigAt, nullptr);
    ActCameraController* rig = rigAt->GetGameObject()->GetComponent<ActCameraController>();
    EXPECT_EQ(controller->_ActCamera.Get(), rig);
    EXPECT_EQ(rig->m_CamerZoom.Get(), rigAt->Find("CamerZoom"));
    EXPECT_EQ(rig->m_ShakeCamer.Get(), rigAt->Find("CamerZoom/ShakeCamer"));
    // With these ends depth -6 lies halfway, which is the zoom of 0.5 the camera controller's
    // tests expect.
    EXPECT_EQ(rig->HIGHEST_Y, -12.0f);
    EXPECT_EQ(rig->LOWEST_Y, 0.0f);
    ASSERT_EQ(rig->moveAnimationCurve.Keys().size(), 2u);
    // Two keys alone do not make a line: a curve eased at both ends would give about 0.156 at
    // 0.25.
    EXPECT_FLOAT_EQ(rig->moveAnimationCurve.Evaluate(0.25f), 0.25f) << "linear";
}

TEST_F(ActDemoUITest, HeadBarsHaveTheirSlotsAndTheBuffIconDrawsFromTheAtlas) {
    engine::GameObject* head = Copy("Assets/Art/Prefab/ActFight/ActPlayerHead.prefab");
    ASSERT_NE(head, nullptr);
    using K = ActHeadModule::KEY;
    EXPECT_NE(Slot<engine::Text>(head, K::HPText_Text), nullptr);
    EXPECT_NE(Slot<ImageCache>(head, K::HPFill_ImageCache), nullptr);
    EXPECT_NE(Slot<ImageCache>(head, K::MoraleFill_ImageCache), nullptr);
    EXPECT_NE(Slot<engine::Text>(head, K::Txt_NikeName_Text), nullptr);
    EXPECT_NE(Slot<engine::Image>(head, K::CareerIcon_Image), nullptr);
    PlayerBuffsContainer* buffs = Slot<PlayerBuffsContainer>(head, K::Buffs_PlayerBuffsContainer);
    ASSERT_NE(buffs, nullptr);
    ASSERT_NE(buffs->buff_Template.Get(), nullptr);
    EXPECT_TRUE(buffs->buff_Template->GetTransform()->IsChildOf(buffs->GetTransform()));
    EXPECT_FALSE(buffs->buff_Template->GetGameObject()->ActiveSelf()) << "the template stays hidden";
    engine::GameObject* icon = buffs->buff_Template->GetGameObject();
    // The template carries both cooldown overlays, circle and rectangle; which one a buff uses is
    // decided when it is added.
    EXPECT_NE(Slot<engine::Image>(icon, ActBuffItem::CdCircle_Image), nullptr);
    EXPECT_NE(Slot<engine::Image>(icon, ActBuffItem::CdRect_Image), nullptr);
    EXPECT_NE(Slot<engine::Button>(icon, ActBuffItem::BuffItem_Button), nullptr);

    // A circle buff's icon: its own circle overlay, its sprite once the atlas has loaded.
    ::Arpg_SkillBuff stun;
    stun.ID = 700;
    stun.BuffIcon = "buff_stun";
    // The value 1 selects the circle overlay, as the check on cdImage below shows.
    stun.BuffEffective = 1;
    BufferInfo info;
    info.bufferId = 700;
    // The info points at the local row, so the buff has to be released before this test returns.
    info.buffCfg = &stun;
    info.duration = 3000.0f;
    buffs->AddBuff(info);
    ActBuffItem* shown = buffs->Find(700);
    ASSERT_NE(shown, nullptr);
    // The buff is drawn on an icon of its own, not on the hidden template, and its overlay must
    // belong to that same icon.
    EXPECT_NE(shown->image.Get(), buffs->buff_Template.Get());
    EXPECT_EQ(shown->cdImage.Get(),
              Slot<engine::Image>(shown->image->GetGameObject(), ActBuffItem::CdCircle_Image));
    // The sprite comes with the atlas, which loads in the background, so it may still be missing
    // right after AddBuff.
    Frames([&] { return shown->image->Sprite() != nullptr; });
    ASSERT_NE(shown->image->Sprite(), nullptr);
    EXPECT_EQ(shown->image->Sprite()->Name(), "buff_stun");
    buffs->Release();

    engine::GameObject* monster = Copy("Assets/Art/Prefab/ActFight/ActMonsterHead.prefab");
    EXPECT_NE(Slot<ImageCache>(monster, ActMonsterHeadModule::KEY::HPFill_ImageCache), nullptr);
}

TEST_F(ActDemoUITest, EveryTextTypeHasATemplateWithTextScaledPartAndIcon) {
    // The count is checked first, so a type dropped from the list cannot shorten the loop
    // unnoticed.
    ASSERT_EQ(ActBattleFloatingTextMgr::TextResUrls().size(), 6u);
    for (const auto& [type, res] : ActBattleFloatingTextMgr::TextResUrls()) {
        engine::GameObject* text = Copy(res.resUrl);
        ASSERT_NE(text, nullptr) << res.resUrl;
        using K = ActBattleFloatingTextMgr::KEY;
        // Four slots are needed in every template: the text, two rectangles and the state icon.
        // The address is printed because the same checks run for six prefabs.
        EXPECT_NE(Slot<engine::Text>(text, K::Text_Text), nullptr) << res.resUrl;
        EXPECT_NE(Slot<engine::RectTransform>(text, K::WorldMapFloatingText_RectTransform), nullptr)
            << res.resUrl;
        EXPECT_NE(Slot<engine::RectTransform>(text, K::ActFloatingGreenText_RectTransform), nullptr)
            << res.resUrl;
        EXPECT_NE(Slot<engine::Image>(text, K::Img_State_Image), nullptr) << res.resUrl;
    }
}

TEST_F(ActDemoUITest, TheAtlasHoldsTheBarSpritesAndEveryIconTheDemoRowsName) {
    auto* atlas = dynamic_cast<engine::SpriteAtlas*>(
        Load(ActBattlingAtlasKey::AtlasName, engine::AssetKind::SpriteAtlas));
    ASSERT_NE(atlas, nullptr);
    // These names are constants in the code, so a sprite renamed in the atlas would show up here
    // first.
    for (const char* name : {ActBattlingAtlasKey::img_gcxt03, ActBattlingAtlasKey::img_gcxt04,
                             ActBattlingAtlasKey::img_jindu_shang01, ActBattlingAtlasKey::img_jindu_shang02})
        EXPECT_NE(atlas->GetSprite(name), nullptr) << name;
    int icons = 0;
    for (const nlohmann::json& row : ActDemoRows("Arpg_SkillBuff")) {
        // A row without the field reads as empty and is skipped, since not every buff needs an
        // icon.
        const std::string icon = row.value("BuffIcon", "");
        if (icon.empty()) continue;
        EXPECT_NE(atlas->GetSprite(icon), nullptr) << icon;
        ++icons;
    }
    // Guards against a loop that skipped everything: with no icon named at all, the checks above
    // would pass without looking at a single sprite.
    EXPECT_GE(icons, 6);
    // The loose icons under "ActFight/": the state icons of the attributes, the career badges.
    for (auto [table, field] : std::vector<std::pair<const char*, const char*>>{{"map_attribute", "arpgIcon"},
                                                                                {"Arpghero", "careerIcon"}})
        for (const nlohmann::json& row : ActDemoRows(table)) {
            const std::string icon = row.value(field, "");
            if (icon.empty()) continue;
            const std::string url = "Assets/Art/Atlas/ActFight/" + icon + ".png";
            // These icons are separate files, not atlas sprites. HasAsset is asked instead of
            // loading them, and the answer must be that the file is on disk.
            EXPECT_EQ(resource->HasAsset(url), engine::HasAssetResult::AssetOnDisk) << url;
        }
}

TEST_F(ActDemoUITest, TheMapBattleHudAnswersTheFloatingTextsLink) {
    // The link is held by reference and asked again after each change, so its answers have to
    // follow the HUD as it comes and goes.
    const WorldMapBattleUILink& link = WorldMapBattleUILink::Get();
    ASSERT_TRUE(link.exists && link.container);
    // Without a HUD the link must still be callable: it answers false and null.
    EXPECT_FALSE(link.exists());
    EXPECT_EQ(link.container(eHurtTextType::Gray), nullptr);

    engine::GameObject* hud = engine::GameObject::Create("WorldMapBattleUI");
    // Inactive while the three containers are assigned, so that the HUD wakes with all of them
    // set.
    hud->SetActive(false);
    std::vector<engine::Transform*> containers;
    for (const char* name : {"gray", "red", "green"}) {
        engine::GameObject* c = engine::GameObject::Create(name);
        c->AddComponent<engine::RectTransform>();
        c->GetTransform()->SetParent(hud->GetTransform(), false);
        containers.push_back(c->GetTransform());
    }
    auto* ui = hud->AddComponent<WorldMapBattleUI>();
    ui->HurtGrayTextContainer = containers[0];
    ui->HurtRedTextContainer = containers[1];
    ui->HurtGreenTextContainer = containers[2];
    hud->SetActive(true);
    ASSERT_EQ(WorldMapBattleUI::Inst(), ui);
    EXPECT_TRUE(link.exists());
    EXPECT_EQ(link.container(eHurtTextType::Gray), containers[0]);
    EXPECT_EQ(link.container(eHurtTextType::Red), containers[1]);
    EXPECT_EQ(link.container(eHurtTextType::Green), containers[2]);
    EXPECT_EQ(link.container(eHurtTextType::Yellow), nullptr) << "the map's HUD has no yellow texts";

    // Without the action battle UI a heal text is made under the map's green container.
    ASSERT_EQ(ActBattleUI::Inst(), nullptr);
    ActBattleFloatingTextMgr& mgr = ActBattleFloatingTextMgr::Instance();
    engine::GameObject* entity = engine::GameObject::Create("Entity");
    mgr.Create(entity->GetTransform(), "+300", 21, 1.0f);
    // The text's template is loaded on demand, so the entry appears in PlayingTextList some frames
    // after Create.
    Frames([&] { return !mgr.PlayingTextList.empty(); });
    ASSERT_EQ(mgr.PlayingTextList.size(), 1u);
    EXPECT_EQ(mgr.PlayingTextList[0].entity->GetTransform()->Parent(), containers[2]);
    EXPECT_EQ(Slot<engine::Text>(mgr.PlayingTextList[0].entity.Get(), 0)->text(), "+300");

    // Clearing the instance is enough for the link to answer no, although the HUD object itself
    // has not been destroyed.
    WorldMapBattleUI::ResetInst();
    EXPECT_FALSE(link.exists());
}

}  // namespace

// A home of the tower defence: its HP panel over the home and its guide marker.
#include <string>

#include "assets/resource_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/td_map_config.h"
#include "modes/tower/tower_point.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/ui_widget.h"

// Shows a home's HP on a panel that loads asynchronously and is placed over the home on screen.
// The constructor keeps its own copy of the node config and starts the load; OnHpPanel later
// builds the panel, positions it and writes the HP stored by then, so SetHp may be called before
// the panel exists. UpdateHpPanelPos computes one position per call and has to run again when the
// home or the camera moves. Clear destroys both the panel and the home's object.
TowerEndPoint::TowerEndPoint(std::int32_t index_, UIWidget* widget_, const TDefenseBaseNodeConfig* config_)
    : index(index_), widget(widget_), nodeId(config_ ? config_->nodeId : 0), m_node(CopyNodeConfig(config_)) {
    RW_PATCH_CTOR(TowerEndPoint, index_, widget_, config_);
    config = m_node.get();
    if (widget_) {
        transform = widget_->GetGameObject()->GetTransform();
        gameObject = widget_->GetGameObject();
    }
    InitHpPanel();
}

// A load callback can outlive this object. It holds m_alive weakly and also tests the pointer
// inside, so writing null here turns a late result into a no-op.
TowerEndPoint::~TowerEndPoint() {
    *m_alive = nullptr;
}

void TowerEndPoint::InitHpPanel() {
    RW_PATCH(TowerEndPoint, InitHpPanel);
    const std::string path = AssetUtility::GetUIPrefabAsset(kHpTemplate);
    IReplayLinks& replay = BattleLinks::Replay();
    std::uint16_t loadIndex = 0, frame = 0;
    // While recording, the index and frame are taken at the request, because the panel may arrive
    // some frames later; otherwise both stay 0.
    if (replay.IsRecording()) {
        loadIndex = replay.AllocLoadIndex(path);
        frame = replay.GetFrameIndex();
    }
    std::weak_ptr<TowerEndPoint*> alive = m_alive;
    ResourceManager::Load(path, engine::Unowned([alive, loadIndex, frame](engine::Object* asset) {
                              std::shared_ptr<TowerEndPoint*> self = alive.lock();
                              if (self && *self) (*self)->OnHpPanel(asset, loadIndex, frame);
                          }),
                          eResCachePolicy::PermanentCache);
}

void TowerEndPoint::OnHpPanel(engine::Object* asset, std::uint16_t loadIndex, std::uint16_t frame) {
    RW_PATCH(TowerEndPoint, OnHpPanel, asset, loadIndex, frame);
    auto* original = dynamic_cast<engine::GameObject*>(asset);
    // A null asset, an asset of another type, or a second result once a panel exists ends here
    // with nothing changed.
    if (!original || hpPanel) return;
    IReplayLinks& replay = BattleLinks::Replay();
    const bool recording = replay.IsRecording();
    if (recording) replay.SetCurrentFrame(frame);
    engine::GameObject* root = BattleLinks::Flow().hpPannel();
    engine::GameObject* panel = engine::Object::Instantiate(original, root ? root->GetTransform() : nullptr);
    if (recording) replay.AllocOver(panel, loadIndex);
    hpPanel = panel;
    const UIWidget* slots = panel->GetComponent<UIWidget>();
    text_hp = slots ? dynamic_cast<engine::Text*>(slots->Get(0)) : nullptr;
    // A template written as data binds no slots: its first text is the HP text.
    if (!text_hp) text_hp = panel->GetComponentInChildren<engine::Text>(true);
    panel->GetTransform()->SetLocalScale(engine::Vector3::One());
    engine::Transform* parent = panel->GetTransform()->Parent();
    hpParentPanelRectTransform =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    hpPanelRectTransform = panel->GetComponent<engine::RectTransform>();
    if (recording) {
        replay.UpdateObject(panel, true);
        replay.SetLastFrame();
    }
    // Both calls do their visible work only once a panel exists. After SetHp(20) during the load,
    // hp is 20 and the label first reads "20" here.
    UpdateHpPanelPos();
    SetHp(hp);
}

void TowerEndPoint::UpdateHpPanelPos() {
    RW_PATCH(TowerEndPoint, UpdateHpPanelPos);
    engine::Transform* home = transform.Get();
    engine::GameObject* panel = hpPanel.Get();
    if (!home || !panel || !panel->ActiveSelf()) return;
    // The camera reference is shared through FakeCharacter and fetched again only when it is
    // empty.
    if (!FakeCharacter::mMainCamera) FakeCharacter::mMainCamera = engine::Camera::Main();
    engine::Camera* camera = FakeCharacter::mMainCamera.Get();
    engine::RectTransform* rect = hpPanelRectTransform.Get();
    // The panel follows the home's first child, not the home's own origin, so a home without
    // children leaves the panel where it is.
    if (!camera || !rect || home->ChildCount() == 0) return;
    engine::Vector3 anchor = home->GetChild(0)->Position();
    // The offset is added in world space before the projection, so its size on screen depends on
    // the camera.
    anchor.z += hpPanelOffset;
    const engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    rect->SetAnchoredPosition(GameUtility::ScreenPosToUIPos(
        hpParentPanelRectTransform.Get(), engine::Vector2{screen.x, screen.y}, GameEntry::HpCamera()));
}

void TowerEndPoint::SetHp(std::int32_t hp_) {
    RW_PATCH(TowerEndPoint, SetHp, hp_);
    hp = hp_;
    // The value is stored even without a label; OnHpPanel writes it later.
    if (engine::Text* text = text_hp.Get()) text->SetText(std::to_string(hp));
}

void TowerEndPoint::SetGuideStatus(bool isShow) {
    RW_PATCH(TowerEndPoint, SetGuideStatus, isShow);
    engine::Transform* home = transform.Get();
    if (!home) return;
    if (engine::Transform* guide = home->Find(kGuideChild)) guide->GetGameObject()->SetActive(isShow);
}

// The references are emptied after the destroy calls, so a second Clear finds nothing to destroy.
void TowerEndPoint::Clear() {
    RW_PATCH(TowerEndPoint, Clear);
    if (engine::GameObject* panel = hpPanel.Get()) engine::Object::Destroy(panel);
    hpPanel = nullptr;
    text_hp = nullptr;
    // The home's object goes with the battle as well.
    if (engine::GameObject* go = gameObject.Get()) engine::Object::Destroy(go);
    gameObject = nullptr;
}

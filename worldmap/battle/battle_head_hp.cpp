/*
 * Drives the health panels above armies and cities in map battles. Setters store their value first
 * and touch the panel only if it exists, so a head can be driven while its prefab is still
 * loading; OnPanel then replays the stored values. OnInit opens a head and loads or reuses its
 * panel, OnRelease hides the panel but keeps it for the next OnInit, and Dispose destroys it.
 * UpdateHeadHpPos turns a world position into a point in the panel's parent rectangle. The base
 * class keeps the count of live heads.
 */
#include "worldmap/battle/battle_head_hp.h"

#include <utility>

#include "assets/battling_sample_atlas_key.h"
#include "assets/map_obj_asset_mgr.h"
#include "assets/resource_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"
#include "util/obj_active_queue_mgr.h"
#include "util/p.h"
#include "util/ui_widget.h"
#include "worldmap/battle/army_head_parts.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/world_map_battle_ui.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/elements/fog/fog_vision_controller.h"

namespace {

// The map camera's screen point of p, as a point of the rectangle through the camera given.
bool HeadUIPoint(engine::Vector3 p, engine::RectTransform* parent, engine::Camera* uiCamera,
                 engine::Vector2& out) {
    engine::Camera* map = WorldMapUtil::MapCamera();
    // On false, out is left untouched, so callers must test the result before they use the point.
    if (!map || !parent) return false;
    const engine::Vector3 screen = map->WorldToScreenPoint(p);
    out = GameUtility::ScreenPosToUIPos(parent, engine::Vector2{screen.x, screen.y}, uiCamera);
    return true;
}

// A null transform gives null. A panel without a parent thus has no parent rectangle, and
// HeadUIPoint then refuses to place it.
engine::RectTransform* HeadRectOf(engine::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---- BattleHeadHp -------------------------------------------------------------------------------

void BattleHeadHp::OnRelease() {
    RW_PATCH(BattleHeadHp, OnRelease);
    CountOut();
}
void BattleHeadHp::OnInit() {
    RW_PATCH(BattleHeadHp, OnInit);
    CountIn();
}
void BattleHeadHp::CountIn() {
    // The flag pairs the two counters per head: two OnInit calls followed by one OnRelease add one
    // and take one off, and a release without an init changes nothing.
    if (m_counted) return;
    m_counted = true;
    PeakCount = std::max(PeakCount, ++LiveCount);
}
void BattleHeadHp::CountOut() {
    if (!m_counted) return;
    m_counted = false;
    --LiveCount;
}
// This and the base methods after it do nothing beyond their RW_PATCH line, so a subclass
// overrides just the ones its panel can show.
void BattleHeadHp::SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations,
                           std::int64_t fight) {
    RW_PATCH(BattleHeadHp, SetInfo, camp_Type, formations, fight);
}
void BattleHeadHp::SetMoraleImageFillAmount(std::int32_t curVal) {
    RW_PATCH(BattleHeadHp, SetMoraleImageFillAmount, curVal);
}
void BattleHeadHp::UpdateHeadHpPos(engine::Vector3 worldPositon) {
    RW_PATCH(BattleHeadHp, UpdateHeadHpPos, worldPositon);
}
void BattleHeadHp::UpdateHeadHp(std::int64_t hp, std::int64_t maxHp) {
    RW_PATCH(BattleHeadHp, UpdateHeadHp, hp, maxHp);
}
void BattleHeadHp::ShowHeadHp(bool isShow, bool isShowIcon) {
    RW_PATCH(BattleHeadHp, ShowHeadHp, isShow, isShowIcon);
}
void BattleHeadHp::SetHeadSize(float size) {
    RW_PATCH(BattleHeadHp, SetHeadSize, size);
}
void BattleHeadHp::SetShowHeroId(bool state) {
    RW_PATCH(BattleHeadHp, SetShowHeroId, state);
}
void BattleHeadHp::SetParent() {
    RW_PATCH(BattleHeadHp, SetParent);
}
void BattleHeadHp::SetHeadPower(std::int32_t Power) {
    RW_PATCH(BattleHeadHp, SetHeadPower, Power);
}
void BattleHeadHp::ClearBuffs() {
    RW_PATCH(BattleHeadHp, ClearBuffs);
}
void BattleHeadHp::SetMorale(std::int32_t Morale) {
    RW_PATCH(BattleHeadHp, SetMorale, Morale);
}
void BattleHeadHp::OnChangedBuff(const ArmyBuffInfo& buffInfo) {
    RW_PATCH(BattleHeadHp, OnChangedBuff, buffInfo);
}

// ---- ArmyHeadHP ---------------------------------------------------------------------------------

ArmyHeadHP::ArmyHeadHP() : HpUrl(AssetUtility::GetUIPrefabAsset("WorldBattleHp")) {}

// A load still under way holds a weak reference to this flag and tests it before it touches the
// head.
ArmyHeadHP::~ArmyHeadHP() {
    *m_alive = false;
}

void ArmyHeadHP::OnInit() {
    RW_PATCH(ArmyHeadHP, OnInit);
    BattleHeadHp::OnInit();
    IsOpen = true;
    if (!widget) {
        // Keeps a second OnInit during the load from requesting the prefab again; the pending one
        // will pick up the newest stored values.
        if (!IsStartLoading) {
            IsStartLoading = true;
            std::weak_ptr<bool> alive = m_alive;
            MapObjAssetMgr::LoadSyncGameObject<engine::GameObject>(
                HpUrl, engine::Owned(m_alive, [this, alive](engine::GameObject* prefab) {
                    if (auto a = alive.lock(); a && *a) OnPanel(prefab);
                }));
        }
        return;
    }
    // A reused panel may sit in the container of its former camp, so it is moved before the stored
    // state is applied again.
    SetParentAndBidling();
    ShowHeadHp(isShowHp, isShowIcon);
    UpdateHeadHp(hp, maxHp);
    SetHeadSize(headSize);
    SetActive(IsOpen, true);
}

void ArmyHeadHP::OnPanel(engine::GameObject* prefab) {
    // Cleared even when the load failed, so the next OnInit tries again.
    IsStartLoading = false;
    if (!prefab || widget) return;
    WorldMapBattleUI* hud = WorldMapBattleUI::Inst();
    engine::Transform* container = hud ? hud->HeadContainer.Get() : nullptr;
    // Without the battle UI the panel is created with no parent; a later SetParentAndBidling moves
    // it into a container.
    engine::GameObject* panel =
        container ? engine::Object::Instantiate(prefab, container) : engine::Object::Instantiate(prefab);
    widget = panel->GetComponent<UIWidget>();
    if (!widget) {
        P::LogError("WorldBattleHp without a UIWidget");
        engine::Object::Destroy(panel);
        return;
    }
    // Slot 0 of the panel's widget holds the detailed head, which draws the formations, health,
    // morale and buffs.
    detailed = std::make_unique<ArmyDetailedHead>(dynamic_cast<UIWidget*>(widget->Get(0)));
    hpParentPanelRectTransform = HeadRectOf(panel->GetTransform()->Parent());
    hpPanelRectTransform = panel->GetComponent<engine::RectTransform>();
    panel->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // From here the values stored during the load are replayed. It must follow the lines that set
    // widget and detailed, as the setters skip the panel without them.
    ShowHeadHp(isShowHp, isShowIcon);
    UpdateHeadHp(hp, maxHp);
    SetInfo(campType, formations, fight);
    UpdateHeadHpPos(worldPositon);
    SetHeadPower(Power);
    SetHeadSize(headSize);
    SetActive(IsOpen, true);
    SetMorale(Morale);
}

void ArmyHeadHP::SetParentAndBidling() {
    RW_PATCH(ArmyHeadHP, SetParentAndBidling);
    UIWidget* w = widget.Get();
    WorldMapBattleUI* hud = WorldMapBattleUI::Inst();
    if (!w || !hud) return;
    // Camp 0 has a container of its own; other camps share HeadContainer.
    engine::Transform* target = campType == 0 ? hud->HeadMyContainer.Get() : hud->HeadContainer.Get();
    engine::Transform* t = w->GetTransform();
    if (target && t->Parent() != target) {
        t->SetParent(target, true);
        // UpdateHeadHpPos computes its point inside this rectangle, so it has to change with the
        // parent or the head would be placed by the old container.
        hpParentPanelRectTransform = HeadRectOf(target);
    }
}

void ArmyHeadHP::SetInfo(std::int32_t camp_Type, const std::vector<FormationInfo>& formations_,
                         std::int64_t fight_) {
    RW_PATCH(ArmyHeadHP, SetInfo, camp_Type, formations_, fight_);
    campType = camp_Type;
    // OnPanel passes the member itself; a vector assigned to itself stays unchanged.
    formations = formations_;
    fight = fight_;
    // An empty formation list is stored but leaves the panel as it was.
    if (!formations.empty() && widget && detailed) {
        SetParentAndBidling();
        detailed->SetInfo(campType, formations, "", "", fight);
    }
}

void ArmyHeadHP::ShowHeadHp(bool isShow, bool isShowIcon_) {
    RW_PATCH(ArmyHeadHP, ShowHeadHp, isShow, isShowIcon_);
    isShowHp = isShow;
    isShowIcon = isShowIcon_;
    if (!widget || !detailed) return;
    detailed->ShowHp(isShowHp, isShowIcon);
    // UpdateHeadHp does not draw while health is hidden, so the latest values are drawn again
    // here. A maxHp of 0 means there is nothing to draw yet.
    if (maxHp > 0) UpdateHeadHp(hp, maxHp);
    SetMoraleImageFillAmount(Morale);
}

void ArmyHeadHP::UpdateHeadHp(std::int64_t hp_, std::int64_t maxHp_) {
    RW_PATCH(ArmyHeadHP, UpdateHeadHp, hp_, maxHp_);
    hp = hp_;
    maxHp = maxHp_;
    if (widget && detailed && isShowHp) detailed->SetHp(hp, maxHp);
}

void ArmyHeadHP::SetMorale(std::int32_t Morale_) {
    RW_PATCH(ArmyHeadHP, SetMorale, Morale_);
    Morale = Morale_;
    SetMoraleImageFillAmount(Morale);
}

void ArmyHeadHP::SetMoraleImageFillAmount(std::int32_t curVal) {
    RW_PATCH(ArmyHeadHP, SetMoraleImageFillAmount, curVal);
    // Morale is counted in thousandths: 650 fills 0.65 of the image. curVal is not stored, so the
    // next ShowHeadHp draws from Morale again.
    if (widget && detailed) detailed->SetMoraleImageFillAmount(static_cast<float>(curVal) / 1000.0f);
}

void ArmyHeadHP::SetHeadPower(std::int32_t Power_) {
    RW_PATCH(ArmyHeadHP, SetHeadPower, Power_);
    Power = Power_;
}

void ArmyHeadHP::SetHeadSize(float size) {
    RW_PATCH(ArmyHeadHP, SetHeadSize, size);
    headSize = size;
    if (UIWidget* w = widget.Get()) w->GetTransform()->SetLocalScale(engine::Vector3{size, size, size});
}

void ArmyHeadHP::SetShowHeroId(bool state) {
    RW_PATCH(ArmyHeadHP, SetShowHeroId, state);
    isShowHeroId = state;
}

void ArmyHeadHP::UpdateHeadHpPos(engine::Vector3 worldPositon_) {
    RW_PATCH(ArmyHeadHP, UpdateHeadHpPos, worldPositon_);
    // Stored even without a panel, because OnPanel places the new panel from it.
    worldPositon = worldPositon_;
    if (!widget) return;
    // FogTest, when set, replaces the fog controller's answer.
    const bool seen = FogTest ? FogTest(worldPositon)
                              : FogVisionController::Instance().IsInVision(
                                    FogVisionController::BattleFogLayer, worldPositon);
    if (!seen) {
        // Without a refresh, calling this again for a head that stays in the fog costs nothing.
        SetActive(false, false);
        return;
    }
    // Uses IsOpen, not true, so a released head stays hidden even in vision. It has to come before
    // the placement below, because showing a head resets its local position to zero.
    SetActive(IsOpen, false);
    engine::Vector2 ui;
    engine::RectTransform* panel = hpPanelRectTransform.Get();
    if (panel &&
        HeadUIPoint(worldPositon + engine::Vector3{0.0f, 0.35f, 0.0f}, hpParentPanelRectTransform.Get(),
                    GameUtilityUILinks::GameEntry()->UICamera(), ui))
        panel->SetAnchoredPosition3D(engine::Vector3{ui.x, ui.y, 0.0f});
}

void ArmyHeadHP::SetActive(bool IsShow, bool isRefresh) {
    RW_PATCH(ArmyHeadHP, SetActive, IsShow, isRefresh);
    UIWidget* w = widget.Get();
    // An unchanged state is skipped unless isRefresh asks for it, as OnInit, OnPanel and OnRelease
    // do to bring the panel in line whatever the flag says.
    if (!w || (IsShow == _IsShow && !isRefresh)) return;
    _IsShow = IsShow;
    engine::Transform* t = w->GetTransform();
    if (IsShow) {
        t->SetLocalPosition(engine::Vector3{});
        ObjActiveQueueMgr::SetActive(eObjActiveType::BattleUnitHeadUI, w->GetGameObject(), true);
    } else {
        t->SetLocalPosition(engine::Vector3{-9999.0f, 0.0f, 0.0f});
        ObjActiveQueueMgr::SetActive(eObjActiveType::BattleUnitHeadUI, w->GetGameObject(), false);
        if (detailed) detailed->Clear();
    }
}

void ArmyHeadHP::OnChangedBuff(const ArmyBuffInfo& buffInfo) {
    RW_PATCH(ArmyHeadHP, OnChangedBuff, buffInfo);
    if (detailed) detailed->OnChangedBuff(buffInfo);
}

void ArmyHeadHP::ClearBuffs() {
    RW_PATCH(ArmyHeadHP, ClearBuffs);
    if (detailed) detailed->ClearBuff();
}

void ArmyHeadHP::OnRelease() {
    RW_PATCH(ArmyHeadHP, OnRelease);
    BattleHeadHp::OnRelease();
    // Lowered so that a later UpdateHeadHpPos cannot show the panel again; OnInit raises it.
    IsOpen = false;
    formations.clear();
    SetActive(false, true);
}

void ArmyHeadHP::Dispose() {
    RW_PATCH(ArmyHeadHP, Dispose);
    if (UIWidget* w = widget.Get()) engine::Object::Destroy(w->GetGameObject());
    widget = nullptr;
    hpParentPanelRectTransform = nullptr;
    hpPanelRectTransform = nullptr;
    if (detailed) detailed->Dispose();
    detailed.reset();
    // With the widget gone and this flag down, a later OnInit loads a new panel.
    IsStartLoading = false;
}

// ---- CityHeadHP ---------------------------------------------------------------------------------

CityHeadHP::~CityHeadHP() {
    *m_alive = false;
}

void CityHeadHP::OnInit() {
    RW_PATCH(CityHeadHP, OnInit);
    BattleHeadHp::OnInit();
    // Set before ShowHeadHp, which works out the panel's alpha from it.
    IsOpen = true;
    if (widget) {
        ShowHeadHp(isShowHp, true);
        UpdateHeadHp(hp, maxHp);
        return;
    }
    if (IsStartLoading) return;
    IsStartLoading = true;
    std::weak_ptr<bool> alive = m_alive;
    ResourceManager::Load<engine::GameObject>(AssetUtility::GetUIPrefabAsset(HpUrl),
                                              engine::Owned(m_alive,
                                                            [this, alive](engine::GameObject* prefab) {
                                                                // The flag is tested before any member is used,
                                                                // since the head may be gone when the prefab
                                                                // arrives.
                                                                if (auto a = alive.lock(); a && *a)
                                                                    OnPanel(prefab);
                                                            }),
                                              eResCachePolicy::PermanentCache);
}

void CityHeadHP::OnPanel(engine::GameObject* prefab) {
    // A failed load leaves the head without a panel; it does not load again while it lives.
    if (!prefab || widget) return;
    engine::GameObject* parent = BattleLinks::Flow().hpPannel();
    engine::GameObject* panel = engine::Object::Instantiate(prefab);
    if (parent) panel->GetTransform()->SetParent(parent->GetTransform(), true);
    engine::Transform* simple = panel->GetTransform()->Find("Simple");
    UIWidget* w = panel->GetComponent<UIWidget>();
    // Both parts are required. Without them the instance is destroyed and widget stays null, so
    // the setters go on storing values only.
    if (!simple || !w) {
        P::LogError("WorldBattleCityHp without its \"Simple\" part or widget");
        engine::Object::Destroy(panel);
        return;
    }
    widget = w;
    hpParentPanelRectTransform = HeadRectOf(panel->GetTransform()->Parent());
    hpPanelRectTransform = panel->GetComponent<engine::RectTransform>();
    simpleRectTransform = HeadRectOf(simple);
    ShowHeadHp(isShowHp, true);
    panel->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // Slot 2 is the fill image and slot 1 the health text. They are cached before UpdateHeadHp,
    // which writes through them.
    Img_HpFill = dynamic_cast<engine::Image*>(w->Get(2));
    Txt_HpText = dynamic_cast<engine::Text*>(w->Get(1));
    UpdateHeadHp(hp, maxHp);
    SetInfo(campType, formations, 0);
    UpdateHeadHpPos(worldPositon);
}

void CityHeadHP::SetInfo(std::int32_t campType_, const std::vector<FormationInfo>& formations_,
                         std::int64_t fight) {
    RW_PATCH(CityHeadHP, SetInfo, campType_, formations_, fight);
    campType = campType_;
    formations = formations_;
    // The sprite is set only if slot 2 really is an image; its name comes from the camp.
    if (UIWidget* w = widget.Get(); w && dynamic_cast<engine::Image*>(w->Get(2)))
        w->SetAtlasSprite(2, BattlingSampleAtlasKey::AtlasName, HeadHpFillSprite(campType), nullptr, false);
}

void CityHeadHP::ShowHeadHp(bool isShowHp_, bool isShowIcon) {
    RW_PATCH(CityHeadHP, ShowHeadHp, isShowHp_, isShowIcon);
    isShowHp = isShowHp_;
    // Hides through the alpha and leaves the object active. Both flags must hold, so a released
    // head stays invisible even if its health is meant to show.
    if (UIWidget* w = widget.Get()) w->SetGroupAlpha(isShowHp && IsOpen ? 1.0f : 0.0f);
}

void CityHeadHP::UpdateHeadHp(std::int64_t hp_, std::int64_t maxHp_) {
    RW_PATCH(CityHeadHP, UpdateHeadHp, hp_, maxHp_);
    hp = hp_;
    maxHp = maxHp_;
    if (!widget) return;
    // A maxHp of 0 shows a full bar and avoids the division; otherwise 300 of 1200 fills 0.25. The
    // casts keep the integer division from cutting this to 0.
    if (engine::Image* fill = Img_HpFill.Get())
        fill->SetFillAmount(maxHp == 0 ? 1.0f : static_cast<float>(hp) / static_cast<float>(maxHp));
    if (engine::Text* text = Txt_HpText.Get()) text->SetText(std::to_string(hp));
}

void CityHeadHP::UpdateHeadHpPos(engine::Vector3 worldPositon_) {
    RW_PATCH(CityHeadHP, UpdateHeadHpPos, worldPositon_);
    worldPositon = worldPositon_;
    if (!widget) return;
    engine::Vector2 ui;
    // Placed 0.5 units above the city through the HP camera, with no fog test, unlike the army
    // head.
    if (engine::RectTransform* panel = hpPanelRectTransform.Get();
        panel && HeadUIPoint(worldPositon + engine::Vector3{0.0f, 0.5f, 0.0f},
                             hpParentPanelRectTransform.Get(), GameEntry::HpCamera(), ui))
        panel->SetAnchoredPosition3D(engine::Vector3{ui.x, ui.y, 0.0f});
    // The inner part is lifted in step with the army zoom size: 93 units at size 1, 46.5 at size
    // 0.5.
    if (engine::RectTransform* simple = simpleRectTransform.Get())
        simple->SetAnchoredPosition(engine::Vector2{0.0f, MBattleData::ArmyZoomSize * 93.0f});
}

void CityHeadHP::OnRelease() {
    RW_PATCH(CityHeadHP, OnRelease);
    BattleHeadHp::OnRelease();
    IsOpen = false;
    // The panel is kept at alpha 0; the next OnInit brings it back without a load.
    if (UIWidget* w = widget.Get()) w->SetGroupAlpha(0.0f);
    formations.clear();
}

void CityHeadHP::Dispose() {
    RW_PATCH(CityHeadHP, Dispose);
    if (UIWidget* w = widget.Get()) engine::Object::Destroy(w->GetGameObject());
    widget = nullptr;
    hpParentPanelRectTransform = nullptr;
    hpPanelRectTransform = nullptr;
    simpleRectTransform = nullptr;
    Txt_HpText = nullptr;
    Img_HpFill = nullptr;
    // Also lets a head whose load failed try again at its next OnInit.
    IsStartLoading = false;
}

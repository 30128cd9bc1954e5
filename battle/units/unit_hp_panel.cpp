/*
 * Loads, binds, places and fills the HP panel that floats over a unit, and reports each visible
 * change to the replay recorder. InitHpPanel drops the old panel and starts a load; when the
 * template arrives, OnTemplate instantiates it, binds its bars and leaves it hidden. ShowHpPanel
 * then brings it up and starts a timer, which either hides it again or lets the second HP bar
 * catch up. Release is the single way out: it cuts off pending loads, the timer, the icon and the
 * panel together.
 */
#include "battle/units/unit_hp_panel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "assets/resource_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/global_data.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/transfer_hero.h"
#include "foundation/mono/task_trigger.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// Gives null when the path or the component is missing, so a template may lack an element. The
// panel itself must not be null.
template <class T>
T* Element(engine::GameObject* panel, const char* path) {
    engine::Transform* node = panel->GetTransform()->Find(path);
    return node ? node->GetGameObject()->template GetComponent<T>() : nullptr;
}

}  // namespace

// m_alive is a shared token that points back to this object. Load callbacks hold it weakly, so
// they can tell whether the panel they were started for still exists.
UnitHpPanel::UnitHpPanel(FakeCharacter& unit) : m_unit(unit), m_alive(std::make_shared<UnitHpPanel*>(this)) {
    RW_PATCH_CTOR(UnitHpPanel, unit);
}

// Destroys the panel object without a replay record, unlike DestroyHpPanel.
UnitHpPanel::~UnitHpPanel() {
    Release(false);
}

void UnitHpPanel::Release(bool record) {
    // Loads still under way find the panel gone; later ones get a new token.
    *m_alive = nullptr;
    m_alive = std::make_shared<UnitHpPanel*>(this);
    // The timer task is bound to this raw pointer, so it must be removed before the object goes
    // away. Id 0 means that no task is pending.
    if (taskHideHpPanel != 0) Rw::Logic::TaskTrigger::Remove(taskHideHpPanel);
    taskHideHpPanel = 0;
    if (headIconCache) ResCacheManager::Recycle(headIconCache, false);
    headIconCache = nullptr;
    if (engine::GameObject* panel = hpPanel.Get()) {
        // Recorded before the destruction, while the recorder can still be handed a live object.
        if (record) BattleLinks::Replay().RecordDestroy(panel);
        engine::Object::Destroy(panel);
    }
    hpPanel = nullptr;
    hpParentPanelRectTransform = nullptr;
    hpPanelRectTransform = nullptr;
    hpSlider = nullptr;
    hpHeroSlider = nullptr;
    shieldHeroSlider = nullptr;
    moraleSlider = nullptr;
    heroHeadIcon = nullptr;
    panelType = CharacterHpType::None;
    isGeneralPanel = false;
}

void UnitHpPanel::DestroyHpPanel() {
    RW_PATCH(UnitHpPanel, DestroyHpPanel);
    Release(true);
}

void UnitHpPanel::ActivateHpPanel() {
    RW_PATCH(UnitHpPanel, ActivateHpPanel);
    engine::GameObject* panel = hpPanel.Get();
    // Only Bind's general branch sets hpHeroSlider, so this check limits the call to general
    // panels that have that bar.
    if (!panel || !hpHeroSlider) return;
    UpdateHpPanelPosNoNeedActive();
    panel->SetActive(true);
    BattleLinks::Replay().RecordActive(panel);
}

void UnitHpPanel::InitHpPanel(CharacterHpType type) {
    RW_PATCH(UnitHpPanel, InitHpPanel, type);
    // The old panel goes even when the new type has no style, which leaves the unit without a
    // panel.
    Release(true);
    const std::string style = GetHpPanelStyle(type);
    if (style.empty()) return;
    IReplayLinks& replay = BattleLinks::Replay();
    const std::string path = AssetUtility::GetUITempletePrefab(style);
    // The load index and the frame are taken at the request and carried to OnTemplate, so the
    // replay can file the new panel under the frame that asked for it, however late the asset
    // arrives.
    const std::uint16_t loadIndex = replay.AllocLoadIndex(path);
    const std::uint16_t frame = replay.GetFrameIndex();
    replay.RecordCache(BattleLinks::Flow().hpPannel());
    // Must be taken after Release, which swaps the token; an earlier copy would be dead and the
    // template would be dropped.
    std::weak_ptr<UnitHpPanel*> alive = m_alive;
    ResourceManager::Load(path, engine::Unowned([alive, style, loadIndex, frame](engine::Object* asset) {
                              std::shared_ptr<UnitHpPanel*> self = alive.lock();
                              if (self && *self) (*self)->OnTemplate(asset, style, loadIndex, frame);
                          }),
                          eResCachePolicy::PermanentCache);
}

void UnitHpPanel::OnTemplate(engine::Object* asset, const std::string& style, std::uint16_t loadIndex,
                             std::uint16_t frame) {
    RW_PATCH(UnitHpPanel, OnTemplate, asset, style, loadIndex, frame);
    auto* original = dynamic_cast<engine::GameObject*>(asset);
    // Leaves before the frame is switched, so SetCurrentFrame below is always paired with
    // SetLastFrame on a normal run. A template that arrives when a panel already exists is
    // ignored.
    if (!original || hpPanel) return;
    IReplayLinks& replay = BattleLinks::Replay();
    replay.SetCurrentFrame(frame);
    engine::GameObject* parentObject = BattleLinks::Flow().hpPannel();
    engine::Transform* parent = parentObject ? parentObject->GetTransform() : nullptr;
    engine::GameObject* panel = engine::Object::Instantiate(original, parent);
    replay.AllocOver(panel, loadIndex);
    Bind(panel, style);
    replay.UpdateObject(panel, true);
    // Comes before the panel is switched off, because UpdateHpPanelPos skips an inactive panel.
    UpdateHpPanelPos();
    panel->SetActive(false);
    replay.RecordActive(panel);
    const bool wall = IsWallPanel();
    const std::uint16_t unitIndex = replay.GetIndex(m_unit.Transform());
    const std::uint16_t cameraIndex = replay.GetIndex(FakeCharacter::mMainCamera.Get());
    replay.RecordUIHPPostion(panel, unitIndex, cameraIndex, wall, PanelOffset());
    replay.SetLastFrame();
}

void UnitHpPanel::Bind(engine::GameObject* panel, const std::string& style) {
    RW_PATCH(UnitHpPanel, Bind, panel, style);
    hpPanel = panel;
    // A general panel gets two HP bars, shield, morale and head icon; a soldier panel gets one HP
    // bar and shield. For other styles the sliders stay null, which SetSlider tolerates.
    isGeneralPanel = IsGeneralStyle(style);
    if (isGeneralPanel) {
        hpSlider = Element<engine::Slider>(panel, "Hp2");
        hpHeroSlider = Element<engine::Slider>(panel, "Hp1");
        shieldHeroSlider = Element<engine::Slider>(panel, "HpShield");
        moraleSlider = Element<engine::Slider>(panel, "Mole");
        heroHeadIcon = Element<engine::Image>(panel, "HeadIcon/icon");
        // The check matters because SetMoraleSlider also clamps the unit's morale, which should
        // not happen for a panel without that bar.
        if (moraleSlider) SetMoraleSlider();
        SetHpHeroSlider();
        if (heroHeadIcon) SetHeadIcon();
    } else if (BindsSoldierBars()) {
        hpSlider = Element<engine::Slider>(panel, "HpSoldier");
        shieldHeroSlider = Element<engine::Slider>(panel, "HpShield");
    }
    RefershHpValue();
    panel->GetTransform()->SetLocalScale(engine::Vector3::One());
    hpPanelRectTransform = panel->GetComponent<engine::RectTransform>();
    engine::Transform* parent = panel->GetTransform()->Parent();
    hpParentPanelRectTransform =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* UnitHpPanel::ParentRect() {
    RW_PATCH(UnitHpPanel, ParentRect);
    engine::GameObject* panel = hpPanel.Get();
    engine::Transform* parent = panel ? panel->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* UnitHpPanel::PanelRect() {
    RW_PATCH(UnitHpPanel, PanelRect);
    engine::GameObject* panel = hpPanel.Get();
    return panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
}

void UnitHpPanel::Place() {
    RW_PATCH(UnitHpPanel, Place);
    engine::Transform* self = m_unit.Transform();
    // The panel hangs over the unit's first child, so a unit whose model is not attached yet is
    // skipped.
    if (!self || self->ChildCount() == 0) return;
    // The main camera is shared by all units and looked up again only when the held one is gone.
    if (!FakeCharacter::mMainCamera) FakeCharacter::mMainCamera = engine::Camera::Main();
    engine::Camera* camera = FakeCharacter::mMainCamera.Get();
    // Without the panels' camera (before the boot sets it) nothing is placed.
    if (!camera || !GameEntry::HpCamera()) return;
    engine::RectTransform* parent = ParentRect();
    engine::RectTransform* rect = PanelRect();
    if (!parent || !rect) return;
    engine::Vector3 anchor = self->GetChild(0)->Position();
    // The offset is added in world space, before the projection, so its size on screen follows the
    // camera.
    anchor.y += PanelOffset();
    const engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    engine::Vector2 local =
        GameUtility::ScreenPosToUIPos(parent, engine::Vector2{screen.x, screen.y}, GameEntry::HpCamera());
    // The wall's shift comes after the conversion, in the parent's UI units, and so stays the same
    // at any camera distance.
    if (IsWallPanel()) {
        local.x += 30.0f;
        local.y += 100.0f;
    }
    rect->SetAnchoredPosition(local);
}

void UnitHpPanel::UpdateHpPanelPos() {
    RW_PATCH(UnitHpPanel, UpdateHpPanelPos);
    // This path can hide a panel but never shows one; that is left to ShowHpPanel and
    // ActivateHpPanel.
    if (!BattleLinks::Flow().IsShowBlood() || !CanPlace()) {
        HideHpPanel();
        return;
    }
    engine::GameObject* panel = hpPanel.Get();
    if (!panel || !panel->ActiveSelf() || !m_unit.Transform()) return;
    if (m_unit.buffPanel) BattleLinks::Buffs().UpdateBuffPanel(*m_unit.buffPanel);
    Place();
}

// Also places a hidden panel, so that it is already in position when it is switched on. A failure
// in Place is logged and the scale is still reset.
void UnitHpPanel::UpdateHpPanelPosNoNeedActive() {
    RW_PATCH(UnitHpPanel, UpdateHpPanelPosNoNeedActive);
    engine::GameObject* panel = hpPanel.Get();
    if (!panel) return;
    try {
        Place();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    panel->GetTransform()->SetLocalScale(engine::Vector3::One());
}

void UnitHpPanel::SetSlider(engine::Slider* slider, float value) {
    RW_PATCH(UnitHpPanel, SetSlider, slider, value);
    // Callers pass whatever Bind found; a missing bar is neither set nor recorded.
    if (!slider) return;
    BattleLinks::UIControls().SetSliderValue(slider, value, kSliderAccuracy);
    BattleLinks::Replay().RecordSlider(slider);
}

void UnitHpPanel::RefershHpValue() {
    RW_PATCH(UnitHpPanel, RefershHpValue);
    const float hp = m_unit.Hp();
    const float shield = m_unit.ShieldValue();
    const float max = m_unit.MaxHp();
    float hpBar = 0.0f;
    float shieldBar = 0.0f;
    // With 800 HP, a shield of 400 and a maximum of 1000, the sum of 1200 overflows: the shield
    // bar is full and the HP bar shows 800 / 1200, about 0.67. ShowShieldRatio() is the lower
    // limit for the HP bar here, however large the shield.
    if (hp + shield > max) {
        shieldBar = 1.0f;
        hpBar = std::max(hp / (hp + shield), ShowShieldRatio());
    } else {
        // The shield bar includes the HP: 600 HP and a shield of 200 out of 1000 give 0.8 for the
        // shield bar and 0.6 for the HP bar, so the shield shows as the 0.2 between them.
        shieldBar = (hp + shield) / max;
        hpBar = hp / max;
    }
    SetSlider(shieldHeroSlider.Get(), shieldBar);
    SetSlider(hpSlider.Get(), hpBar);
}

// Kept apart from RefershHpValue so that this bar can trail the other one: ShowHpPanel moves it
// only through the delayed HeroSliderTask, while OnResetHpSlider moves both at once.
void UnitHpPanel::SetHpHeroSlider() {
    RW_PATCH(UnitHpPanel, SetHpHeroSlider);
    SetSlider(hpHeroSlider.Get(), m_unit.Hp() / m_unit.MaxHp());
}

void UnitHpPanel::OnResetHpSlider() {
    RW_PATCH(UnitHpPanel, OnResetHpSlider);
    RefershHpValue();
    SetHpHeroSlider();
}

void UnitHpPanel::ShowHpPanel() {
    RW_PATCH(UnitHpPanel, ShowHpPanel);
    engine::GameObject* panel = hpPanel.Get();
    if (!panel || !CanShow()) return;
    // The bars are refreshed before the checks that may stop the display, so even a panel that
    // stays hidden holds current values.
    RefershHpValue();
    if (!ReportHp()) return;
    if (!BattleLinks::Flow().IsShowBlood()) {
        HideHpPanel();
        return;
    }
    if (!panel->ActiveSelf()) {
        UpdateHpPanelPosNoNeedActive();
        if (ShowsWhenAsked()) panel->SetActive(true);
        BattleLinks::Replay().RecordActive(panel);
    }
    // A wall's panel gets no timer and is not hidden by one.
    if (IsWallPanel()) return;
    // Each new call restarts the delay, so the panel stays up as long as calls keep coming within
    // it.
    if (taskHideHpPanel != 0) Rw::Logic::TaskTrigger::Remove(taskHideHpPanel);
    using Fun = Rw::Logic::TaskFunction::Fun;
    // Either the panel stays and only its second HP bar follows later, or the whole panel is
    // hidden after the delay.
    if (KeepsShown())
        taskHideHpPanel = Rw::Logic::TaskTrigger::Add(
            Rw::Logic::TaskFunction(Fun(this, &UnitHpPanel::HeroSliderTask), {}), kHeroSliderDelay, 0);
    else
        taskHideHpPanel = Rw::Logic::TaskTrigger::Add(
            Rw::Logic::TaskFunction(Fun(this, &UnitHpPanel::HideTask), {}), kHideDelay, 0);
}

void UnitHpPanel::HideTask(std::vector<std::any>& args) {
    RW_PATCH(UnitHpPanel, HideTask, args);
    // The task has fired, so its id is dropped first; otherwise a later call would try to remove a
    // finished task.
    taskHideHpPanel = 0;
    HideHpPanel();
}

void UnitHpPanel::HeroSliderTask(std::vector<std::any>& args) {
    RW_PATCH(UnitHpPanel, HeroSliderTask, args);
    taskHideHpPanel = 0;
    SetHpHeroSlider();
}

void UnitHpPanel::HideHpPanel() {
    RW_PATCH(UnitHpPanel, HideHpPanel);
    engine::GameObject* panel = hpPanel.Get();
    // An already hidden panel returns here, so repeated calls add no replay records.
    if (!panel || !panel->ActiveSelf()) return;
    panel->SetActive(false);
    BattleLinks::Replay().RecordActive(panel);
}

void UnitHpPanel::OnMoraleChange() {
    RW_PATCH(UnitHpPanel, OnMoraleChange);
    if (!m_unit.IsHangUpMode()) SetMoraleSlider();
}

void UnitHpPanel::SetMoraleSlider() {
    RW_PATCH(UnitHpPanel, SetMoraleSlider);
    const std::int32_t max = GlobalData::energyMax;
    // The clamp writes back to the unit, not just to the bar: with a maximum of 100, a morale of
    // 130 becomes 100 and the bar reads 1.
    if (m_unit.Morale() < 0)
        m_unit.SetMorale(0);
    else if (m_unit.Morale() > max)
        m_unit.SetMorale(max);
    // Both sides are cast because integer division would give 0 for anything below the maximum.
    SetSlider(moraleSlider.Get(), static_cast<float>(m_unit.Morale()) / static_cast<float>(max));
}

std::string UnitHpPanel::HeroIconName() {
    RW_PATCH(UnitHpPanel, HeroIconName);
    const ::hero* row = m_unit.tbHero;
    if (!row) return {};
    DataManager& dm = DataManager::Instance();
    // The row's own icon is the default. Each case below replaces it only if its lookup succeeds,
    // so a missing record, a camp of 0 or no worn skin keeps the default.
    std::string name = row->icon;
    const std::int32_t show = m_unit.ShowType();
    if (show < 2) {
        if (const ::hero* origin = dm.GetOriginHeroById(row->Id)) name = origin->icon;
    } else if (show == 2 && m_unit.CampId() > 0) {
        if (const auto* transfer = dm.GetTransferHero(row->Id, m_unit.CampId())) name = transfer->icon;
    } else if (show == 3 && m_unit.heroskins && m_unit.heroskins->GetWearID() > 0) {
        if (const ::hero* skin = dm.GetSkinHeroById(row->Id, m_unit.heroskins->GetWearID()))
            name = skin->icon;
    }
    return name;
}

void UnitHpPanel::SetHeadIcon() {
    RW_PATCH(UnitHpPanel, SetHeadIcon);
    engine::Image* icon = heroHeadIcon.Get();
    if (!icon) return;
    const std::string path = HeadIconAsset();
    if (path.empty()) return;
    // The earlier icon's cache entry is given back before a new one is requested, so repeated
    // calls do not pile up references.
    if (headIconCache) ResCacheManager::Recycle(headIconCache, false);
    std::weak_ptr<UnitHpPanel*> alive = m_alive;
    headIconCache = ResCacheManager::LoadAsset<engine::Sprite>(
        path,
        [alive](IResCache* cache) {
            std::shared_ptr<UnitHpPanel*> self = alive.lock();
            if (self && *self) (*self)->OnLoadComplete(cache);
        },
        nullptr, eResCachePolicy::ReferenceCache, kHeadIconExpiry);
    // The path is recorded at once, without waiting for the sprite to load.
    BattleLinks::Replay().RecordSetSprite(icon->GetGameObject(), path);
}

// Works from the cache it is handed and not from headIconCache, so it does not matter whether that
// field is assigned yet. If the icon has gone or the asset is no sprite, the image is left as it
// was.
void UnitHpPanel::OnLoadComplete(IResCache* cache) {
    RW_PATCH(UnitHpPanel, OnLoadComplete, cache);
    if (!cache || !cache->IsUsable()) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(cache->CacheAsset());
    engine::Image* icon = heroHeadIcon.Get();
    if (!sprite || !icon) return;
    icon->SetSprite(sprite->shared_from_this());
}

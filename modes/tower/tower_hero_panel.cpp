// The tower hero's own HP panel, its head icon, the upgrade badge and the recycle. Every load
// carries the generation it was asked in: what arrives after a recycle (or after a newer request)
// is dropped at once, never attached to a gone or reused hero.
#include <memory>
#include <string>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "assets/resource_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/unit_hp_panel.h"
#include "config/generated/records/TDSynthesis.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "modes/tower/tower_point.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"

namespace {

constexpr std::int32_t kUpgradeEffect = 78;
constexpr const char* kUpgradeTemplate = "Eff_UI_TD_Upgrade";
constexpr const char* kTombIcon = "mudi_tb";
// Counted in real seconds, so a paused or sped-up battle does not change the wait.
constexpr float kShowDelay = 0.1f;
constexpr float kIconExpiry = 60.0f;

// The path is relative to the panel's root, with slashes stepping into children. A missing node
// and a node without the component both give null, so a template may lack an element as long as
// the user of the field checks it.
template <class T>
T* Element(engine::GameObject* panel, const char* path) {
    engine::Transform* node = panel->GetTransform()->Find(path);
    return node ? node->GetGameObject()->template GetComponent<T>() : nullptr;
}

engine::Transform* Node(engine::GameObject* panel, const char* path) {
    return panel->GetTransform()->Find(path);
}

engine::Transform* HpRoot() {
    engine::GameObject* root = BattleLinks::Flow().hpPannel();
    return root ? root->GetTransform() : nullptr;
}

// The screen point of world into the parent rectangle, through the battle and HUD cameras.
bool ToPanel(engine::RectTransform* parent, engine::Vector3 world, engine::Vector2& out) {
    // The main camera is looked up on first use and again whenever the shared reference has gone
    // dead. On false, out is not written, so callers must not use it.
    if (!FakeCharacter::mMainCamera) FakeCharacter::mMainCamera = engine::Camera::Main();
    engine::Camera* camera = FakeCharacter::mMainCamera.Get();
    if (!camera || !parent) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    out = GameUtility::ScreenPosToUIPos(parent, engine::Vector2{screen.x, screen.y}, GameEntry::HpCamera());
    return true;
}

engine::RectTransform* ParentRect(engine::GameObject* go) {
    engine::Transform* parent = go ? go->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// The parameters are copied into the coroutine's frame, so they outlive the caller. Neither keeps
// its object alive: if the hero is gone or the panel was destroyed or replaced during the wait,
// the coroutine ends without touching anything.
engine::Coroutine ShowLater(std::weak_ptr<FakeBehaviour> self, engine::Ref<engine::GameObject> panel) {
    co_await engine::WaitForSecondsRealtime(kShowDelay);
    std::shared_ptr<FakeBehaviour> alive = self.lock();
    engine::GameObject* go = panel.Get();
    if (!alive || !go) co_return;
    // Activation has to come before the move, because UpdateHpPanelPos returns early for an
    // inactive panel. The hero may have walked out of place during the wait, so the position is
    // computed afresh.
    go->SetActive(true);
    if (auto* hero = dynamic_cast<TowerHero*>(alive.get())) hero->UpdateHpPanelPos();
}

}  // namespace

// Starts the panel's life: the old panel is destroyed, the template is requested, OnHpPanel
// instantiates and binds it, and ShowLater reveals it. Moving the generation on also drops icons
// and upgrade badges still loading. A team skill unit returns before any of this, so it gets no
// panel.
void TowerHero::InitHpPanel(CharacterHpType _hpType) {
    RW_PATCH(TowerHero, InitHpPanel, _hpType);
    (void)_hpType;
    if (IsTeamSkill()) return;
    // A panel asked again replaces the one there (and whatever is still on its way).
    ++m_generation;
    if (engine::GameObject* old = hpPanel.Get()) engine::Object::Destroy(old);
    hpPanel = nullptr;
    // Clones, and units for which BWuJiang is false, get the small soldier panel. The same string
    // is passed along to BindPanel, which chooses the elements to look up by it.
    const std::string style = BWuJiang() && !bCloned ? "TowerHpHero" : "HpSoldier";
    const std::string path = AssetUtility::GetUIPrefabAsset(style);
    IReplayLinks& replay = BattleLinks::Replay();
    // The load index and frame are taken when the load is asked for and travel with the callback,
    // so the recording can tie the panel that arrives later to this request.
    std::uint16_t loadIndex = 0, frame = 0;
    if (replay.IsRecording()) {
        loadIndex = replay.AllocLoadIndex(path);
        frame = replay.GetFrameIndex();
        replay.RecordCache(BattleLinks::Flow().hpPannel());
    }
    // The load can outlast the hero, so the callback holds it weakly. When the lock fails, the
    // cast of a null pointer gives null and nothing is called.
    std::weak_ptr<FakeBehaviour> self = weak_from_this();
    const std::uint64_t generation = m_generation;
    ResourceManager::Load(path,
                          engine::Unowned([self, style, loadIndex, frame, generation](engine::Object* asset) {
                              std::shared_ptr<FakeBehaviour> alive = self.lock();
                              auto* hero = dynamic_cast<TowerHero*>(alive.get());
                              if (hero) hero->OnHpPanel(asset, style, loadIndex, frame, generation);
                          }),
                          eResCachePolicy::PermanentCache);
}

void TowerHero::OnHpPanel(engine::Object* asset, const std::string& style, std::uint16_t loadIndex,
                          std::uint16_t frame, std::uint64_t generation) {
    RW_PATCH(TowerHero, OnHpPanel, asset, style, loadIndex, frame, generation);
    auto* original = dynamic_cast<engine::GameObject*>(asset);
    // Recycled, or asked again since: the template is not instantiated for this hero.
    if (!original || isdel || IsNull() || generation != m_generation) return;
    IReplayLinks& replay = BattleLinks::Replay();
    const bool recording = replay.IsRecording();
    // The recorder is put on the frame of the request for the calls that follow, and SetLastFrame
    // closes this stretch at the end. A new early return in between would have to close it as
    // well.
    if (recording) replay.SetCurrentFrame(frame);
    engine::GameObject* panel = engine::Object::Instantiate(original, HpRoot());
    if (recording) replay.AllocOver(panel, loadIndex);
    BindPanel(panel, style);
    if (HpPanel().hpSlider) HpPanel().RefershHpValue();
    panel->GetTransform()->SetLocalScale(engine::Vector3::One());
    HpPanel().hpParentPanelRectTransform = ParentRect(panel);
    HpPanel().hpPanelRectTransform = panel->GetComponent<engine::RectTransform>();
    if (recording) replay.UpdateObject(panel, true);
    // Placed while the panel can still be active, since the method ignores an inactive one; the
    // next line then hides it until ShowLater runs.
    UpdateHpPanelPos();
    panel->SetActive(false);
    StartCoroutine(ShowLater(weak_from_this(), engine::Ref<engine::GameObject>(panel)));
    if (recording) {
        replay.RecordActive(panel);
        replay.RecordUIHPPostion(panel, replay.GetIndex(Transform()),
                                 replay.GetIndex(FakeCharacter::mMainCamera.Get()), false, hpPanelOffset);
        replay.SetLastFrame();
    }
    // The flag may have been set while the panel was still loading. It is applied again now that
    // BindPanel has found the merge nodes.
    SetMergeable(mergeable);
}

void TowerHero::BindPanel(engine::GameObject* panel, const std::string& style) {
    RW_PATCH(TowerHero, BindPanel, panel, style);
    hpPanel = panel;
    HeroHpPanel& bars = HpPanel();
    // The soldier panel has only health and shield bars, so the level, name, merge and icon fields
    // are not bound for it.
    if (style == "HpSoldier") {
        bars.hpSlider = Element<engine::Slider>(panel, "HpSoldier");
        bars.shieldHeroSlider = Element<engine::Slider>(panel, "HpShield");
        return;
    }
    bars.moraleSlider = Element<engine::Slider>(panel, "Mole");
    bars.hpHeroSlider = Element<engine::Slider>(panel, "Hp1");
    bars.hpSlider = Element<engine::Slider>(panel, "Hp2");
    bars.shieldHeroSlider = Element<engine::Slider>(panel, "HpShield");
    bars.heroHeadIcon = Element<engine::Image>(panel, "HeadIcon/icon");
    txt_level = Element<engine::Text>(panel, "HeadIcon/Image1/txt_level");
    // The text is written once with the level held at binding; this method does not follow later
    // level changes.
    if (engine::Text* level = txt_level.Get()) level->SetText(std::to_string(tower_level()));
    tr_heroName = Node(panel, "Image_Name");
    txt_heroName = Element<engine::Text>(panel, "Image_Name/txt_heroName");
    if (engine::Text* name = txt_heroName.Get()) name->SetText(tbHero ? tbHero->name : std::string());
    engine::Transform* full = Node(panel, "PowerFull");
    go_powerfull = full ? full->GetGameObject() : nullptr;
    // Runs after go_powerfull is bound, so that the new panel's node takes on the hero's current
    // state.
    UpdatePowerful();
    trans_merge = Node(panel, "HeadIcon");
    img_merge = Element<engine::Image>(panel, "HeadIcon/bg");
    if (bars.moraleSlider) bars.SetMoraleSlider();
    bars.SetHpHeroSlider();
    // The icon comes after heroHeadIcon is bound because LoadIcon reads that field to record and
    // scale it.
    if (bars.heroHeadIcon) SetHRLIcon();
}

void TowerHero::UpdateHpPanelPos() {
    RW_PATCH(TowerHero, UpdateHpPanelPos);
    engine::GameObject* panel = hpPanel.Get();
    // The model is not projected while the panel is hidden or missing, and the buff panel is left
    // alone then too.
    if (!Transform() || !panel || !panel->ActiveSelf()) return;
    if (buffPanel) BattleLinks::Buffs().UpdateBuffPanel(*buffPanel);
    engine::Transform* model = ModelNode();
    engine::RectTransform* rect = HpPanel().hpPanelRectTransform.Get();
    if (!model || !rect) return;
    engine::Vector3 anchor = model->Position();
    // The offset is added in world space before projection, so its size on screen depends on the
    // camera. With the model at height 1 and an offset of 2, the point projected is at height 3.
    anchor.y += hpPanelOffset;
    engine::Vector2 local;
    if (ToPanel(HpPanel().hpParentPanelRectTransform.Get(), anchor, local)) rect->SetAnchoredPosition(local);
}

void TowerHero::SetHRLIcon() {
    RW_PATCH(TowerHero, SetHRLIcon);
    // A tomb wins over a token, and a token wins over the plain head icon. The tomb passes false
    // to LoadIcon, so its picture is neither recorded nor enlarged there.
    if (is_tomb) {
        LoadIcon(AssetUtility::GetUIAsset(std::string("Item/") + kTombIcon), false);
        return;
    }
    const TokenInfo* token = TowerLingPaiManager::GetUserToken(ModelId());
    const TowerDefenseLingPai* row = token ? TowerLingPaiManager::GetLingPai(token->tokenId) : nullptr;
    if (!token) {
        HpPanel().SetHeadIcon();
        return;
    }
    LoadIcon(AssetUtility::GetUIAsset("Item/" + (row ? row->icon : std::string())), true);
}

void TowerHero::LoadIcon(const std::string& path, bool tokenIcon) {
    RW_PATCH(TowerHero, LoadIcon, path, tokenIcon);
    // The field holds a single handle, so the earlier one is given back before the new load
    // overwrites it.
    if (m_iconCache) ResCacheManager::Recycle(m_iconCache, false);
    std::weak_ptr<FakeBehaviour> self = weak_from_this();
    const std::uint64_t generation = m_generation;
    m_iconCache = ResCacheManager::LoadAsset<engine::Sprite>(
        path,
        [self, generation](IResCache* cache) {
            std::shared_ptr<FakeBehaviour> alive = self.lock();
            auto* hero = dynamic_cast<TowerHero*>(alive.get());
            // A recycled hero (or a newer icon) gives the late handle back at once.
            if (!hero || hero->isdel || generation != hero->m_generation) {
                IResCache* late = cache;
                // The field is cleared first, so the hero does not keep pointing at a handle that
                // is about to be given back.
                if (hero && hero->m_iconCache == cache) hero->m_iconCache = nullptr;
                ResCacheManager::Recycle(late, false);
                return;
            }
            hero->HpPanel().OnLoadComplete(cache);
        },
        nullptr, eResCachePolicy::ReferenceCache, kIconExpiry);
    engine::Image* icon = HpPanel().heroHeadIcon.Get();
    // The sprite itself is set later by the callback. The recording and the 1.5 scale are done at
    // once, for token icons only, and need the bound image.
    if (!tokenIcon || !icon) return;
    BattleLinks::Replay().RecordSetSprite(icon->GetGameObject(), path);
    icon->GetGameObject()->GetTransform()->SetLocalScale(engine::Vector3{1.5f, 1.5f, 1.0f});
}

// The effect shows at once, while the badge waits for its template. The generation is read but not
// moved on, so an upgrade does not cancel a panel or icon still loading, and quick upgrades can
// have several badges on screen together.
void TowerHero::Upgrade() {
    RW_PATCH(TowerHero, Upgrade);
    BattleLinks::Presentation().ShowEffect(kUpgradeEffect, this, this);
    const std::string path = AssetUtility::GetUIPrefabAsset(kUpgradeTemplate);
    IReplayLinks& replay = BattleLinks::Replay();
    if (replay.IsRecording()) replay.AllocLoadIndex(path);
    std::weak_ptr<FakeBehaviour> self = weak_from_this();
    const std::uint64_t generation = m_generation;
    ResourceManager::Load(path, engine::Unowned([self, generation](engine::Object* asset) {
                              std::shared_ptr<FakeBehaviour> alive = self.lock();
                              if (auto* hero = dynamic_cast<TowerHero*>(alive.get()))
                                  hero->OnUpgradeTemplate(asset, generation);
                          }),
                          eResCachePolicy::PermanentCache);
}

void TowerHero::OnUpgradeTemplate(engine::Object* asset, std::uint64_t generation) {
    RW_PATCH(TowerHero, OnUpgradeTemplate, asset, generation);
    auto* original = dynamic_cast<engine::GameObject*>(asset);
    if (!original || isdel || IsNull() || generation != m_generation) return;
    engine::GameObject* badge = engine::Object::Instantiate(original, HpRoot());
    if (engine::Text* text = badge->GetComponentInChildren<engine::Text>(true)) {
        // The level is read on arrival, not when the upgrade was asked for, so a badge that loads
        // slowly shows the hero's current level. A level without a row gives an empty text.
        const TDSynthesis* level = TowerDefenseManager::GetAttr(tower_level());
        text->SetText(level ? level->describe : std::string());
    }
    engine::Transform* model = ModelNode();
    auto* rect = badge->GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    if (!model || !rect ||
        !ToPanel(ParentRect(badge), model->Position() + engine::Vector3{0.0f, 2.0f, 0.0f}, local))
        return;
    rect->SetAnchoredPosition(local);
    // The tween holds only the badge, not the hero, so the badge finishes and removes itself even
    // if the hero is recycled meanwhile. If something else destroyed it first, the reference gives
    // null and the destroy is skipped.
    engine::Ref<engine::GameObject> held(badge);
    // Rises 50 units in half a second, fast at first and slowing: from 120 it ends at 170.
    engine::DOAnchorPosY(rect, local.y + 50.0f, 0.5f)
        ->SetEase(engine::Ease::OutCirc)
        .OnComplete(engine::Unowned([held] {
            if (engine::GameObject* go = held.Get()) engine::Object::Destroy(go);
        }));
}

// The new tower level must be set before this call, since the attribute rebuild reads it. The hero
// goes idle only after the rebuild and so starts its next attack with the new values.
void TowerHero::Upgrade2() {
    RW_PATCH(TowerHero, Upgrade2);
    UpdateFightAttrs();
    ChangeStateIdle();
}

void TowerHero::Recycle() {
    RW_PATCH(TowerHero, Recycle);
    // Leaving its host may free the hero: keep it to the end.
    const std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    Hero::Recycle();
    if (engine::RectTransform* badge = rect_tower_level.Get())
        engine::Object::Destroy(badge->GetGameObject());
    rect_tower_level = nullptr;
    if (TowerPoint* point = tp) {
        // The pointer is cleared before Release, so any code the point runs on this hero in that
        // call already finds it off the point.
        tp = nullptr;
        point->Release(this);
    }
    // The death is reported only when a killer is recorded and still alive, so a hero simply
    // removed from the field does not count as killed.
    if (ICharacter* k = killer.Get()) TowerDefenseManager::OnHeroDied(this, k->ModelId());
    TowerLingPaiManager::RemoveHero(*this);
    // Moved on so that loads asked for before the recycle no longer match, even if this object is
    // put to use again by the time they arrive.
    ++m_generation;
    if (m_iconCache) ResCacheManager::Recycle(m_iconCache, false);
    if (engine::GameObject* panel = hpPanel.Get()) engine::Object::Destroy(panel);
    hpPanel = nullptr;
}

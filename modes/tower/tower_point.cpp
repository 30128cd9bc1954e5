// A tower point: the hero standing on it, its markers, which cards and enemies it takes.
#include "modes/tower/tower_point.h"

#include "battle/skills/skill_releaser.h"
#include "battle/units/global_data.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/monster_tower.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/td_map_config.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/core/coroutine.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/renderer.h"
#include "util/ui_widget.h"

namespace {

// A null component gives a null transform, so the constructor can pass on widget slots that are
// not filled and Hide can take the result as it is.
engine::Transform* TransformOf(engine::Component* c) {
    return c ? c->GetGameObject()->GetTransform() : nullptr;
}

void Hide(engine::Transform* t) {
    if (t) t->GetGameObject()->SetActive(false);
}

// The born animation: "born" with its sound after a moment, then the fight half a second later.
engine::Coroutine Born(std::weak_ptr<FakeBehaviour> unit) {
    // Only the weak handle is held across the waits. The hero can be recycled or destroyed during
    // either one, so it is locked and tested again after each, and the rest of the sequence is
    // dropped when it is gone.
    co_await engine::WaitForSeconds(TowerPoint::kBornDelay);
    {
        // The strong pointer is confined to this block; held any longer, it would keep the hero
        // alive through the half-second wait that follows.
        std::shared_ptr<FakeBehaviour> alive = unit.lock();
        auto* hero = dynamic_cast<TowerHero*>(alive.get());
        if (!hero || hero->IsNull() || !hero->Transform()) co_return;
        hero->PlayAni("born", nullptr, true);
        // PlaceHero switched the shadow off, and this is where it comes back, together with the
        // animation.
        if (engine::MeshRenderer* shadow = hero->yinyingRender.Get()) shadow->SetEnabled(true);
    }
    co_await engine::WaitForSeconds(TowerPoint::kBornFightDelay);
    std::shared_ptr<FakeBehaviour> alive = unit.lock();
    auto* hero = dynamic_cast<TowerHero*>(alive.get());
    if (!hero || hero->IsNull()) co_return;
    hero->StartFight(true);
    hero->SetAgentSpeed(0.0f);
}

template <class T>
std::unique_ptr<TDefenseBaseNodeConfig> CopyAs(const TDefenseBaseNodeConfig& node) {
    // The cast is unchecked and relies on the dynamic_cast made by CopyNodeConfig just before.
    // Copying as T keeps the fields of the derived node, which a copy through the base type would
    // slice off.
    return std::make_unique<T>(static_cast<const T&>(node));
}

}  // namespace

// The copy takes the class of the first test that matches, so a new node class needs its own test
// here, placed before that of any class it derives from. Otherwise its extra fields are lost and
// the later casts in CheckType no longer see its type.
std::unique_ptr<TDefenseBaseNodeConfig> CopyNodeConfig(const TDefenseBaseNodeConfig* node) {
    if (!node) return nullptr;
    if (dynamic_cast<const TDefenseAreaNodeConfig*>(node)) return CopyAs<TDefenseAreaNodeConfig>(*node);
    if (dynamic_cast<const TDefenseObstructNodeConfig*>(node))
        return CopyAs<TDefenseObstructNodeConfig>(*node);
    if (dynamic_cast<const TDefenseBornNodeConfig*>(node)) return CopyAs<TDefenseBornNodeConfig>(*node);
    if (dynamic_cast<const TDefenseEndNodeConfig*>(node)) return CopyAs<TDefenseEndNodeConfig>(*node);
    return std::make_unique<TDefenseBaseNodeConfig>(*node);
}

TowerPoint::TowerPoint(UIWidget* widget, const TDefenseBaseNodeConfig* config_)
    : nodeId(config_ ? config_->nodeId : 0), m_node(CopyNodeConfig(config_)) {
    RW_PATCH_CTOR(TowerPoint, widget, config_);
    // The public pointer refers to the point's own copy, never to the caller's node, so it stays
    // valid for as long as the point does.
    config = m_node.get();
    // Without a widget the point still has its node and id, but its scene references stay null;
    // the methods that use them test for that.
    if (!widget) return;
    gameObject = widget->GetGameObject();
    boxCollider = widget->Get(0);
    range_show = TransformOf(widget->Get(1));
    arrow = TransformOf(widget->Get(2));
    engine::Transform* warning = TransformOf(widget->Get(3));
    effect_yujing = warning ? warning->GetGameObject() : nullptr;
    Hide(range_show.Get());
    Hide(arrow.Get());
    Hide(warning);
}

// Nulling the shared cell makes every Ref read null, even one that has the cell locked at this
// moment. The hero's back pointer is cleared only if it still names this point, because the hero
// may already stand on another.
TowerPoint::~TowerPoint() {
    *m_alive = nullptr;
    if (TowerHero* hero = tower_hero.Get(); hero && hero->tp == this) hero->tp = nullptr;
}

void TowerPoint::SetIndex(std::int32_t index_) {
    RW_PATCH(TowerPoint, SetIndex, index_);
    index = index_;
}

// This is the hero's position, and the zero vector on an empty point; ColliderPosition gives the
// place itself.
engine::Vector3 TowerPoint::postion() {
    RW_PATCH(TowerPoint, postion);
    TowerHero* hero = tower_hero.Get();
    return hero ? hero->Position() : engine::Vector3{};
}

// A dead hero counts as absent although tower_hero may still refer to it. CanPlace can therefore
// accept a card here while RecyleHero still finds the old unit to remove.
bool TowerPoint::HasHero() {
    RW_PATCH(TowerPoint, HasHero);
    TowerHero* hero = tower_hero.Get();
    return hero && !hero->IsNull() && !hero->BDead();
}

engine::Transform* TowerPoint::ColliderTransform() const {
    if (engine::Component* c = boxCollider.Get()) return c->GetGameObject()->GetTransform();
    const engine::GameObject* go = gameObject.Get();
    return go ? go->GetTransform() : nullptr;
}

engine::Vector3 TowerPoint::ColliderPosition() const {
    engine::Transform* t = ColliderTransform();
    return t ? t->Position() : engine::Vector3{};
}

void TowerPoint::RecordLoaded() {
    IReplayLinks& replay = BattleLinks::Replay();
    engine::GameObject* go = gameObject.Get();
    // Stand calls this on every placing, so a point already recorded, or a battle not being
    // recorded, must end here.
    if (!go || !replay.IsRecording() || replay.HasRecord(go)) return;
    RecordedModel::RecordLoaded(go, TowerDefenseManager::kPointTemplate);
    replay.UpdateParent(go);
}

void TowerPoint::Stand(TowerHero& hero) {
    // The point goes into the recording before the hero's parent does, so that a playback has the
    // object the hero is attached to.
    RecordLoaded();
    if (engine::Transform* t = hero.Transform()) {
        // Parenting comes first because the position and rotation below are local to the collider.
        t->SetParent(ColliderTransform(), false);
        t->SetLocalPosition(TowerHero::kStandPosition);
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        BattleLinks::Replay().UpdateParent(t->GetGameObject());
    }
    hero.SetTower(this);
}

void TowerPoint::PlaceHero(TowerHero* heroScript, bool bPlayBornAni, bool recyle) {
    RW_PATCH(TowerPoint, PlaceHero, heroScript, bPlayBornAni, recyle);
    // The old hero has to go before tower_hero is overwritten: RecyleHero works on whatever
    // tower_hero refers to, and would otherwise recycle the newcomer. With recyle false, the
    // previous hero is left to the caller.
    if (recyle) RecyleHero();
    Hide(range_show.Get());
    tower_hero = LiveRef<TowerHero>(heroScript);
    if (!heroScript) return;
    Stand(*heroScript);
    if (!bPlayBornAni) {
        heroScript->ChangeStateIdle();
        return;
    }
    if (engine::MeshRenderer* shadow = heroScript->yinyingRender.Get()) shadow->SetEnabled(false);
    // Born waits 0.01 s and then 0.5 s, so the fight starts about 0.51 s after placing, while the
    // fight attributes below are updated at once.
    heroScript->StartCoroutine(Born(heroScript->weak_from_this()));
    heroScript->UpdateFightAttrs();
}

// Puts a hero back on its stand, for example after FocusHero moved it. Unlike PlaceHero it leaves
// tower_hero alone, so the hero must already belong to this point.
void TowerPoint::ResetHero(TowerHero* heroScript) {
    RW_PATCH(TowerPoint, ResetHero, heroScript);
    if (!heroScript) return;
    Stand(*heroScript);
    heroScript->ChangeStateIdle();
}

void TowerPoint::RecyleHero() {
    RW_PATCH(TowerPoint, RecyleHero);
    TowerHero* hero = tower_hero.Get();
    if (!hero) return;
    // Recycling may drop the last other owner, and this pointer keeps the hero alive until the
    // method returns. The point is not cleared here but by Release, which the recycle leads to.
    const std::shared_ptr<FakeBehaviour> keep = hero->shared_from_this();
    ICharacter* form = hero->GetDeformers() ? hero->summonCharacter.Get() : nullptr;
    hero->Recycle();
    if (auto* deformed = dynamic_cast<TowerHero*>(form); deformed && !deformed->isdel) deformed->Recycle();
}

// A release from any hero but the one registered here is ignored, so a late call from a replaced
// hero cannot empty the point under its successor.
void TowerPoint::Release(TowerHero* towerHero) {
    RW_PATCH(TowerPoint, Release, towerHero);
    // The standing hero may be on its way out already (its recycle releases the point).
    if (!towerHero || tower_hero.Address() != towerHero) return;
    // Cleared before the manager and the token event are told, so that code they run already finds
    // the point free.
    tower_hero = nullptr;
    TowerDefenseManager::SetEmpty(this);
    TowerLingPaiManager::FireTokenEvent(towerHero->ModelId(), TowerTokenBase::Event::Removed, towerHero);
}

void TowerPoint::Replace(TowerHero* place_hero, bool udgrade) {
    RW_PATCH(TowerPoint, Replace, place_hero, udgrade);
    PlaceHero(place_hero, true, true);
    // Marked as taken only after PlaceHero, because recycling the old hero marks the point empty
    // on the way.
    TowerDefenseManager::SetPlace(this);
    if (udgrade && place_hero) place_hero->Upgrade();
}

void TowerPoint::FocusHero(TowerHero* heroScript, float range) {
    RW_PATCH(TowerPoint, FocusHero, heroScript, range);
    (void)range;
    if (!heroScript) {
        Hide(range_show.Get());
        return;
    }
    // Only the transform moves; the hero's parent and its registered point stay as they were. The
    // identity rotation undoes the half turn that Stand gave it.
    if (engine::Transform* t = heroScript->Transform()) {
        t->SetPosition(ColliderPosition());
        t->SetLocalRotation(engine::Quaternion::Identity());
    }
}

// An empty point stores None whatever is asked. On a taken point Merge shows the arrow, while Swap
// is stored with the arrow hidden.
void TowerPoint::SetPlaceable(Placeable v) {
    RW_PATCH(TowerPoint, SetPlaceable, v);
    const bool taken = HasHero();
    placeable = taken ? v : Placeable::None;
    if (engine::Transform* a = arrow.Get()) a->GetGameObject()->SetActive(taken && v == Placeable::Merge);
}

// A Ranger card needs a HeroArea place and every other type a HeroCombat one. Nodes that are
// neither area nor obstruct take no card.
bool TowerPoint::CheckType(std::int32_t type) {
    RW_PATCH(TowerPoint, CheckType, type);
    if (!config) return false;
    const bool ranger = type == static_cast<std::int32_t>(TDHeroPlace::Ranger);
    const std::int32_t place =
        static_cast<std::int32_t>(ranger ? TDefenseNodePlace::HeroArea : TDefenseNodePlace::HeroCombat);
    if (const auto* area = dynamic_cast<const TDefenseAreaNodeConfig*>(config))
        return area->IsHasPlace(place);
    if (const auto* obstruct = dynamic_cast<const TDefenseObstructNodeConfig*>(config))
        return obstruct->IsHasPlace(place);
    return false;
}

bool TowerPoint::CanPlace(const hero_tower* ht, std::int32_t level) {
    RW_PATCH(TowerPoint, CanPlace, ht, level);
    if (!ht || !CheckType(static_cast<std::int32_t>(ht->type))) return false;
    if (!HasHero()) return true;
    TowerHero* hero = tower_hero.Get();
    // An occupied point takes only a merge: the same table row, compared by address, at the same
    // level. A level 2 hero thus accepts its own card at level 2 and refuses it at level 1.
    return hero->ht == ht && hero->tower_level() == level;
}

void TowerPoint::ActiveSkill() {
    RW_PATCH(TowerPoint, ActiveSkill);
    if (!HasHero()) return;
    TowerHero* hero = tower_hero.Get();
    if (hero->Morale() < GlobalData::energyMax) return;
    if (::SkillReleaser* releaser = hero->skillReleaser.get()) releaser->ReleaseActiveSkill(false);
}

std::int32_t TowerPoint::CheckTarget(std::int32_t target, float range_normal, float range_skill,
                                     engine::Vector3 pos) {
    RW_PATCH(TowerPoint, CheckTarget, target, range_normal, range_skill, pos);
    if (!HasHero() || !config) return 0;
    const TDefenseNodeType kind = config->nodeType;
    bool qualifies = false;
    // All is compared as a whole before the bit tests, which would otherwise narrow it to one kind
    // of node or match nothing.
    if (target == static_cast<std::int32_t>(TDHeroTarget::All))
        qualifies = true;
    else if (target & static_cast<std::int32_t>(TDHeroTarget::Walker))
        qualifies = kind == TDefenseNodeType::Obstruct;
    else if (target & static_cast<std::int32_t>(TDHeroTarget::Fly))
        qualifies = kind == TDefenseNodeType::AreaPoint;
    if (!qualifies) return 0;
    // Squared length, so the ranges must be squared too. With range_skill 9 and range_normal 25,
    // an enemy 2 away (4) gives 2, one 4 away (16) gives 1, and one exactly 5 away (25) gives 0.
    const float d = (pos - tower_hero.Get()->Position()).SqrMagnitude();
    if (d < range_skill) return 2;
    if (d < range_normal) return 1;
    return 0;
}

void TowerPoint::PlayWarning(bool v) {
    RW_PATCH(TowerPoint, PlayWarning, v);
    if (engine::GameObject* warning = effect_yujing.Get()) warning->SetActive(v);
}

void TowerPoint::PlayFire(std::int32_t bossId, bool v) {
    RW_PATCH(TowerPoint, PlayFire, bossId, v);
    (void)v;
    DataManager& dm = DataManager::Instance();
    // The effect is found by way of the boss row, its skill and the skill's effect; a gap at any
    // step ends the call without an effect.
    const monster_tower* mt = dm.GetMonsterTowerById(bossId);
    const TDSkill* skill = mt ? dm.GetTDSkillById(mt->skill) : nullptr;
    const effect* row = skill ? dm.GetEffectById(skill->effect) : nullptr;
    if (!row || row->target != 2) return;
    engine::Transform* at = ColliderTransform();
    // Both ends are the same transform, so the effect stays at this point.
    BattleLinks::Presentation().ShowEffectBetween(row->Id, at, at);
}

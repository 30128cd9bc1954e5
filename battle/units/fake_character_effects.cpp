// The fighter's effects and presentation: effects through its buff manager, bullets, the rune,
// breakthrough, skin-level and god-equipment effects, skin effects loaded into bones, animation
// speed and clip lengths, the time-scale switch, layers, the two caches and the end-of-life clearing.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/particle_play.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/heroshow_level.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "util/abs_com_mono.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// In the troop flow, while a fight runs, SpawnBullet throws this skill's bullet after
// kCatapultDelay; other skills spawn theirs at once.
constexpr std::int32_t kCatapultSkillId = 190008;
constexpr float kCatapultDelay = 1.1f;
// Added to a rune quality to give the effect id: quality 3 shows effect 10001, quality 6 shows
// 10004.
constexpr std::int32_t kRuneEffectBase = 9998;
constexpr std::int32_t kRuneSoundId = 1300033;
constexpr float kRuneSoundVolume = 0.65f;
// Under this showType showBreachLevEff takes its effect from the worn skin and showSkinLevEff
// hangs effects on bones; under another value neither happens.
constexpr std::int32_t kSkinLevelShowType = 3;
// Given to a skin effect and everything beneath it on arrival, whatever layer its bone is on.
constexpr std::int32_t kSkinEffectLayer = 0;

// Destroys every child of t, last child first; each destruction is recorded for replays when asked.
// A child already on its way out is left to it.
void DestroyChildren(engine::Transform* t, bool record) {
    if (!t) return;
    // Counting down keeps the remaining indexes right even if a child leaves the list during the
    // loop.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = t->GetChild(i)->GetGameObject();
        if (child->IsMarkedForDestroy()) continue;
        // The record comes first, while the child is still there to be described.
        if (record) BattleLinks::Replay().RecordDestroy(child);
        engine::Destroy(child);
    }
}

}  // namespace

// --- effects on the unit

void FakeCharacter::PlayEffectFast() {
    RW_PATCH(FakeCharacter, PlayEffectFast);
    PlayEffect(effFastID);
}

// Effects are created through the buff links, so a unit without a buff manager shows none.
void FakeCharacter::PlayEffect(std::int32_t effctId) {
    RW_PATCH(FakeCharacter, PlayEffect, effctId);
    if (!mBuffManager) return;
    BattleLinks::Buffs().CreatEffect(*this, effctId);
}

// Empties the four effect points of whatever hangs there, without recording it for replays.
// breachEffCon and runeInlayEffCon are left alone, so breakthrough and rune effects stay.
void FakeCharacter::ClearAllEffect() {
    RW_PATCH(FakeCharacter, ClearAllEffect);
    DestroyChildren(firePoint.Get(), false);
    DestroyChildren(topPoint.Get(), false);
    DestroyChildren(middlePoint.Get(), false);
    DestroyChildren(buttomPoint.Get(), false);
}

// Swaps the god-equipment effect: the one remembered in mLastEffectId goes before the new one is
// looked up and created, so repeated calls replace it instead of stacking. Clones, summons, forms
// and walls are turned away before anything is touched.
void FakeCharacter::CreateGodEquipEffect() {
    RW_PATCH(FakeCharacter, CreateGodEquipEffect);
    if (IsHuangUpMode() || !BattleLinks::Flow().HasFightTeam()) return;
    if (bCloned || bSummon || m_IsDeformers || isWall) return;
    if (mBuffManager) BattleLinks::Buffs().DestroyEffect(*this, mLastEffectId);
    // The id is stored even when no buff manager can show it; the next call uses it as the effect
    // to take away.
    mLastEffectId = BattleLinks::Flow().GetGodEquipSkillEffect(ModelId(), BHero());
    if (mBuffManager) BattleLinks::Buffs().CreatEffect(*this, mLastEffectId);
}

// --- projectiles

void FakeCharacter::SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICharacter* targetCharacter) {
    RW_PATCH(FakeCharacter, SpawnBullet, skillId, bulletId, targetCharacter);
    // The spy state is passed on only when the unit has a releaser that knows this skill;
    // otherwise the bullet gets false.
    const bool spy = skillReleaser && BattleLinks::Skills().HasSkill(*this, skillId) ? _SpyState : false;
    // The current target is the fallback: a target handed in wins unless it is null or reports
    // IsNull().
    ICharacter* target = curTargetCharacter.Get();
    if (targetCharacter && !targetCharacter->IsNull()) target = targetCharacter;

    if (skillId == kCatapultSkillId && InTroopFlow() && Fighting()) {
        PlayAni("attack", {}, true);
        BattleLinks::TroopFlow().RotationCatapult();
        // When the troop flow has no aim for this object, the earlier curTargetPostion stays in
        // use.
        if (auto aim = BattleLinks::TroopFlow().GetBulletTargetPos(GameObjectId())) curTargetPostion = *aim;
        // The bullet leaves with the throw; a unit gone by then throws nothing.
        std::weak_ptr<FakeBehaviour> self = weak_from_this();
        // The target is held through a LiveRef and read again when the timer fires, because the
        // raw pointer may no longer be good after the delay.
        LiveRef<ICharacter> aimed(target);
        TimerManager::GetInstance();
        TimerManager::StartTimer(TimerCallBack::FromCallable([self, aimed, skillId, bulletId, spy] {
                                     auto unit = std::dynamic_pointer_cast<FakeCharacter>(self.lock());
                                     if (!unit || unit->IsNull()) return;
                                     // Position, kind and crit flag are read from the unit when
                                     // the bullet leaves, so changes during the delay count; spy
                                     // keeps the value it had when the throw began.
                                     BattleLinks::Skills().SpawnBullet(
                                         skillId, bulletId, unit.get(), aimed.Get(), unit->curTargetPostion,
                                         unit->GetCharacterKind(), unit->IsForceOneCrit(), spy);
                                 }),
                                 kCatapultDelay);
        // Leaves here so that the catapult does not also fire the immediate bullet below.
        return;
    }
    BattleLinks::Skills().SpawnBullet(skillId, bulletId, this, target, curTargetPostion, GetCharacterKind(),
                                      IsForceOneCrit(), spy);
}

// --- rune, breakthrough, skin-level effects

void FakeCharacter::showRuneInlayEff(std::int32_t heroid) {
    RW_PATCH(FakeCharacter, showRuneInlayEff, heroid);
    if (!BWuJiang()) return;
    const std::int32_t quality = BattleLinks::Flow().GetRuneMaxQuality(heroid);
    // Only qualities 3 to 6 have an effect, and only with a container to hold it. The sound below
    // plays for a hero unit in either case.
    if (quality >= 3 && quality <= 6 && runeInlayEffCon)
        BattleLinks::Presentation().ShowEffectNoAutoRecycle(quality + kRuneEffectBase, runeInlayEffCon.Get(),
                                                            {});
    BattleLinks::Audio().Play(kRuneSoundId, kRuneSoundVolume, nullptr);
}

// Makes the effect for this breakthrough level the one shown in breachEffCon. The id comes from
// the detail table or the worn skin, its row gives the object name to look for, old effects are
// removed, and a new one is requested only if the right one is not there yet. Repeating the call
// with the same level therefore does not restart the effect.
void FakeCharacter::showBreachLevEff(std::int32_t qualityLv, std::int32_t breachLevel, std::int32_t heroId) {
    RW_PATCH(FakeCharacter, showBreachLevEff, qualityLv, breachLevel, heroId);
    if (m_IsTeamSkill || m_IsDeformers || bSummon || bCloned || breachLevel < 1) return;
    DataManager& data = DataManager::Instance();
    const ::breachDetail* detail = data.GetBreachDetail(qualityLv, breachLevel);
    if (!detail) {
        P::LogError("突破Detail配置找不到:品质=" + std::to_string(qualityLv) +
                    ",突破等级=" + std::to_string(breachLevel));
        return;
    }
    std::int32_t id = detail->effect1;
    // A worn skin replaces effect1 with its own id for this hero and level. Without one, or under
    // another showType, the table's effect stays.
    if (heroskins && heroskins->GetWearID() > 0 && showType == kSkinLevelShowType)
        id = data.GetHeroBattleEft(heroskins->GetWearID(), heroId, breachLevel);
    // The row's name is what the children are compared with, so an id without a row ends the call
    // and leaves the container as it was, older effect included.
    const ::effect* row = data.GetEffectById(id);
    if (!row) return;

    engine::Transform* container = breachEffCon.Get();
    bool present = false;
    if (container) {
        for (int i = container->ChildCount() - 1; i >= 0; --i) {
            engine::GameObject* child = container->GetChild(i)->GetGameObject();
            if (child->IsMarkedForDestroy()) continue;
            // A child of the right name is kept, and the loop goes on so that the others are still
            // cleared away.
            if (child->Name() == row->name) {
                present = true;
                continue;
            }
            BattleLinks::Replay().RecordDestroy(child);
            engine::Destroy(child);
        }
    }
    if (present || !container) return;
    // Only the new instance stays: whatever else arrived meanwhile goes.
    engine::Ref<engine::Transform> holder(container);
    BattleLinks::Presentation().ShowEffectNoAutoRecycle(id, container, [holder](engine::GameObject*) {
        // The effect may arrive after the container has gone, so the Ref is read again here
        // instead of using the pointer from the call.
        engine::Transform* t = holder.Get();
        if (!t) return;
        // Starting at ChildCount() - 2 spares the last child: with three children, indexes 1 and 0
        // go and index 2 stays. With a single child the loop does not run.
        for (int i = t->ChildCount() - 2; i >= 0; --i)
            engine::Destroy(t->GetChild(i)->GetGameObject());
    });
}

// Hangs the skin level's effects on the bones named in its config, then refreshes the
// god-equipment effect. That last step runs for each unit past the first check, even with no skin
// level or no config. A clone skips the bones and is then turned away by CreateGodEquipEffect
// itself.
void FakeCharacter::showSkinLevEff(std::int32_t heroId, std::int32_t showId, std::int32_t skinLev) {
    RW_PATCH(FakeCharacter, showSkinLevEff, heroId, showId, skinLev);
    if (m_IsTeamSkill || m_IsDeformers || bSummon) return;
    if (skinLev > 0 && showId > 0 && showType == kSkinLevelShowType && !bCloned) {
        const ::heroshow_level* cfg = DataManager::Instance().GetHeroShowLevByparams(showId, heroId, skinLev);
        engine::Transform* self = Transform();
        if (cfg && self) {
            for (const auto& [boneName, effectName] : GetSkinLevEffList(cfg)) {
                engine::Transform* bone = GameUtility::TransformFindChild(self, boneName);
                // A model without this bone loses only this pair; the rest of the list is still
                // handled.
                if (!bone) continue;
                for (int i = bone->ChildCount() - 1; i >= 0; --i) {
                    engine::GameObject* child = bone->GetChild(i)->GetGameObject();
                    // A match anywhere in the name counts. ShowSkinEffect renames its arrivals to
                    // the effect name, which is how an effect from an earlier call is found and
                    // replaced here.
                    if (child->Name().find(effectName) != std::string::npos) engine::Destroy(child);
                }
                // autoRecycle is false, so no return to the pool is scheduled and the effect stays
                // on the bone after its particles have played.
                ShowSkinEffect(effectName, bone, engine::Vector3{}, engine::Vector3{1.0f, 1.0f, 1.0f}, false,
                               {});
            }
        }
    }
    CreateGodEquipEffect();
}

// Turns each boneHang cell into a pair of bone name and effect name. A cell of {"Head", "glow",
// "x"} gives ("Head", "glow"); entries after the second are ignored. A null config gives an empty
// list.
std::vector<std::pair<std::string, std::string>> FakeCharacter::GetSkinLevEffList(const heroshow_level* cfg) {
    RW_PATCH_STATIC(FakeCharacter, GetSkinLevEffList, cfg);
    std::vector<std::pair<std::string, std::string>> list;
    if (!cfg) return list;
    // A cell of fewer than two names names no effect.
    for (const auto& entry : cfg->boneHang)
        if (entry.size() >= 2) list.emplace_back(entry[0], entry[1]);
    return list;
}

// --- skin effects from the pool

void FakeCharacter::ShowSkinEffect(const std::string& aname, engine::Transform* parent,
                                   engine::Vector3 postion, engine::Vector3 scale, bool autoRecycle,
                                   std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(FakeCharacter, ShowSkinEffect, aname, parent, postion, scale, autoRecycle, callback);
    // Built before the pool is looked up, so that a finished load and a missing pool both end in
    // the same handler. The callback is moved into it and must not be used below.
    auto arrival = SkinEffectArrival(aname, parent, postion, scale, autoRecycle, std::move(callback));
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        // Nothing can arrive: the wait ends at once, empty-handed.
        arrival(nullptr);
        return;
    }
    // The arrival keeps its bone by a Ref and checks it: it owns nothing that may go.
    pool->Pop(AssetUtility::GetEffectPrefabAsset(aname), engine::Unowned(std::move(arrival)),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Builds the handler that puts a loaded effect on its bone. It captures what it needs by value,
// holds the bone through a Ref and does not capture the unit, so a load may finish after the unit
// is gone. The callback, if there is one, runs at the end on each path, with null when nothing was
// loaded.
std::function<void(engine::GameObject*)> FakeCharacter::SkinEffectArrival(
    const std::string& aname, engine::Transform* parent, engine::Vector3 postion, engine::Vector3 scale,
    bool autoRecycle, std::function<void(engine::GameObject*)> callback) {
    RW_PATCH(FakeCharacter, SkinEffectArrival, aname, parent, postion, scale, autoRecycle, callback);
    // Hashed from the same asset name that ShowSkinEffect pops with, so the object goes back to
    // the pool entry it came from.
    const std::int32_t poolKey = PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(aname));
    return [aname, bone = engine::Ref<engine::Transform>(parent), postion, scale, autoRecycle, poolKey,
            callback = std::move(callback)](engine::GameObject* obj) {
        PoolManager* pool = PoolManager::Instance.Get();
        engine::Transform* at = bone.Get();
        if (!at) {
            // The bone went while the effect loaded.
            if (obj) {
                // An effect with no bone left is returned to the pool, or destroyed when there is
                // no pool, so that it does not linger in the scene.
                if (pool)
                    pool->PushHash(poolKey, obj);
                else
                    engine::Destroy(obj);
            }
        } else if (obj) {
            obj->SetName(aname);
            engine::Transform* t = obj->GetTransform();
            // A pooled object may still carry the placement of its last use. Parenting with false
            // keeps its local values, and the next three lines overwrite them with ones relative
            // to the bone.
            t->SetParent(at, false);
            t->SetLocalPosition(postion);
            t->SetLocalScale(scale);
            t->SetLocalEulerAngles(engine::Vector3{});
            // The object is placed before it is activated, so it does not flash up at its old
            // spot. The replay receives its state first, then the activation, then the particle
            // start.
            IReplayLinks& replay = BattleLinks::Replay();
            replay.UpdateObject(obj, true);
            obj->SetActive(true);
            replay.RecordActive(obj);
            toChangePlayerLayer(obj, kSkinEffectLayer);
            replay.RecordObjectSingleEvent([obj]() -> std::optional<RecordedByteEvent> {
                return RecordedByteEvent{obj, RecordedEventKind::ParticlePlayAll, 0};
            });
            // The returned time decides when the object goes back to the pool; without autoRecycle
            // it is not used.
            const float lifeTime = PlayAllParticles(*obj);
            if (autoRecycle && pool) pool->PushDelayHash(poolKey, obj, lifeTime);
        }
        if (callback) callback(obj);
    };
}

// A child does not take its layer from its parent, so the whole tree below obj is walked, inactive
// children included.
void FakeCharacter::toChangePlayerLayer(engine::GameObject* obj, std::int32_t layerValue) {
    RW_PATCH_STATIC(FakeCharacter, toChangePlayerLayer, obj, layerValue);
    if (!obj) return;
    obj->SetLayer(layerValue);
    engine::Transform* t = obj->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        toChangePlayerLayer(t->GetChild(i)->GetGameObject(), layerValue);
}

// --- time scale and animation speed

void FakeCharacter::OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(FakeCharacter, OnToggleIgnoreTimeScale, isIgnoreTimeScale);
    // The base, the skills, the avatar and the animator are each told, so that the parts of the
    // unit do not run on different clocks.
    FakeCaster::OnToggleIgnoreTimeScale(isIgnoreTimeScale);
    if (skillReleaser) BattleLinks::Skills().ToggleIgnoreTimeScale(*this, isIgnoreTimeScale);
    if (auto* avatar = dynamic_cast<AbsComMono*>(AnAvator()))
        avatar->ToggleIgnoreTimeScale(isIgnoreTimeScale);
    engine::Animator* anim = Animator();
    // A unit without an animator has nothing to switch or record, but the parts above have already
    // been told.
    if (!anim) return;
    anim->SetUpdateMode(isIgnoreTimeScale ? engine::AnimatorUpdateMode::UnscaledTime
                                          : engine::AnimatorUpdateMode::Normal);
    engine::GameObject* target = anim->GetGameObject();
    // Read back after the change, so the replay stores the mode the animator is really in.
    const auto mode = static_cast<std::uint8_t>(anim->UpdateMode());
    BattleLinks::Replay().RecordObjectEvent([target, mode]() -> std::optional<RecordedByteEvent> {
        if (!target) return std::nullopt;
        return RecordedByteEvent{target, RecordedEventKind::AnimatorUpdateMode, mode};
    });
}

// Brings the animator in line with the attack speed. In reformation it is a plain 1 and the buffs
// are not consulted; otherwise the attack-speed buff attribute is refreshed first, because the
// final speed is derived from the attributes.
void FakeCharacter::ResetAnimationSpeed() {
    RW_PATCH(FakeCharacter, ResetAnimationSpeed);
    if (!Animator()) return;
    if (InReformation()) {
        SetAnimatorSpeed(1.0f);
        return;
    }
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // Without a buff manager, or under Vertigo, Afterimage or Landification, atkSpeedBuff keeps
    // its last value. The animator speed is set in those cases too.
    if (mBuffManager &&
        !buffs.TryGetBuffTypeByBuffList(*this, static_cast<std::int32_t>(BuffTypeEnum::Vertigo)) &&
        !buffs.TryGetBuffTypeByBuffList(*this, static_cast<std::int32_t>(BuffTypeEnum::Afterimage)) &&
        !buffs.TryGetBuffTypeByBuffList(*this, static_cast<std::int32_t>(BuffTypeEnum::Landification))) {
        const IBuffsLinks::SpeedSums sums = buffs.AnimationSpeedBuffSums(*this);
        // The two sums multiply: prop 0.2 and value 0.5 give 1.2 * 1.5 - 1 = 0.8. With both at 0
        // the result is 0, meaning no change.
        dictAttrsData.Set(AttrEnum::atkSpeedBuff, (sums.prop + 1.0f) * (sums.value + 1.0f) - 1.0f);
    }
    SetAnimatorSpeed(AttSpeedToAnimatorSpeed());
}

// Returns 0 both for a unit without a releaser and for a clip that is not found, so a caller must
// be ready for 0 as "unknown".
float FakeCharacter::GetAnimationTime(const std::string& animationName) {
    RW_PATCH(FakeCharacter, GetAnimationTime, animationName);
    if (!skillReleaser) return 0.0f;
    return BattleLinks::Skills().AnimClipLength(*this, animationName).value_or(0.0f);
}

float FakeCharacter::GetAnimatorClipLength(const std::string& lastAnimation) {
    RW_PATCH(FakeCharacter, GetAnimatorClipLength, lastAnimation);
    return GetAnimationTime(lastAnimation);
}

// --- the projectile cache

void FakeCharacter::OnAddChacheProJectile(Projectile* autoRotationProjectile) {
    RW_PATCH(FakeCharacter, OnAddChacheProJectile, autoRotationProjectile);
    if (!autoRotationProjectile) return;
    // The list holds a projectile once: adding the same pointer again changes nothing.
    if (std::find(mChacheProJectile.begin(), mChacheProJectile.end(), autoRotationProjectile) ==
        mChacheProJectile.end())
        mChacheProJectile.push_back(autoRotationProjectile);
}

// Only forgets the projectile and does not destroy it. A pointer that is not in the list is
// ignored.
void FakeCharacter::OnRemoveChacheProJectile(Projectile* pj) {
    RW_PATCH_OVERLOAD(FakeCharacter, OnRemoveChacheProJectile, 1, pj);
    auto it = std::find(mChacheProJectile.begin(), mChacheProJectile.end(), pj);
    if (it != mChacheProJectile.end()) mChacheProJectile.erase(it);
}

// Empties the whole cache. With isClear the projectiles are destroyed as well, without it they are
// only forgotten; in both cases whatever hangs on the unit's attachment anchors is destroyed.
void FakeCharacter::OnRemoveChacheProJectile(bool isClear) {
    RW_PATCH(FakeCharacter, OnRemoveChacheProJectile, isClear);
    if (isClear) {
        // A destroyed projectile leaves the list by itself: walk a copy.
        const std::vector<Projectile*> cached = mChacheProJectile;
        for (Projectile* pj : cached)
            if (pj) BattleLinks::Skills().DestroyProjectile(*pj);
    }
    mChacheProJectile.clear();
    engine::GameObject* go = GameObject();
    if (!go) return;
    // The argument true includes inactive objects, so anchors on hidden parts are emptied too.
    for (ProjectileAttachmentAnchor* anchor : go->GetComponentsInChildren<ProjectileAttachmentAnchor>(true))
        DestroyChildren(anchor->GetGameObject()->GetTransform(), false);
}

// Hands out the list itself, so changes made through the reference change the unit's cache. Do not
// destroy projectiles while walking it, since each may take itself out; walk a copy as above.
std::vector<Projectile*>& FakeCharacter::OnGetChacheProJectiles() {
    RW_PATCH(FakeCharacter, OnGetChacheProJectiles);
    return mChacheProJectile;
}

// --- units gathered per buff

void FakeCharacter::OnAddChacheByPigsys(std::int32_t _buffId, ICharacter* _tran) {
    RW_PATCH(FakeCharacter, OnAddChacheByPigsys, _buffId, _tran);
    // The first unit for a buff creates its list. Units are kept in the order they came, and one
    // added twice is listed twice.
    mChachePigsys[_buffId].push_back(_tran);
}

void FakeCharacter::OnRemoveChacheByPigsys() {
    RW_PATCH_OVERLOAD(FakeCharacter, OnRemoveChacheByPigsys, 1);
    mChachePigsys.clear();
}

void FakeCharacter::OnRemoveChacheByPigsys(std::int32_t buffId) {
    RW_PATCH(FakeCharacter, OnRemoveChacheByPigsys, buffId);
    mChachePigsys.erase(buffId);
}

// Returns null when nothing was gathered for the buff. Otherwise the pointer leads into the map,
// so use it at once: a later add or removal may make it invalid.
FakeCharacter::Units* FakeCharacter::OnGetChacheByPigsys(std::int32_t buffId) {
    RW_PATCH(FakeCharacter, OnGetChacheByPigsys, buffId);
    auto it = mChachePigsys.find(buffId);
    return it == mChachePigsys.end() ? nullptr : &it.value();
}

// --- the end-of-life clearing

void FakeCharacter::OnDestroyClearCache() {
    RW_PATCH(FakeCharacter, OnDestroyClearCache);
    FakeCaster::OnDestroyClearCache();

    // Setting these references to null only lets go of them; the units and transforms behind them
    // are not destroyed here.
    curTarget = nullptr;
    curTargetCharacter = nullptr;
    curTargetPostion = engine::Vector3{};
    curSkillActionTargets.clear();
    m_DeformersOwner = nullptr;
    // From here on GetAnimationTime answers 0 and SpawnBullet passes no spy state, as both ask for
    // the releaser first.
    skillReleaser.reset();
    firePoint = nullptr;

    dictWeatherAttrsData.clear();
    bazierPosList.clear();
    initPos = engine::Vector3{};
    initModelLocalPostion = engine::Vector3{};
    initTopPosition = engine::Vector3{};
    initMiddlePosition = engine::Vector3{};
    initBottomPosition = engine::Vector3{};
    mInitPostion = engine::Vector3{};
    lastMovtoPos = engine::Vector3{};
    yinying = nullptr;
    topPoint = nullptr;
    middlePoint = nullptr;
    buttomPoint = nullptr;
    animationModel = nullptr;
    animationModelBip001 = nullptr;

    mMainCamera = nullptr;

    characterSpecValueDict.Clear();
    // A clone, summon or form may share this map with the unit it came from: let go of it
    // rather than empty it under the other unit.
    dictAttrsInitData = std::make_shared<GlobalData::AttrTable>();
    dictCharaterKindHarmReduce.clear();
    if (mDialogIds) mDialogIds->clear();
    // The projectiles are only forgotten here; destroying them is the work of
    // OnRemoveChacheProJectile(true).
    mChacheProJectile.clear();
    m_NotifyValueChange = nullptr;

    StopAddMoralePerSecond();
    StopAddBloodPerSecond();

    // The children must go before the reference does, as the container is reached through it.
    // Unlike in ClearAllEffect, the removals are recorded for replays.
    DestroyChildren(breachEffCon.Get(), true);
    breachEffCon = nullptr;

    runeBuffListStr.reset();
    if (babelBuffList) babelBuffList->clear();
    skillBuffDic.clear();
}

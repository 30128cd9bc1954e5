/*
 * Supplies the shared lifecycle of a battle caster: caching, quad tree indexing, teardown, and
 * helpers for animation, navigation, crit sounds and attributes. Awake adds the caster to the fast
 * cache and runs OnAwakeByCache, where mIsAwake limits the setup to one pass until OnDestroy
 * resets it. treeClassify, derived from bHangUpMode, selects the quad tree for insertion as well
 * as removal. Several getters return neutral defaults, and Start and Update do no work here.
 */
#include "battle/units/fake_caster.h"

#include <exception>
#include <utility>

#include "battle/units/cast_cache.h"
#include "battle/units/fake_transform.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/global_data.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldier_culture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "util/abs_com_mono.h"
#include "util/splite_extend.h"

// Shared by all casters and filled on demand by PlayCritSound. Reserving up front avoids rehashing
// while the first entries arrive.
std::unordered_map<std::int32_t, std::vector<std::string>> FakeCaster::mCritMusicMaping = [] {
    std::unordered_map<std::int32_t, std::vector<std::string>> map;
    map.reserve(256);
    return map;
}();

FakeCaster::FakeCaster() {
    RW_PATCH_CTOR(FakeCaster);
}

FakeCaster::~FakeCaster() = default;

// Also true once the behaviour itself is destroyed, even if bDead was not set. QuadTreeStep tests
// the bare field instead.
bool FakeCaster::BDead() {
    RW_PATCH(FakeCaster, BDead);
    return bDead || IsNull();
}

// This forwarder and those below it down to GetCharacterKind name the base class explicitly. An
// unqualified call would dispatch back to the override and recurse without end.
engine::GameObject* FakeCaster::GameObject() {
    return FakeBehaviour::GameObject();
}
engine::Transform* FakeCaster::Transform() {
    return FakeBehaviour::Transform();
}
engine::Vector3 FakeCaster::Position() {
    return FakeBehaviour::Position();
}
void FakeCaster::SetPosition(engine::Vector3 value) {
    FakeBehaviour::SetPosition(value);
}
engine::Vector3 FakeCaster::Forward() {
    return FakeBehaviour::Forward();
}
void FakeCaster::SetForward(engine::Vector3 value) {
    FakeBehaviour::SetForward(value);
}
engine::Vector3 FakeCaster::Up() {
    return FakeBehaviour::Up();
}
void FakeCaster::SetUp(engine::Vector3 value) {
    FakeBehaviour::SetUp(value);
}
engine::Vector3 FakeCaster::Right() {
    return FakeBehaviour::Right();
}
void FakeCaster::SetRight(engine::Vector3 value) {
    FakeBehaviour::SetRight(value);
}
std::string FakeCaster::Name() {
    return FakeBehaviour::Name();
}
engine::Animator* FakeCaster::Animator() {
    return FakeBehaviour::Animator();
}
std::int32_t FakeCaster::GetCharacterKind() {
    return FakeBehaviour::GetCharacterKind();
}

// The tree class is derived from the flag, so it has to be recomputed whenever the flag changes.
void FakeCaster::SetIsHangUpMode(bool value) {
    RW_PATCH(FakeCaster, SetIsHangUpMode, value);
    bHangUpMode = value;
    OnSetTreeClassify();
}

CasterType FakeCaster::MCasterType() {
    RW_PATCH(FakeCaster, MCasterType);
    return CasterType::None;
}

float FakeCaster::GetAtk() {
    RW_PATCH(FakeCaster, GetAtk);
    return 0.0f;
}

bool FakeCaster::IsHuangUpMode() {
    RW_PATCH(FakeCaster, IsHuangUpMode);
    return false;
}

// Both out parameters are written even though no harm is computed, so callers can read them
// without initialising them.
float FakeCaster::GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(FakeCaster, GetRealHarm, harmFactor, enemyCript, bCrit, doubleCrit);
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

std::int32_t FakeCaster::OwnerUnit() {
    RW_PATCH(FakeCaster, OwnerUnit);
    return 0;
}

std::int32_t FakeCaster::GameObjectId() {
    RW_PATCH(FakeCaster, GameObjectId);
    return gameObjectId;
}

// None is 0 and sets none of the per-frame, physics or late bits, so a caster asks for no
// forwarded calls by default.
FakeBehaviour::LifeFlag FakeCaster::GetLifeFlag() {
    RW_PATCH(FakeCaster, GetLifeFlag);
    return LifeFlag::None;
}

void FakeCaster::Awake() {
    RW_PATCH(FakeCaster, Awake);
    FastCasterCacheExtend::FastAddCache(this);
    OnAwakeByCache();
}

void FakeCaster::Start() {
    RW_PATCH(FakeCaster, Start);
}

void FakeCaster::Update() {
    RW_PATCH(FakeCaster, Update);
}

// May be called repeatedly: the flag is set before any other work, so a nested or later call
// returns at once. The object id and tree class are ready before the cache hook and OnAwake run,
// and the id is 0 without an object.
void FakeCaster::OnAwakeByCache() {
    RW_PATCH(FakeCaster, OnAwakeByCache);
    if (mIsAwake) return;
    mIsAwake = true;
    engine::GameObject* go = GameObject();
    gameObjectId = go ? go->InstanceId() : 0;
    OnSetTreeClassify();
    FastCasterCacheExtend::FastAddCache(this);
    OnRunFastCache();
    OnAwake();
}

void FakeCaster::OnRunFastCache() {
    RW_PATCH(FakeCaster, OnRunFastCache);
    OnAddFastCache();
}

// Runs the cache hook again before OnClear but leaves mIsAwake alone, so the setup in
// OnAwakeByCache is not repeated.
void FakeCaster::Clear() {
    RW_PATCH(FakeCaster, Clear);
    OnRunFastCache();
    OnClear();
}

void FakeCaster::OnSetTreeClassify() {
    RW_PATCH(FakeCaster, OnSetTreeClassify);
    treeClassify = bHangUpMode ? enFastQuadTreeClassify::HangUp : enFastQuadTreeClassify::Battle;
}

// Brings the tree in line with the caster's state: a dead caster is taken out, a living one is
// inserted. Having no tree for the current class is accepted and does nothing.
void FakeCaster::QuadTreeStep() {
    IFastQuadTreeIndex* tree = BattleLinks::Targeting().GetFastQuadTree(treeClassify);
    if (!tree) return;
    if (bDead)
        tree->Destroy(*this);
    else
        tree->Insert(*this);
}

// A first standard exception is swallowed and the step is run once more; an exception from the
// second run reaches the caller.
void FakeCaster::OnInsertFastQuadTree() {
    RW_PATCH(FakeCaster, OnInsertFastQuadTree);
    try {
        QuadTreeStep();
    } catch (const std::exception&) {
        QuadTreeStep();
    }
}

void FakeCaster::OnDestroyFastQuadTree() {
    RW_PATCH(FakeCaster, OnDestroyFastQuadTree);
    if (IFastQuadTreeIndex* tree = BattleLinks::Targeting().GetFastQuadTree(treeClassify))
        tree->Destroy(*this);
}

void FakeCaster::OnDestroy() {
    RW_PATCH(FakeCaster, OnDestroy);
    FastCasterCacheExtend::FastDestroyCaster(this);
    OnBeginDestroy();
    // Lets OnAwakeByCache do its full setup again if this caster is awakened later.
    mIsAwake = false;
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
}

// The order matters to overriding hooks: OnDestroyFastCaster still sees the owners, while
// OnAfterDestroy runs once OnDestroyClearCache has nulled them.
void FakeCaster::OnBeginDestroy() {
    RW_PATCH(FakeCaster, OnBeginDestroy);
    OnDestroyFastQuadTree();
    OnDestroyFastCaster();
    OnDestroyClearCache();
    OnAfterDestroy();
}

void FakeCaster::OnDestroyClearCache() {
    RW_PATCH(FakeCaster, OnDestroyClearCache);
    m_Owner = nullptr;
    m_SecondOwner = nullptr;
}

// The first part is not a name and is skipped: three parts give the second and third as names,
// while a single part gives an empty list.
std::vector<std::string> FakeCaster::CritMusicNames(std::string_view column) {
    RW_PATCH_STATIC(FakeCaster, CritMusicNames, column);
    std::vector<std::string> names;
    const auto parts = SpliteExtend::SpliteVerticalLine(column);
    if (parts.size() < 2) return names;
    for (std::size_t i = 1; i < parts.size(); ++i)
        names.emplace_back(parts[i]);
    return names;
}

void FakeCaster::PlayCritSound(std::int32_t skillId) {
    RW_PATCH(FakeCaster, PlayCritSound, skillId);
    auto it = mCritMusicMaping.find(skillId);
    if (it == mCritMusicMaping.end()) {
        std::vector<std::string> names;
        if (const ::skill* row = DataManager::Instance().GetSkillById(skillId))
            names = CritMusicNames(row->CritMusic);
        // An empty list is stored too, so a skill without a row or names is looked up in the
        // configuration only once.
        it = mCritMusicMaping.emplace(skillId, std::move(names)).first;
    }
    const auto& names = it->second;
    if (names.empty()) return;
    // The pick indexes the list unchecked, so it relies on the upper bound being exclusive: three
    // names allow 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(names.size()));
    BattleLinks::Audio().PlaySound(names[static_cast<std::size_t>(pick)], 1.0f);
}

void FakeCaster::SetAnimatorSpeed(float speed) {
    RW_PATCH(FakeCaster, SetAnimatorSpeed, speed);
    auto* fighter = CachedCast<ICharacter>(this);
    if (!fighter) return;
    // A stop buff blocks only positive speeds. Zero or less still gets through, so a stopped
    // fighter can be paused but not set moving again.
    if (speed > 0.0f && fighter->IsStopBuff()) return;
    // The instanced avatar is handled before the Animator check, so a model without an Animator
    // still pauses and resumes. It receives no speed value, only the paused state.
    if (engine::IAnimationInstancing* avatar = AnAvator()) {
        if (speed <= 0.0f)
            avatar->Pause();
        else if (avatar->IsPaused())
            avatar->Resume();
    }
    engine::Animator* anim = Animator();
    if (!anim) return;
    anim->SetSpeed(speed);
    engine::GameObject* target = anim->GetGameObject();
    // The object and speed are captured by value, so the callback does not depend on this caster.
    // Without an object it yields no event.
    BattleLinks::Replay().RecordObjectEvent([target, speed]() -> std::optional<RecordedByteEvent> {
        if (!target) return std::nullopt;
        return RecordedByteEvent{target, RecordedEventKind::AnimatorSpeed, IReplayLinks::SpeedToByte(speed)};
    });
}

void FakeCaster::SetAgentSpeed(float speed) {
    RW_PATCH(FakeCaster, SetAgentSpeed, speed);
    if (engine::NavMeshAgent* a = Agent()) a->SetSpeed(speed);
}

void FakeCaster::SetAgentStop(bool isStop) {
    RW_PATCH(FakeCaster, SetAgentStop, isStop);
    engine::NavMeshAgent* a = Agent();
    if (!a) return;
    // The agent is enabled before its stop flag is cleared. Stopping leaves the enabled state as
    // it was.
    if (!isStop) a->SetEnabled(true);
    a->SetIsStopped(isStop);
}

void FakeCaster::SetAgentEnabled(bool enabled) {
    RW_PATCH(FakeCaster, SetAgentEnabled, enabled);
    if (engine::NavMeshAgent* a = Agent()) a->SetEnabled(enabled);
}

// Copies only the five-element attack and defence keys found in the parsed text. Other parsed
// attributes are ignored, and keys missing from the text keep their present value.
void FakeCaster::initSolderFiveElemnetAttr(const soldier_culture* tbSoldierCulture) {
    RW_PATCH(FakeCaster, initSolderFiveElemnetAttr, tbSoldierCulture);
    if (!tbSoldierCulture) return;
    const auto& parsed = GlobalData::ParseAttrStr(tbSoldierCulture->highProperty);
    if (parsed.empty()) return;
    for (AttrEnum key : GlobalData::FiveElementAtkArr)
        if (auto it = parsed.find(key); it != parsed.end()) dictAttrsData.Set(key, it->second);
    for (AttrEnum key : GlobalData::FiveElementDefArr)
        if (auto it = parsed.find(key); it != parsed.end()) dictAttrsData.Set(key, it->second);
}

// Falls back to the neutral factor 1 for a null character, one that is not BWuJiang, or when the
// skills link has no answer. The optional itself is tested, so a supplied factor of 0 is returned
// as 0.
float FakeCaster::ExclusiveEquipDamage(ICharacter* chareater, std::int32_t skillId) {
    RW_PATCH(FakeCaster, ExclusiveEquipDamage, chareater, skillId);
    if (!chareater || !chareater->BWuJiang()) return 1.0f;
    const std::optional<float> factor =
        BattleLinks::Skills().ExclusiveEquipDamageRectify(*chareater, skillId);
    return factor ? *factor : 1.0f;
}

void FakeCaster::OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(FakeCaster, OnToggleIgnoreTimeScale, isIgnoreTimeScale);
    // The cast gives null both for a missing avatar and for one that is not an AbsComMono, and the
    // mode is then not passed on.
    if (auto* avatar = dynamic_cast<AbsComMono*>(AnAvator()))
        avatar->ToggleIgnoreTimeScale(isIgnoreTimeScale);
}

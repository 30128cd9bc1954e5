// Team skill releases: the queue, the averaged attributes of the bond's generals with the team
// skill's element, the draw effect that holds the battle while it plays, and the script note of
// a general's completed active skill. A release whose row is missing, or whose draw effect does
// not arrive or has no animator, ends at once with the saved speed back.
#include <optional>
#include <string>
#include <string_view>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/team_skill_caster.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "battle/units/unit_messages.h"
#include "config/data_manager.h"
#include "config/generated/records/wushenskill.h"
#include "config/records/battle/cell_text.h"
#include "config/records/battle/hero_growth.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "script/script_call.h"
#include "util/fast_layer_mask.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"

namespace {

// Runs queued release requests one after another. Update takes the front request once
// IsStartTeamSkill is clear, and StartInit saves the game speed, averages the attributes, asks for
// the temporary units and then for the draw effect. The effect's callback may stop the battle and
// hands its animators to Update, which polls them and calls EndRelease when they are through.
// Speed, attributes and cell texts live in single members, so one release must finish before the
// next overwrites them. Returning a temporary unit's model runs apart from this, on its own
// timers.
constexpr float kNextReleaseDelay = 1.0f;
constexpr float kDrawMusicVolume = 0.65f;
constexpr std::int32_t kPvp = 2;
constexpr std::int32_t kSuperPvp = 15;
constexpr std::int32_t kRecord = 21;
constexpr std::int32_t kTowerDefense = 22;
constexpr float kGroundRayLength = 100.0f;
// The draw effect's dark backdrop, shown while the battle stands.
constexpr std::string_view kDrawShade = "t/Image_heidi";
// The animator update mode byte of unscaled time.
constexpr std::uint8_t kUnscaledTimeMode = 2;

float GameSpeed() {
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->GetGameSpeed() : 1.0f;
}

void SetGameSpeed(float speed) {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetGameSpeed(speed, false);
}

// A per-object replay event of the draw effect without a value, and one with a byte.
void RecordDrawEvent(engine::GameObject* object, std::int32_t evt) {
    BattleLinks::Replay().RecordObjectSingleEvent([object, evt]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{object, evt, 0};
    });
}

void RecordDrawByte(engine::GameObject* object, std::int32_t evt, std::uint8_t value) {
    BattleLinks::Replay().RecordObjectEvent([object, evt, value]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{object, evt, value};
    });
}

}  // namespace

// Only queues the request. Equal requests are not merged; they run one by one in the order of the
// calls.
void TeamSkillCaster::Init(std::int32_t teamSkillId, bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, Init, teamSkillId, isHeroOrEnmey);
    m_taskQueueLst.push_back({teamSkillId, isHeroOrEnmey});
}

void TeamSkillCaster::Update() {
    // The flag is raised before StartInit because StartInit can reach EndRelease within this very
    // call. It stays up until EndRelease's timer clears it, which holds back further requests. The
    // task is copied, since pop_front destroys the element that front refers to.
    if (!IsStartTeamSkill && !m_taskQueueLst.empty()) {
        IsStartTeamSkill = true;
        const TaskClassData task = m_taskQueueLst.front();
        m_taskQueueLst.pop_front();
        StartInit(task.teamSkillId, task.isHeroOrEnemy);
    }
    // isStartUpdate stays false until the draw effect has arrived. The list is checked too,
    // because AllAnimatorsPlayed returns true for an empty one.
    if (isStartUpdate && !animatorLst.empty()) {
        isPlayed = AllAnimatorsPlayed();
        if (isPlayed) EndRelease();
    }
}

bool TeamSkillCaster::AllAnimatorsPlayed() const {
    for (const auto& ref : animatorLst) {
        const engine::Animator* a = ref.Get();
        // A destroyed animator counts as played, so an effect removed midway cannot hold the
        // release forever.
        if (!a) continue;
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        // normalizedTime counts passes through the state: 0.5 is halfway and 1 the end of the
        // first pass, so a looping state is finished after one round. The negated form also treats
        // NaN as not finished.
        if (!(t >= 1.0f)) return false;
    }
    return true;
}

// Gives the speed back at once but leaves IsStartTeamSkill set for kNextReleaseDelay, so the next
// request waits. It relies on curGameSpeed, which StartInit must have saved first. Clearing
// isStartUpdate keeps Update from ending the same release again on the next frame.
void TeamSkillCaster::EndRelease() {
    SetGameSpeed(curGameSpeed);
    isStartUpdate = false;
    animatorLst.clear();
    particleSystemLst.clear();
    engine::Ref<TeamSkillCaster> self(this);
    TimerManager::GetInstance();
    TimerManager::StartTimer(TimerCallBack::FromCallable([self] {
                                 if (TeamSkillCaster* c = self.Get()) {
                                     c->m_noteTeamSkillRelease.Clear();
                                     c->IsStartTeamSkill = false;
                                 }
                             }),
                             kNextReleaseDelay);
}

void TeamSkillCaster::StartInit(std::int32_t teamSkillId, bool isHeroOrEnmey) {
    RW_PATCH(TeamSkillCaster, StartInit, teamSkillId, isHeroOrEnmey);
    // The speed must be read before the draw effect stops the battle. A saved 0 would make
    // EndRelease restore a standstill, so it is replaced by the team's reset speed, or by 1 if
    // that is 0 too: speed 0 with reset speed 2 saves 2.
    curGameSpeed = GameSpeed();
    if (curGameSpeed == 0) {
        FightTeam* team = FightTeam::Instance();
        curGameSpeed = team ? team->GetResetSpeed() : 1.0f;
        if (curGameSpeed == 0) curGameSpeed = 1.0f;
    }
    // Looked up after the speed is saved, because EndRelease restores it, and before the counters,
    // so a missing row does not count as a started release.
    const ::wushenskill* row = DataManager::Instance().GetTeamSkillById(teamSkillId);
    if (!row) {
        // Nothing would end it: the release ends here and frees the queue.
        EndRelease();
        return;
    }
    (isHeroOrEnmey ? releasesEnemy : releasesOwn) += 1;
    engine::Debug::Log("[team skill] " + std::string(isHeroOrEnmey ? "enemy" : "own") + " " +
                       std::to_string(teamSkillId));
    atkFactor = row->atk;
    DrawEffOwn = row->DrawEff;
    DrawEffEnemy = row->DrawEff1;
    DrawMusic = row->DrawMusic;
    callwushen = row->callwushen;
    // The z starts from 0 so that a ray without a hit in GetStartPostion leaves 0 rather than the
    // z of the previous release.
    if (engine::Transform* t = Transform()) {
        engine::Vector3 p = t->Position();
        p.z = 0;
        t->SetPosition(p);
    }
    GetStartPostion();
    if (const std::optional<AttrEnum> element = BattleRules::TeamSkillAttackAttribute(row->attribute))
        m_curAttrName = *element;
    const CanReleaseTeamSkillData* record =
        isHeroOrEnmey ? GetReleaseTeamSkillEnemyDataBy(teamSkillId) : GetReleaseTeamSkillDataBy(teamSkillId);
    // A general without a snapshot adds nothing to the sums but still counts in the divisor: with
    // three ids, attBase 100 and 200 and one snapshot absent, the average is 300 / 3 = 100. The
    // check for empty heroids keeps the divisor above zero.
    if (record && !record->heroids.empty()) {
        const auto& snapshot = isHeroOrEnmey ? m_teamSkillEnemyAttrDic : m_teamSkilHeroAttrDic;
        ObserverDictionary sums;
        for (std::int32_t id : record->heroids)
            if (const auto it = snapshot.find(id); it != snapshot.end())
                InitAvrAllHeroFightAttr(it->second.dictAttrsData, sums);
        dictAttrsData = GetAvrAllHeroFightAttr(static_cast<std::int32_t>(record->heroids.size()), sums);
        float base = 0;
        // The element's attribute is overwritten with the averaged attBase times the row's factor,
        // while attBase itself stays: an average of 100 with atk 1.5 gives the element 150. When
        // the element is attBase, no factor is applied.
        if (m_curAttrName != AttrEnum::attBase && dictAttrsData.TryGetValue(AttrEnum::attBase, base))
            dictAttrsData.Set(m_curAttrName, base * atkFactor);
    }
    const std::int32_t effect = BattleCells::Int32(isHeroOrEnmey ? DrawEffEnemy : DrawEffOwn).value_or(0);
    // Comes after the averaging because the units copy dictAttrsData when they are born, and after
    // callwushen is set because it lists their templates.
    InitHeroTemplateData(isHeroOrEnmey);
    engine::Transform* canvas = GameUtilityUILinks::CanvasNode();
    engine::Ref<TeamSkillCaster> self(this);
    BattleLinks::Presentation().ShowEffectBetweenThen(
        effect, canvas, canvas, [self, isHeroOrEnmey](engine::GameObject* obj) {
            if (TeamSkillCaster* c = self.Get()) c->EffectDrawCallBackSuccess(obj, isHeroOrEnmey);
        });
}

// Adds one general's values to the running sums, so sums must start empty for each release. An
// attribute that a general lacks counts as 0 for him: 30 held by one of three generals averages to
// 10.
void TeamSkillCaster::InitAvrAllHeroFightAttr(const ObserverDictionary& everyOneHeroAttr,
                                              ObserverDictionary& sums) {
    for (const auto& [key, value] : everyOneHeroAttr) {
        float sum = 0;
        sums.Set(key, sums.TryGetValue(key, sum) ? sum + value : value);
    }
}

ObserverDictionary TeamSkillCaster::GetAvrAllHeroFightAttr(std::int32_t heroCount,
                                                           const ObserverDictionary& sums) {
    ObserverDictionary average;
    for (const auto& [key, value] : sums)
        average.Set(key, value / static_cast<float>(heroCount));
    return average;
}

void TeamSkillCaster::GetStartPostion() {
    RW_PATCH(TeamSkillCaster, GetStartPostion);
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* t = Transform();
    if (!camera || !t) return;
    const engine::Vector3 screen{static_cast<float>(engine::Screen::Width()) * 0.3f,
                                 static_cast<float>(engine::Screen::Height()) * 0.4f, 0.0f};
    const int mask = engine::LayerMask::GetMask(
        {CheckIsPvP() ? FastLayerMask::Default_LayerName : FastLayerMask::WorldObj_LayerName});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, kGroundRayLength, mask)) return;
    engine::Vector3 p = t->Position();
    p.z = hit.point.z;
    t->SetPosition(p);
}

void TeamSkillCaster::EffectDrawCallBackSuccess(engine::GameObject* obj, bool enemy) {
    RW_PATCH(TeamSkillCaster, EffectDrawCallBackSuccess, obj, enemy);
    if (!obj) {
        // The effect did not arrive: nothing to watch.
        EndRelease();
        return;
    }
    if (!DrawMusic.empty())
        if (const auto music = BattleCells::Int32(DrawMusic))
            BattleLinks::Audio().Play(*music, kDrawMusicVolume, nullptr);
    IReplayLinks& replay = BattleLinks::Replay();
    if (enemy) obj->GetTransform()->SetEulerAngles({0, 180, 0});
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition3D({0, 0, 0});
        if (enemy) obj->GetTransform()->SetLocalScale({1, 1, 1});
        // With both x offsets at 0 the left and right edges lie on the anchors; the y offsets stay
        // as the effect brings them.
        rect->SetOffsetMin({0, rect->OffsetMin().y});
        rect->SetOffsetMax({0, rect->OffsetMax().y});
    }
    if (!enemy) replay.UpdateParent(obj);
    replay.UpdateRotation(obj, true);
    RecordDrawEvent(obj, enemy ? RecordedEventKind::RectOffset2 : RecordedEventKind::RectOffset);
    FightTeam* team = FightTeam::Instance();
    const bool pause = team && team->TeamSkillPause();
    // StartInit has already saved the running speed in curGameSpeed, and EndRelease puts it back.
    if (pause) SetGameSpeed(0);
    if (engine::Transform* dark = obj->GetTransform()->Find(kDrawShade)) {
        dark->GetGameObject()->SetActive(pause);
        replay.RecordActive(dark->GetGameObject());
    }
    isStartUpdate = true;
    animatorLst.clear();
    for (engine::Animator* a : obj->GetComponentsInChildren<engine::Animator>(true)) {
        animatorLst.emplace_back(a);
        if (!pause) continue;
        // At game speed 0 an animator on scaled time would stand still, its normalizedTime would
        // never reach 1 and the release would not end. Unscaled time ignores the game speed, so
        // the saved speed is set on the animator itself: at speed 2 a clip of 3 seconds takes 1.5.
        a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        a->SetSpeed(curGameSpeed);
        RecordDrawByte(a->GetGameObject(), RecordedEventKind::AnimatorUpdateMode, kUnscaledTimeMode);
        RecordDrawByte(a->GetGameObject(), RecordedEventKind::AnimatorSpeed,
                       IReplayLinks::SpeedToByte(curGameSpeed));
        SetGameSpeed(0);
    }
    RecordDrawEvent(obj, RecordedEventKind::TeamSkillStart);
    particleSystemLst.clear();
    for (engine::ParticleSystem* p : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particleSystemLst.emplace_back(p);
        if (!pause) continue;
        // Particles need the same treatment, or they would freeze while the animators play on.
        p->Main().useUnscaledTime = true;
        p->Main().simulationSpeed = curGameSpeed;
    }
    const float speed = curGameSpeed;
    replay.RecordValuesEvent([obj, speed]() -> std::optional<RecordedEvent> {
        return RecordedEvent{obj, RecordedEventKind::ParticleUnscale, {true, speed}};
    });
    // Without an animator nothing would end the watch.
    if (animatorLst.empty()) EndRelease();
}

// nameHashCode is the model's instance id, under which OnCreateHeroSuccessCallBack fills the three
// caches. A model absent from one of them gets no timer. The model stays cached until a timer
// runs, so a second call in the meantime arms a second one.
void TeamSkillCaster::PushModelCachePool(std::int32_t skillid, std::int32_t nameHashCode) {
    RW_PATCH(TeamSkillCaster, PushModelCachePool, skillid, nameHashCode);
    if (skillid > 0 && !mModelCacheDic.empty() && mModelCacheDic.contains(nameHashCode) &&
        mModeNamelCacheDic.contains(nameHashCode) && mModelLevelTimeCacheDic.contains(nameHashCode)) {
        const float leave = BattleCells::Float(mModelLevelTimeCacheDic[nameHashCode]).value_or(0.0f);
        TimerManager::GetInstance();
        const TimerCallBack leaveTimer =
            TimerCallBack::FromCallable([self = engine::Ref<TeamSkillCaster>(this), nameHashCode] {
                if (TeamSkillCaster* caster = self.Get()) caster->ReturnCachedModel(nameHashCode);
            });
        // The timer is stored before it starts, so ReturnCachedModel finds it in the list even
        // when the leave time is 0.
        mModelLeaveTimers[nameHashCode].push_back(leaveTimer);
        TimerManager::StartTimer(leaveTimer, leave);
    }
    if (FightTeam* team = FightTeam::Instance()) team->SetbIsCanReleaseTeamSkill(false);
}

void TeamSkillCaster::ReturnCachedModel(std::int32_t nameHashCode) {
    RW_PATCH(TeamSkillCaster, ReturnCachedModel, nameHashCode);
    // The timer running now is in this list too. The others must go before the model does, because
    // the pool may hand out the same object with the same instance id.
    if (auto leaves = mModelLeaveTimers.find(nameHashCode); leaves != mModelLeaveTimers.end()) {
        for (const TimerCallBack& leave : leaves->second)
            TimerManager::StopTimer(leave);
        mModelLeaveTimers.erase(leaves);
    }
    const auto cached = mModelCacheDic.find(nameHashCode);
    if (cached == mModelCacheDic.end()) return;
    // Read before the erase, which destroys the Ref. If the object is already gone, the caches are
    // still cleaned and nothing is pushed.
    engine::GameObject* go = cached->second.Get();
    mModelCacheDic.erase(cached);
    mModeNamelCacheDic.erase(nameHashCode);
    mModelLevelTimeCacheDic.erase(nameHashCode);
    PoolManager* pool = PoolManager::Instance.Get();
    if (pool && go) pool->Push(std::to_string(nameHashCode), go);
}

void TeamSkillCaster::SetActiveSkillNoteData(std::int32_t heroid, bool isHeroOrEnemy) {
    RW_PATCH(TeamSkillCaster, SetActiveSkillNoteData, heroid, isHeroOrEnemy);
    const char* table =
        BattleLinks::Flow().gameType() == kTowerDefense ? "TowerDefenseWindow" : "FightWindow";
    // A script error is logged and goes no further, so the replay event below is recorded whether
    // or not the window took the call.
    try {
        if (ScriptCall::Has(table, "OnUpdateTeamSkillRelaseCount"))
            ScriptCall::Call(table, "OnUpdateTeamSkillRelaseCount", heroid, isHeroOrEnemy);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateTeamSkillRelaseCount, {heroid, isHeroOrEnemy});
}

bool TeamSkillCaster::CheckIsPvP() {
    const std::int32_t type = BattleLinks::Flow().gameType();
    // kRecord counts as PVP here as well, so such a battle uses the Default layer for the ground
    // ray and the PVP position cells for the units.
    return type == kPvp || type == kSuperPvp || type == kRecord;
}

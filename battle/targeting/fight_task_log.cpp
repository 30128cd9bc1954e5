/*
 * Keeps a log of one battle, with a separate record for the own side and the enemy side.
 * StartBattle creates or reinitialises both records, the Register calls pass events to the record
 * picked by the side flag, and EndBattle stores the result and the end time. The getters then turn
 * this state into numbers and delimited text. Before StartBattle and after ClearCache there are no
 * side records, so events are silently dropped and getters that need the own side return empty,
 * zero or null.
 */
#include "battle/targeting/fight_task_log.h"

#include <cmath>

#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"
#include "util/p.h"

namespace {

// The side flag travels through the calls as a plain int, so the enum values are converted once
// here for comparison.
constexpr std::int32_t kFriend = static_cast<std::int32_t>(TaskLogBattleTeam::Friend);
constexpr std::int32_t kEnemy = static_cast<std::int32_t>(TaskLogBattleTeam::Enemy);
constexpr std::int32_t kStatusEndFail = 2;
constexpr std::int32_t kStatusEndWin = 3;

// The model id of the hero (own side) or enemy under each child, in order; children without one
// are passed over.
template <class F>
void EachUnit(engine::Transform* parent, bool heroes, F&& f) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* unit = FakeBehaviourManager::GetComponent<FakeCharacter>(parent->GetChild(i)->GetGameObject());
        const bool wanted =
            heroes ? dynamic_cast<Hero*>(unit) != nullptr : dynamic_cast<Enemy*>(unit) != nullptr;
        // GetComponent may find nothing; dynamic_cast of a null pointer gives null, so such a
        // child is not wanted. Dead or inactive units are not filtered out here.
        if (unit && wanted) f(unit->OnDeformersOwenModelId());
    }
}

}  // namespace

// ---- the battle frame

void FightTaskLog::StartBattle(std::int32_t _battleType) {
    RW_PATCH_OVERLOAD(FightTaskLog, StartBattle, 0, _battleType);
    // The side records are reused from battle to battle and created only when absent, so Init has
    // to run on them each time.
    if (!mFriendTaskInfo) mFriendTaskInfo = std::make_unique<FightTaskInfo>();
    if (!mEmemyTaskInfo) mEmemyTaskInfo = std::make_unique<FightTaskInfo>();
    mFriendTaskInfo->Init(_battleType);
    mEmemyTaskInfo->Init(_battleType);
    // EndBattle accepts only this same type, and GetFightAttributes and RegisterDiedCharacter
    // choose by it.
    BattleType = _battleType;
    BattleResults = TaskLogBattleResults::Default;
    mBattleAwards.clear();
    mBattleResult.clear();
    mBattleObject.clear();
    mUseFightItem.clear();
}

void FightTaskLog::StartBattle(std::int32_t _battleType, std::int32_t _batch,
                               const std::string& _battlePlayer) {
    RW_PATCH_OVERLOAD(FightTaskLog, StartBattle, 1, _battleType, _batch, _battlePlayer);
    StartBattle(_battleType);
    // Has to follow StartBattle, which clears mBattleObject.
    SetBattlePlayerId(_battlePlayer);
}

void FightTaskLog::SetBattlePlayerId(const std::string& objStr) {
    RW_PATCH(FightTaskLog, SetBattlePlayerId, objStr);
    mBattleObject = objStr;
}

// Needs StartBattle first: without the side records the ids found here go nowhere. A null spawn
// point simply adds no units.
void FightTaskLog::InitTeam(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(FightTaskLog, InitTeam, playerSpawn, enemySpawn);
    InitTeamEnemy(enemySpawn);
    EachUnit(playerSpawn, true, [this](std::int32_t id) { AddCharacterByCurrentFight(id, kFriend); });
}

void FightTaskLog::InitTeamEnemy(engine::Transform* enemySpawn) {
    RW_PATCH(FightTaskLog, InitTeamEnemy, enemySpawn);
    EachUnit(enemySpawn, false, [this](std::int32_t id) { AddCharacterByCurrentFight(id, kEnemy); });
}

// StartBattle does not set the time, so the duration counts from the latest call of this method.
void FightTaskLog::RefreshStartFightTime() {
    RW_PATCH(FightTaskLog, RefreshStartFightTime);
    StartTime = engine::Time::GetTime();
}

// The result and EndTime are written only when the type matches and the status is one of the two
// known endings. Otherwise an error is printed and both keep their earlier values, so after
// StartBattle the result stays Default.
void FightTaskLog::EndBattle(std::int32_t _battleType) {
    RW_PATCH(FightTaskLog, EndBattle, _battleType);
    if (_battleType != BattleType) {
        P::PrintError("FightTaskLog EndBattle: invalid battle result, BattleType " +
                      std::to_string(BattleType) + ", _battleType " + std::to_string(_battleType));
        return;
    }
    const std::int32_t status = BattleLinks::Flow().curGameStatus();
    if (status == kStatusEndFail) {
        BattleResults = TaskLogBattleResults::Loser;
    } else if (status == kStatusEndWin) {
        BattleResults = TaskLogBattleResults::Win;
    } else {
        P::PrintError("FightTaskLog EndBattle: invalid battle result status, _battleResults Default");
        return;
    }
    EndTime = engine::Time::GetTime();
}

// Sets the result directly, without EndBattle's checks and without touching EndTime.
void FightTaskLog::UpdateBattleResultsWin(TaskLogBattleResults _taskLogBattleResults) {
    RW_PATCH(FightTaskLog, UpdateBattleResultsWin, _taskLogBattleResults);
    BattleResults = _taskLogBattleResults;
}

void FightTaskLog::ClearCache() {
    RW_PATCH(FightTaskLog, ClearCache);
    if (mFriendTaskInfo) mFriendTaskInfo->ClearCache();
    mFriendTaskInfo.reset();
    mEmemyTaskInfo.reset();
}

// ---- recording

FightTaskInfo* FightTaskLog::GetFightTaskLogInfoByTeam(std::int32_t isFriend) const {
    RW_PATCH(FightTaskLog, GetFightTaskLogInfoByTeam, isFriend);
    return isFriend == kFriend ? mFriendTaskInfo.get() : mEmemyTaskInfo.get();
}

void FightTaskLog::AddCharacterByCurrentFight(std::int32_t _charaId, std::int32_t _isFriend) {
    RW_PATCH(FightTaskLog, AddCharacterByCurrentFight, _charaId, _isFriend);
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend)) info->AddCharacter(_charaId);
}

void FightTaskLog::RegisterUserSkillData(std::int32_t _ownerId, std::int32_t _skillId, std::int32_t _isFriend,
                                         std::int32_t _skillType) {
    RW_PATCH(FightTaskLog, RegisterUserSkillData, _ownerId, _skillId, _isFriend, _skillType);
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend))
        info->UserSkill(_ownerId, _skillId, _skillType);
}

// Logs one blow on both sides, with _isFriend naming the attacker's side. If own unit 11 hits
// enemy 42 with skill 7 for 300, the own record gets 300 dealt by 11, and the enemy record gets
// 300 taken by 42.
void FightTaskLog::RegisterHurtData(std::int32_t _ownerId, std::int32_t _targetId, std::int32_t _skillId,
                                    float _damage, std::int32_t _isFriend) {
    RW_PATCH(FightTaskLog, RegisterHurtData, _ownerId, _targetId, _skillId, _damage, _isFriend);
    if (FightTaskInfo* hurt = GetFightTaskLogInfoByTeam(_isFriend))
        hurt->HurtDamage(_ownerId, _skillId, _damage, 0);
    // Flips the flag the same way the lookup reads it, so the two records are opposite for any
    // value passed in.
    FightTaskInfo* other = GetFightTaskLogInfoByTeam(_isFriend == kFriend ? kEnemy : kFriend);
    if (!other) return;
    other->HitDamage(_targetId, _skillId, _damage, 0);
    // In the target's record the roles are swapped: the unit that was hit comes first and the
    // attacker is its counterpart.
    other->SetTargetByBuffType(_targetId, _skillId, 0, _ownerId, BuffTypeEnum::OngoingDamage);
    other->TryAddSkillAttackTarget(_targetId, _skillId, _ownerId);
}

void FightTaskLog::RegisterKillsTarget(std::int32_t _ownerId, std::int32_t _targetId, std::int32_t _skillId,
                                       std::int32_t _isFriend) {
    RW_PATCH(FightTaskLog, RegisterKillsTarget, _ownerId, _targetId, _skillId, _isFriend);
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend))
        info->KillsTarget(_ownerId, _targetId, _skillId, 0);
}

void FightTaskLog::RegisterDiedCharacter(std::int32_t _charaId, std::int32_t _isFriend, bool _isCloned) {
    RW_PATCH(FightTaskLog, RegisterDiedCharacter, _charaId, _isFriend, _isCloned);
    // Deaths of clones are left out in these modes and counted in the rest. The first two tests
    // use the type given to StartBattle, the third asks the battle flow for its current mode.
    if (_isCloned && (BattleType == BattleModes::PVP || BattleType == BattleModes::SuperPVP ||
                      BattleLinks::Flow().gameType() == BattleModes::Record))
        return;
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend)) info->AddDiedCharacter(_charaId);
}

void FightTaskLog::RegisterThornsDamagCharacter(std::int32_t _ownerId, float _damage,
                                                std::int32_t _isFriend) {
    RW_PATCH(FightTaskLog, RegisterThornsDamagCharacter, _ownerId, _damage, _isFriend);
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend)) info->ThornsDamage(_ownerId, _damage);
}

void FightTaskLog::RegisterBuffDataByTeam(std::int32_t _skillId, std::int32_t _buffId, std::int32_t _ownerId,
                                          std::int32_t _enemeyId, BuffTypeEnum _buffTypeEnum,
                                          std::int32_t _isFriend) {
    RW_PATCH(FightTaskLog, RegisterBuffDataByTeam, _skillId, _buffId, _ownerId, _enemeyId, _buffTypeEnum,
             _isFriend);
    if (FightTaskInfo* info = GetFightTaskLogInfoByTeam(_isFriend))
        info->SetTargetByBuffType(_ownerId, _skillId, _buffId, _enemeyId, _buffTypeEnum);
}

void FightTaskLog::AddUseFightItem(std::int32_t itemId) {
    RW_PATCH(FightTaskLog, AddUseFightItem, itemId);
    // The map's iterator gives only read access through second, so the count is raised through
    // value().
    auto it = mUseFightItem.find(itemId);
    if (it == mUseFightItem.end())
        mUseFightItem.emplace(itemId, 1);
    else
        ++it.value();
}

// ---- reading

std::string FightTaskLog::GetFightAttributes() const {
    RW_PATCH(FightTaskLog, GetFightAttributes);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (!flow.HasFightTeam()) return {};
    switch (BattleType) {
        case BattleModes::PVE:
            return std::to_string(flow.curGuan());
        case BattleModes::Boss:
            return std::to_string(flow.curBossGuan());
        case BattleModes::Babel:
            return std::to_string(flow.Growth().curBabelGuan);
        default:
            return {};
    }
}

// Meaningful only after a successful EndBattle; until then EndTime is still an earlier value. A
// start at 120 and an end at 185.5 give 65.5.
float FightTaskLog::GetFightDuration() const {
    RW_PATCH(FightTaskLog, GetFightDuration);
    return EndTime - StartTime;
}

float FightTaskLog::GetFightAllDamage() const {
    RW_PATCH(FightTaskLog, GetFightAllDamage);
    if (!mFriendTaskInfo) return 0.0f;
    const float damage = mFriendTaskInfo->GetDamages();
    // A total rejected by IsValidFloat is reported as 0, so it does not reach the reader.
    return GameUtility::IsValidFloat(damage) ? damage : 0.0f;
}

float FightTaskLog::GetFightWiner() const {
    RW_PATCH(FightTaskLog, GetFightWiner);
    return static_cast<float>(static_cast<std::int32_t>(BattleResults));
}

// Writes "id|value," per entry, the last one included: 101 with 2 and 205 with 1 give
// "101|2,205|1,". stringBuild is shared with GetUseFightItem, so it is cleared before use and
// again afterwards.
std::string FightTaskLog::GetDiedByFriend() {
    RW_PATCH(FightTaskLog, GetDiedByFriend);
    stringBuild.clear();
    if (mFriendTaskInfo)
        for (const auto& [id, value] : mFriendTaskInfo->mDiedDics)
            stringBuild.append(std::to_string(id)).append("|").append(std::to_string(value)).append(",");
    std::string text = stringBuild;
    stringBuild.clear();
    return text;
}

// The pointer leads into the live own-side record: it shows later changes and must not be kept
// past ClearCache.
const FightTaskInfo::Characters* FightTaskLog::GetFightCharacter() const {
    RW_PATCH(FightTaskLog, GetFightCharacter);
    return mFriendTaskInfo ? &mFriendTaskInfo->TaskCharacters : nullptr;
}

// Makes a new object for each character, so the map and its entries outlive ClearCache. Without an
// own-side record the map is empty.
tsl::ordered_map<std::int32_t, std::shared_ptr<FightCharacterData>> FightTaskLog::CopyFightCharacter() const {
    RW_PATCH(FightTaskLog, CopyFightCharacter);
    tsl::ordered_map<std::int32_t, std::shared_ptr<FightCharacterData>> copies;
    if (!mFriendTaskInfo) return copies;
    for (const auto& [id, c] : mFriendTaskInfo->TaskCharacters)
        copies.emplace(id, std::make_shared<FightCharacterData>(*c));
    return copies;
}

// Entries end with "&" here instead of a comma, the last one too: item 3 used twice gives "3|2&".
std::string FightTaskLog::GetUseFightItem() {
    RW_PATCH(FightTaskLog, GetUseFightItem);
    stringBuild.clear();
    for (const auto& [id, count] : mUseFightItem)
        stringBuild.append(std::to_string(id)).append("|").append(std::to_string(count)).append("&");
    std::string text = stringBuild;
    stringBuild.clear();
    return text;
}

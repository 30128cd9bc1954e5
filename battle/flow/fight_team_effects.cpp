// The formation controller's small presentation services: one-shot effects at a world position,
// the gained-skill marks, the camera shake of a skill's shake event (off when the player turned
// shakes off) and the device vibration of its vibration event.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/particle_play.h"
#include "config/generated/records/TDSkillShakeData.h"
#include "foundation/base/text_parse.h"
#include "foundation/serialize/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "util/asset_utility.h"
#include "util/game_utility_links.h"
#include "util/p.h"

namespace {

struct GainedSkillEffect {
    std::int32_t skillId;
    std::string_view name;
};
constexpr std::array<GainedSkillEffect, 6> kGainedSkillEffects{{
    {11121, "Eff_buff_wdhd"},
    {11131, "Eff_buff_swbp"},
    {12121, "Eff_buff_hsqj"},
    {12131, "Eff_buff_cqtc"},
    {13121, "Eff_buff_rsjs"},
    {14131, "Eff_buff_cf"},
}};

// The shake record a skill's event data stored under the key in the set "default"; reported and
// null when there is none.
const TDSkillShakeData* ShakeRecord(const std::string& hash) {
    const Rw::Tool::DataManager::DataSet* set = Rw::Tool::DataManager::Find("default");
    if (set) {
        const auto it = set->dic.find(hash);
        if (it != set->dic.end())
            if (const TDSkillShakeData* record = it->second.TryGet<TDSkillShakeData>()) return record;
    }
    P::LogError("no shake record for " + hash);
    return nullptr;
}

// The record's delay: a malformed or non-finite text ("nan", "inf") is reported and waits nothing.
float WaitTime(const TDSkillShakeData& record, const std::string& hash) {
    try {
        const float wait = Rw::Tool::ParseSingle(record.waitTime_args);
        if (std::isfinite(wait)) return wait;
        P::LogError("shake record " + hash + ": waitTime_args is not finite: " + record.waitTime_args);
        return 0.0f;
    } catch (const std::exception&) {
        P::LogError("shake record " + hash + ": waitTime_args is not a number: " + record.waitTime_args);
        return 0.0f;
    }
}

// The vibration's whole seconds: a non-finite duration is none, one out of the integer range is
// clamped to it.
std::int32_t VibrationSeconds(float duration) {
    if (!std::isfinite(duration) || duration <= 0.0f) return 0;
    if (duration >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(duration);
}

// Waits in game time (a negative or non-finite delay is none), then shakes the battle camera.
engine::Coroutine ShakeRoutine(float waitTime, float power, float duration) {
    auto wait = engine::WaitForSeconds(std::isfinite(waitTime) ? std::max(waitTime, 0.0f) : 0.0f);
    co_await wait;
    BattleLinks::Presentation().ShakeMainCamera(power, duration);
}

}  // namespace

void FightTeam::PlayEffect(engine::Vector3 pos, const std::string& aname, bool autoRecycle) {
    RW_PATCH(FightTeam, PlayEffect, pos, aname, autoRecycle);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const std::string path = AssetUtility::GetEffectPrefabAsset(aname);
    pool->Pop(path, engine::Unowned([pos, aname, path, autoRecycle](engine::GameObject* go) {
                  if (!go) return;
                  go->SetName(aname);
                  engine::Transform* t = go->GetTransform();
                  t->SetPosition(pos);
                  t->SetLocalScale(engine::Vector3::One());
                  go->SetActive(true);
                  IReplayLinks& replay = BattleLinks::Replay();
                  if (replay.IsRecording()) {
                      replay.UpdateObject(go, true);
                      replay.RecordObjectSingleEvent([go]() -> std::optional<RecordedByteEvent> {
                          return RecordedByteEvent{go, RecordedEventKind::ParticlePlayAll, 0};
                      });
                  }
                  const float lifetime = PlayAllParticles(*go);
                  PoolManager* owner = PoolManager::Instance.Get();
                  if (autoRecycle && owner) owner->PushDelayHash(PoolManager::KeyHash(path), go, lifetime);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void FightTeam::PlayGetSkillEffect(engine::Vector3 pos, std::int32_t skillId) {
    RW_PATCH(FightTeam, PlayGetSkillEffect, pos, skillId);
    for (const GainedSkillEffect& e : kGainedSkillEffects)
        if (e.skillId == skillId) return PlayEffect(pos, std::string(e.name), true);
}

bool FightTeam::GetShakeIsClose() {
    RW_PATCH(FightTeam, GetShakeIsClose);
    return engine::PlayerPrefs::GetString("shake") == "0";
}

void FightTeam::PlayShakeF(const std::string& hash) {
    RW_PATCH(FightTeam, PlayShakeF, hash);
    StopShake();
    if (GetShakeIsClose()) return;
    const TDSkillShakeData* record = ShakeRecord(hash);
    if (!record) return;
    shakeCoroutine =
        StartCoroutine(ShakeF(WaitTime(*record, hash), record->shakePower, record->shakerDuration));
}

void FightTeam::StopShake() {
    RW_PATCH(FightTeam, StopShake);
    if (shakeCoroutine.IsRunning()) StopCoroutine(shakeCoroutine);
    shakeCoroutine = {};
}

engine::Coroutine FightTeam::ShakeF(float waitTime, float power, float duration) {
    RW_PATCH(FightTeam, ShakeF, waitTime, power, duration);
    return ShakeRoutine(waitTime, power, duration);
}

void FightTeam::PlayShowVibrator(const std::string& hash) {
    RW_PATCH(FightTeam, PlayShowVibrator, hash);
    const TDSkillShakeData* record = ShakeRecord(hash);
    if (!record) return;
    GameUtilityLinks::HostBridge()->ShowVibrator(VibrationSeconds(record->shakerDuration), 2, 1);
}

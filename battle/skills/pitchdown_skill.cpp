// The dive: the caster climbs straight up, turns in the air towards its target and dives at it
// with growing speed; the buffs, effects and sounds of time 0 happen at the take-off, the others
// at the landing.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/flow/enemy_manager.h"
#include "battle/skills/moving_skills.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/targeting/character_utility.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"

namespace {

using skills_detail::kNoHeightLimit;

// Decides between take-off and landing for buffs, effects and sounds alike; the small tolerance
// lets a parsed time that is nearly 0 count as 0.
bool AtZero(float time) {
    return std::fabs(time) <= 1e-6f;
}

bool AliveWithHp(ICharacter* unit) {
    return unit && !unit->IsNull() && !unit->BDead() && unit->Hp() > 0;
}

}  // namespace

const std::string PitchdownSkill::AlphaProperty = "_AlphaScale";

// Reads the climb group and the dive group. "5|2|90&1|3|8" gives _heightOffset 5, _upSpeed 2,
// _rotationSpeed 90, _initPitchdownSpeed 1, _speedAcc 3 and _maxSpeed 8. Further groups or fields
// are ignored, while missing or unreadable ones throw.
void PitchdownSkill::Parse::Init(const ::skill& row) {
    const auto groups = BattleCells::Pieces(row.distance, '&');
    if (groups.size() < 2) throw std::invalid_argument("distance \"" + row.distance + "\" needs two groups");
    const auto up = BattleCells::Pieces(groups[0], '|');
    const auto down = BattleCells::Pieces(groups[1], '|');
    if (up.size() < 3 || down.size() < 3)
        throw std::invalid_argument("distance \"" + row.distance + "\" needs three numbers a group");
    // The two arrays run in parallel, so a field and its text must keep the same index.
    float* fields[6] = {&_heightOffset,       &_upSpeed,  &_rotationSpeed,
                        &_initPitchdownSpeed, &_speedAcc, &_maxSpeed};
    const std::string_view texts[6] = {up[0], up[1], up[2], down[0], down[1], down[2]};
    for (int i = 0; i < 6; ++i) {
        const auto v = BattleCells::Float(texts[i]);
        if (!v) throw std::invalid_argument("\"" + std::string(texts[i]) + "\" is not a number");
        *fields[i] = *v;
    }
}

PitchdownSkill::PitchdownSkill() = default;
PitchdownSkill::~PitchdownSkill() = default;

// A tower hero follows the base rule alone. Others also need health, no running skill, no hang-up
// mode, no boss on the field and no wall, and only then is the cooldown asked.
bool PitchdownSkill::CanUseSkill() {
    RW_PATCH(PitchdownSkill, CanUseSkill);
    ICharacter* caster = characterScript;
    if (!caster || !skillData || IsInert()) return false;
    if (BattleLinks::Tower().IsTowerHero(*caster)) return Skill::CanUseSkill();
    if (caster->Hp() <= 0 || isRunning || caster->IsHangUpMode()) return false;
    if (EnemyManager* enemies = EnemyManager::Instance(); enemies && enemies->monsterBoss) return false;
    if (BattleLinks::Flow().isHavWall()) return false;
    return TimedSkills::CooledAtAnimatorSpeed(*this);
}

// Serves both the take-off and the landing, and needs a caster. With a living target the buff is
// centred on it and faces from caster to target; otherwise it is centred on the caster and takes
// the caster's own directions.
void PitchdownSkill::PlaceBuff(Buff& buff) {
    ICharacter* caster = characterScript;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    ICharacter* target = caster->CurTargetCharacter();
    if (AliveWithHp(target) && caster->Hp() > 0) {
        const engine::Vector3 forward = (target->Position() - caster->Position()).Normalized();
        buffs.SetRangeTargets(buff, target, target->Position(), forward, TimedSkills::RightOf(forward),
                              caster->IsHangUpMode());
    } else {
        buffs.SetRangeTargets(buff, nullptr, caster->Position(), caster->Forward(), caster->Right(),
                              caster->IsHangUpMode());
    }
    buffs.ApplySpawnedBuff(buff, realSkillId, true);
}

// Prepares the whole flight: what is due at time 0 happens here, the rest is queued for
// ApplayPitchdownBuff, and the movement itself is left to SkillUpdateSpec.
void PitchdownSkill::ApplySkill() {
    RW_PATCH(PitchdownSkill, ApplySkill);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    if (!caster || !params) return;
    TimedSkills::BeginCast(*this, *caster);
    ICharacter* target = caster->CurTargetCharacter();
    // Nothing to dive at: the skill ends on the ground at once.
    if (!target || target->IsNull()) {
        SkillFinished(true, nullptr);
        return;
    }
    // Kept as a point, so the dive still has somewhere to go if the target dies on the way.
    _targetPostion = target->Position();
    _mChargeBuff.clear();
    _effectIdList.clear();
    _soundNameList.clear();
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The list is walked from its end, and the queue keeps that reversed order for the landing.
    // The effects and sounds below do the same.
    if (const auto* list = buffTime())
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (!*it) continue;
            std::shared_ptr<Buff> b =
                buffs.SpawnBuffWithForm((*it)->id, *caster, Form(), CenterPoint(), false);
            if (!b) continue;
            // The damage share is set before the buff is placed or queued, so both ways carry it.
            buffs.SetSkillHitDamagePer(*b, HitDamagePer());
            if (AtZero((*it)->time))
                PlaceBuff(*b);
            else
                _mChargeBuff.push_back(std::move(b));
        }
    if (const auto* effects = effTime())
        for (auto it = effects->rbegin(); it != effects->rend(); ++it) {
            if (!*it) continue;
            const std::int32_t id = TimedSkills::Whole((*it)->args);
            if (AtZero((*it)->time))
                BattleLinks::Presentation().ShowEffect(id, caster, target);
            else
                _effectIdList.push_back(id);
        }
    if (const auto* sounds = musicTime())
        for (auto it = sounds->rbegin(); it != sounds->rend(); ++it) {
            if (!*it) continue;
            const std::string& name = (*it)->args;
            // The rfind from position 0 is a prefix test: names that begin with "voice" are played
            // or queued for heroes only.
            if (name.empty() || (name.rfind("voice", 0) == 0 && !caster->BHero())) continue;
            if (AtZero((*it)->time))
                BattleLinks::Audio().PlaySound(name, 1.0f);
            else
                _soundNameList.push_back(name);
        }
    // The flight moves the shadow by world position, so its place relative to the caster is saved
    // here for the landing to restore.
    if (engine::Transform* shadow = caster->Yinying()) yinYingInitLocalPosition = shadow->LocalPosition();
    // These two heights bound the flight and also drive the fading of the shadow: a start at 1
    // with an offset of 5 gives a top of 6.
    _initYPosition = caster->Position().y;
    _maxYPosition = _initYPosition + params->_heightOffset;
    caster->SetAgentEnabled(false);
    caster->RealseSkill();
    StatisticSkillFire();
    caster->PlayRunAnimation();
    _curPitchdownPhase = PitchdownPhase::FlyUp;
    // From here on SkillUpdateSpec moves the caster, and SkillFinished knows that an end has to
    // bring it down first.
    _bPitchdownStart = true;
    caster->SetIsPitchDown(true);
    CheckPassiveSkillBoBao();
}

// Steps through FlyUp, FaceToTarget and Pitchdown. One phase runs per update, so a change of phase
// moves the caster only from the next update on.
void PitchdownSkill::SkillUpdateSpec() {
    RW_PATCH(PitchdownSkill, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    if (!_bPitchdownStart || !caster || !params) return;
    const float dt = deltaTime();
    // 1: the aim point
    if (ICharacter* target = caster->CurTargetCharacter(); AliveWithHp(target)) {
        _targetPostion = target->Position();
    } else if (!hasNoTarget) {
        if (ICharacter* found = FindNewSkillCastTarget(caster->IsHangUpMode(), kNoHeightLimit)) {
            caster->SetCurTarget(found, false);
            _targetPostion = found->Position();
        } else {
            // One failed search ends the searching, and the dive goes on to the last known point.
            hasNoTarget = true;
        }
    }
    // 2-4
    const engine::Vector3 p = caster->Position();
    if (_curPitchdownPhase == PitchdownPhase::FlyUp) {
        // The height is tested before the step, so the climb can pass the top by part of a step:
        // from 5.9 with a top of 6, a step of 0.5 ends at 6.4.
        if (p.y < _maxYPosition)
            CharacterUtility::Translate(caster, engine::Vector3::Up() * (params->_upSpeed * dt),
                                        engine::Space::Self);
        else
            _curPitchdownPhase = PitchdownPhase::FaceToTarget;
    } else if (_curPitchdownPhase == PitchdownPhase::FaceToTarget) {
        if (engine::Vector3::Angle(caster->Forward(), _targetPostion - p) < AimAngle) {
            // The speed is set at the change of phase, so each dive begins at its initial speed
            // whatever the last one reached.
            _curPitchDownSpeed = params->_initPitchdownSpeed;
            _curPitchdownPhase = PitchdownPhase::Pitchdown;
        } else {
            caster->LookAtTargetByRotationSpeed(_targetPostion, params->_rotationSpeed);
        }
    } else if (_curPitchdownPhase == PitchdownPhase::Pitchdown) {
        const engine::Vector3 d = _targetPostion - p;
        // The length of this frame's move: speed 0.2 at 0.02 s gives 0.2 * 50 * 0.02 = 0.2.
        const float step = _curPitchDownSpeed * 50.0f * dt;
        // Lands once the rest of the way is shorter than one step, which keeps the caster from
        // shooting past the point and turning back. With 0.15 left and a step of 0.2, 0.0225 is
        // below 0.04. Comparing squares saves the root.
        if (d.SqrMagnitude() < step * step) {
            // Must be cleared before SkillFinished below, which would otherwise treat this as an
            // end in the air and call Land.
            _bPitchdownStart = false;
            caster->SetIsPitchDown(false);
            _curPitchdownPhase = PitchdownPhase::None;
            if (engine::Transform* shadow = caster->Yinying()) {
                caster->SetPosition({p.x, _initYPosition, p.z});
                shadow->SetLocalPosition(yinYingInitLocalPosition);
            }
            // The queued buffs go out before the skill is finished, while the cast is still the
            // current one.
            ApplayPitchdownBuff();
            SkillFinished(true, nullptr);
            return;
        }
        CharacterUtility::Translate(caster, d.Normalized() * step, engine::Space::World);
        // The speed grows after the move, so the first step uses the initial speed. From 1 with an
        // acceleration of 2 over 0.5 s it would be 2, but a maximum of 1.5 holds it there.
        _curPitchDownSpeed = std::min(params->_maxSpeed, _curPitchDownSpeed + params->_speedAcc * dt);
    }
    // 5: the shadow fades with the height
    engine::Transform* shadow = caster->Yinying();
    if (shadow && _curPitchdownPhase != PitchdownPhase::None) {
        const float span = _maxYPosition - _initYPosition;
        // 1 at the starting height and 0 at the top: between 1 and 6, a height of 3.5 gives 2.5 /
        // 5 = 0.5. The clamp covers a climb past the top, and a zero span would divide by zero.
        const float alpha =
            span != 0 ? std::clamp((_maxYPosition - caster->Position().y) / span, 0.0f, 1.0f) : 1.0f;
        // Made on first use and then kept, so later frames only change its value. A property block
        // affects this one renderer and leaves the shared material as it is.
        if (!mMaterialPropertyBlock)
            mMaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
        mMaterialPropertyBlock->SetFloat(AlphaProperty, alpha);
        if (engine::MeshRenderer* render = caster->YinyingRender())
            render->SetPropertyBlock(*mMaterialPropertyBlock);
        const engine::Vector3 at = caster->Position();
        // The shadow stays near the ground below the caster at a fixed world height instead of
        // rising with it.
        shadow->SetPosition({at.x, 0.1f, at.z});
    }
}

void PitchdownSkill::ApplayPitchdownBuff() {
    RW_PATCH(PitchdownSkill, ApplayPitchdownBuff);
    ICharacter* caster = characterScript;
    if (!caster) return;
    // The queue is moved out before any buff is placed, so the member is already empty if placing
    // one leads back into this skill.
    std::vector<std::shared_ptr<Buff>> list = std::move(_mChargeBuff);
    _mChargeBuff.clear();
    for (const std::shared_ptr<Buff>& b : list)
        if (b) PlaceBuff(*b);
    // The effects are aimed at the target of this moment, which may differ from the one at the
    // take-off. The id and name lists stay filled until the next cast clears them.
    for (std::int32_t id : _effectIdList)
        BattleLinks::Presentation().ShowEffect(id, caster, caster->CurTargetCharacter());
    for (const std::string& name : _soundNameList)
        BattleLinks::Audio().PlaySound(name, 1.0f);
}

// After a normal landing the start flag is already down, so only the base's ending runs.
void PitchdownSkill::SkillFinished(bool sucesse, const engine::AnimationEvent* evt) {
    RW_PATCH(PitchdownSkill, SkillFinished, sucesse, evt);
    // An end in the air (the base's target-death rule, an interruption) brings the caster down.
    if (_bPitchdownStart) Land();
    Skill::SkillFinished(sucesse, evt);
}

// Ends a flight that did not reach its point: the queued buffs are given back unplaced, and the
// queued effects and sounds are not played.
void PitchdownSkill::Land() {
    _bPitchdownStart = false;
    _curPitchdownPhase = PitchdownPhase::None;
    ICharacter* caster = characterScript;
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // Done before the caster is checked, so the buffs are returned even when the caster is gone.
    for (const std::shared_ptr<Buff>& b : _mChargeBuff)
        if (b) buffs.RecycleBuff(*b);
    _mChargeBuff.clear();
    if (!caster) return;
    caster->SetIsPitchDown(false);
    const engine::Vector3 p = caster->Position();
    // Only the height is reset; the caster comes down straight below the place it had reached.
    caster->SetPosition({p.x, _initYPosition, p.z});
    if (engine::Transform* shadow = caster->Yinying()) {
        shadow->SetLocalPosition(yinYingInitLocalPosition);
        if (!mMaterialPropertyBlock)
            mMaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
        // The flight may have left the shadow partly or wholly faded, so full strength is written
        // back.
        mMaterialPropertyBlock->SetFloat(AlphaProperty, 1.0f);
        if (engine::MeshRenderer* render = caster->YinyingRender())
            render->SetPropertyBlock(*mMaterialPropertyBlock);
    }
}

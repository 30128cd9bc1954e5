/*
 * Walks one enemy picture along its lane by server time, then takes it out of the lane and
 * destroys it. After OnAwake has bound the manager and the picture, InitAttrsData fills the
 * attributes and hit points, and loadEnemy resets the state and starts the clock. Update passes
 * each newer server time to _FixedUpdate, which moves the enemy, switches its animation and
 * reports contact to the scripts. Death marks the enemy first, and goRecycle then asks the manager
 * to drop it before recycle destroys the object. Most methods use tm without a null test, so
 * OnAwake has to come first.
 */
#include "modes/troopflow/troop_enemy_sprite.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "battle/flow/game_ctrl.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/units/battle_links.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

constexpr std::int32_t kTroopLoadSound = 210004;
constexpr std::int32_t kTroopAttackSound = 210005;
constexpr std::int32_t kTroopDeathSound = 210006;
constexpr float kTroopSoundVolume = 0.65f;
// In server milliseconds, the unit AttackCall gets from newTime - atkStartTime.
constexpr std::int64_t kTroopAttackEndMs = 3000;

// Cuts the fraction off before the remainder test. It thins out sounds by the number drawn once
// per load: a rand_fade_pos of 60 passes for 10 and 12, so that enemy sounds on load and on
// attack, while 65 passes only for 13, the death sound.
bool TroopDivisible(float value, std::int32_t by) {
    return static_cast<std::int32_t>(value) % by == 0;
}

// A missing controller counts as not fighting, so steps taken without one do not walk.
bool TroopFighting() {
    GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
}

std::int64_t TroopServerNow() {
    return TimerService::Inst()->serverTime();
}

}  // namespace

void TroopEnemySprite::OnAwake() {
    RW_PATCH(TroopEnemySprite, OnAwake);
    FakeCharacter::OnAwake();
    // Update does nothing while this is false; the four-argument loadEnemy raises it once the lane
    // data is in place.
    StartUpdata = false;
    go = GameObject();
    tr = Transform();
    if (go) go->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    tm = &TroopEnemyManager::GetInstance();
    enemySprite = tr ? tr->Find("TroopEnemy") : nullptr;
    exSpriteShaderParamer =
        enemySprite ? enemySprite->GetGameObject()->GetComponent<ExSpriteShaderParamer>() : nullptr;
    speedCnt = tm->speedCnt;
    // Without edges from the manager, the default edges 110, 80, 50, 20 and 0 stay in use.
    if (tm->addSpeedPos) movePosZs = *tm->addSpeedPos;
}

// Which row a value comes from depends on the attribute: attBase, hpBase and defBase are taken
// from the monster row only, atkSpeedAdd prefers the monster row, and the values read through
// fromSource, like moraleRise, prefer the hero row. Set level and tbHero before the call, since
// both are read here.
void TroopEnemySprite::InitAttrsData(const ::monster* monsterRow) {
    RW_PATCH(TroopEnemySprite, InitAttrsData, monsterRow);
    tbMonster = monsterRow;
    ObserverDictionary& d = dictAttrsData;
    d.Set(AttrEnum::criProp, 0.0f);
    d.Set(AttrEnum::hitProp, 0.0f);
    d.Set(AttrEnum::evaBaseProp, 0.0f);
    d.Set(AttrEnum::attSpeedBase, 1.0f);
    d.Set(AttrEnum::atkSpeedBuff, 0.0f);
    d.Set(AttrEnum::harmReduceProp, 1.0f);
    const ::hero* srcHero = tbHero;
    if (tbMonster)
        d.Set(AttrEnum::atkSpeedAdd, tbMonster->attSpeedAdd);
    else if (srcHero)
        d.Set(AttrEnum::atkSpeedAdd, srcHero->attSpeedAdd);
    // Growth counts the levels above the first: hpBase 100 with hpPlus 20 gives 100 at level 1 and
    // 100 + 20 * 2 = 140 at level 3.
    const float below = static_cast<float>(level - 1);
    if (tbMonster) {
        d.Set(AttrEnum::attBase, tbMonster->attBase + tbMonster->attPlus * below);
        d.Set(AttrEnum::hpBase, tbMonster->hpBase + tbMonster->hpPlus * below);
        d.Set(AttrEnum::defBase, tbMonster->defBase + tbMonster->defPlus * below);
    }
    // The generic lambdas compile against both record types, so a field read this way must have
    // the same name in hero and monster. With neither row the value is 0.
    auto fromSource = [&](auto&& pick) -> float {
        if (srcHero) return pick(*srcHero);
        return tbMonster ? pick(*tbMonster) : 0.0f;
    };
    // This sum and the next two start from the zeros set at the top, so a repeated call does not
    // pile up the row's share.
    d.Set(AttrEnum::criProp,
          d.Get(AttrEnum::criProp) + fromSource([](const auto& r) { return float(r.criProp); }));
    d.Set(AttrEnum::hitProp,
          d.Get(AttrEnum::hitProp) + fromSource([](const auto& r) { return float(r.hitProp); }));
    d.Set(AttrEnum::evaBaseProp,
          d.Get(AttrEnum::evaBaseProp) + fromSource([](const auto& r) { return float(r.evaBaseProp); }));
    d.Set(AttrEnum::spe, fromSource([](const auto& r) { return float(r.spe); }));
    d.Set(AttrEnum::defcriProp, fromSource([](const auto& r) { return float(r.defcriProp); }));
    // The row holds a change around 1: 0.2 gives 1 * (0.2 + 1) = 1.2, and a missing row leaves 1.
    d.Set(AttrEnum::harmReduceProp,
          d.Get(AttrEnum::harmReduceProp) *
              (fromSource([](const auto& r) { return float(r.harmReduceProp); }) + 1.0f));
    d.Set(AttrEnum::criDamProp, fromSource([](const auto& r) { return float(r.criDamProp); }));
    if (srcHero)
        d.Set(AttrEnum::moraleRise, static_cast<float>(DataManager::Instance().GetHeromoraleRise(*srcHero)));
    else if (tbMonster)
        d.Set(AttrEnum::moraleRise,
              static_cast<float>(DataManager::Instance().GetMonstermoraleRise(*tbMonster)));
    d.Set(AttrEnum::harmUpProp, 0.0f);
    d.Set(AttrEnum::moraleUpProp, 0.0f);
    d.Set(AttrEnum::cureUpProp, 0.0f);
    maxHp = d.Get(AttrEnum::hpBase);
    _hp = maxHp;
    // The snapshot is taken after the last Set, so it holds the finished starting values; later
    // changes to dictAttrsData do not reach it.
    auto copy = std::make_shared<GlobalData::AttrTable>();
    for (const auto& [key, value] : d)
        (*copy)[key] = value;
    dictAttrsInitData = std::move(copy);
    bDead = false;
}

// Common part of both loads. mapSlot has to be assigned before it runs, or targetZ starts at 0; a
// null row gives slot 0 and zero speeds.
void TroopEnemySprite::LoadCommon(const ::type_fb_TroopFlow* row) {
    fb_TroopFlow = row;
    // The counter is static, so ids run on across instances rather than starting again with each
    // enemy.
    enemyId = tmp_enemyid;
    tmp_enemyid += 1;
    delayDieFrame = 0;
    isStop = attacking = bDead = false;
    inited = true;
    slotIdx = row ? row->slotIndex : 0;
    const std::int64_t now = TroopServerNow();
    // Starting at the load time makes the first step cover only the time since loading, not the
    // whole server clock.
    moveTime = now;
    if (enemySprite) enemySprite->GetGameObject()->SetActive(true);
    targetZ = mapSlot ? mapSlot->targetZ : 0.0f;
    // moveSpeeds has five entries, so a speedCnt of 7 fills five and a negative one fills none.
    // Entries past the count keep their old values.
    const std::int32_t bands = std::clamp(speedCnt, 0, 5);
    for (std::int32_t i = 0; i < bands; ++i)
        moveSpeeds[static_cast<std::size_t>(i)] = row ? row->speedZ : 0.0f;
    // Used in two ways: as the local z below which the walk animation changes, and as the number
    // that decides which sounds this enemy plays.
    rand_fade_pos = static_cast<float>(engine::Random::Range(30, 80));
    if (go) go->SetActive(true);
    if (TroopDivisible(rand_fade_pos, 10)) PlaySound(kTroopLoadSound);
    // The sideways speed is halved and its sign turned: a row value of 4 becomes -2.
    speedX = (row ? row->speedX : 0.0f) * -0.5f;
    attack_idx = tm->GetAttackIdx();
    run_idx = tm->GetRunIdx();
    _anim_idx = run_idx;
    actAndRun = false;
    bronTime = now;
}

// Leaves StartUpdata and the shown animation as they are, so this overload alone does not start
// the walk.
void TroopEnemySprite::loadEnemy(const ::type_fb_TroopFlow* row) {
    RW_PATCH(TroopEnemySprite, loadEnemy, row);
    LoadCommon(row);
}

void TroopEnemySprite::loadEnemy(const ::type_fb_TroopFlow* row, std::int32_t line, float offsetTime,
                                 std::int32_t batchNum) {
    RW_PATCH_OVERLOAD(TroopEnemySprite, loadEnemy, 1, row, line, offsetTime, batchNum);
    LoadCommon(row);
    MoveLocalZ(moveSpeeds[0] * ((static_cast<float>(line) + offsetTime) / mvoeDistance));
    if (go) go->SetName(fmt::format("TroopEnemy_{}", batchNum));
    SetPlayAnim(_anim_idx);
    StartUpdata = true;
}

// Shows one entry of listFrameData without changing _anim_idx. Entry 2 starts at frame 16 and has
// 12 frames, so it covers 16 to 27; an index such as -1 or 6 is ignored and the current animation
// goes on.
void TroopEnemySprite::SetPlayAnim(std::int32_t idx) {
    RW_PATCH(TroopEnemySprite, SetPlayAnim, idx);
    if (idx < 0 || idx >= 6 || static_cast<std::size_t>(idx) >= listFrameData.size()) return;
    const frameData& f = listFrameData[static_cast<std::size_t>(idx)];
    playing = f;
    if (exSpriteShaderParamer) {
        exSpriteShaderParamer->SetStartIndex(f.idx, f.count);
        exSpriteShaderParamer->SetPlaySpeed(f.speed);
    }
}

void TroopEnemySprite::Update() {
    const std::int64_t now = TroopServerNow();
    // A second call within the same millisecond is skipped. moveTime moves on only after the step,
    // because the step measures newTime - moveTime; it also moves on outside a fight, so that time
    // is not walked later in one jump.
    if (StartUpdata && now > moveTime) {
        _FixedUpdate(now);
        moveTime = now;
    }
}

// With the default edges, z = 60 lies between 50 and 80 and gives 2. The comparisons are strict,
// so 80 itself gives 0, as does a z above 110 or below 0.
std::int32_t TroopEnemySprite::SpeedBand(float z) const {
    const auto& p = movePosZs;
    // The limit of 5 keeps the result a valid index into moveSpeeds and moveAScales, even if the
    // manager supplies a longer edge list.
    for (std::size_t c = 1; c < 5 && c < p.size(); ++c) {
        if (p[c] < z && z < p[c - 1]) return static_cast<std::int32_t>(c);
    }
    return 0;
}

void TroopEnemySprite::MoveLocalZ(float dz) {
    if (!tr) return;
    engine::Vector3 p = tr->LocalPosition();
    p.z += dz;
    tr->SetLocalPosition(p);
}

void TroopEnemySprite::_FixedUpdate(std::int64_t newTime) {
    RW_PATCH(TroopEnemySprite, _FixedUpdate, newTime);
    const auto keep = shared_from_this();  // a recycling inside the step destroys the behaviour
    if (TroopFighting()) {
        // Counts fighting steps, not milliseconds: a value of 1 acts on the next step and 0 means
        // nothing is pending. Once recycle has run it has cleared inited, so the walk below is
        // skipped in that same step.
        if (delayDieFrame > 0 && --delayDieFrame == 0) {
            if (attacking) GotoDie(true, true);
            if (willRecycle) goRecycle();
            if (tm->CanDelPause(slotIdx, this)) tm->defSpeed(slotIdx, this, false);
        }
        if (inited && !isStop && !bDead && tr) {
            const float z = tr->LocalPosition().z;
            const std::int32_t c = SpeedBand(z);
            const auto cu = static_cast<std::size_t>(c);
            defSpeed = 1.0f;
            // If the server clock is set back, the negative difference counts as 0, so the enemy
            // does not walk backwards.
            float d = static_cast<float>(std::max<std::int64_t>(newTime - moveTime, 0));
            const float interval = static_cast<float>(tm->applicationIntervalTime);
            // For an enemy loaded before applicationTime, the interval is taken out of the step: d
            // = 5000 with an interval of 4800 walks 200 ms. A d shorter than the interval is left
            // whole, so the result cannot go below 0.
            if (bronTime < tm->applicationTime && tm->applicationIntervalTime > 0 && d >= interval)
                d -= interval;
            // The tilt grows by 15 degrees per band, so band 3 leans the picture 45 degrees.
            if (enemySprite)
                enemySprite->SetLocalEulerAngles(engine::Vector3{15.0f * static_cast<float>(c), 0, 0});
            audioIntervalFrame += 1;
            float s = 2.0f * moveAScales[cu];
            // Adding 2 moves _anim_idx off run_idx, so this change happens once per load. The
            // extra 5 percent lasts for this step, since s is worked out afresh from the band each
            // time: band 0 gives 2 * 6.72 = 13.44.
            if (_anim_idx == run_idx && z - rand_fade_pos <= 0.01f) {
                _anim_idx += 2;
                SetPlayAnim(_anim_idx);
                s *= 1.05f;
            }
            if (enemySprite) {
                const engine::Vector3 sc = enemySprite->LocalScale();
                enemySprite->SetLocalScale(engine::Vector3{s, s, sc.z});
            }
            // Contact is judged on the world z, while bands and movement use the local z. Adding
            // dz to g is right only while the parent neither turns nor scales the z axis.
            const float g = tr->Position().z;
            const float zero = tm->getMapSlotZeroZ(slotIdx);
            float dz = d / mvoeDistance * moveSpeeds[cu];
            bool moving = true;
            // The step is cut so that the enemy lands on the line, and the excess goes to the
            // manager: g = 0.5, dz = -0.8 and zero = 0 pass on -0.3 and walk -0.5.
            if (g + dz <= zero) {
                tm->correctionNextSpeed(slotIdx, this, g + dz - zero);
                dz = zero - g;
                moving = false;
            }
            MoveLocalZ(dz);
            float dx;
            // Tested after the z move and before the sideways shift, so the zone check sees the
            // new z with the old x.
            if (PlayAttack()) {
                tm->UpdateEnemyState(slotIdx, true);
                if (TroopDivisible(rand_fade_pos, 12)) PlaySound(kTroopAttackSound);
                moving = false;
                dx = speedX * defSpeed;
            } else {
                // A walking step scales the sideways shift by elapsed time; a step that ends the
                // walk adds speedX once, whatever d was.
                dx = moving ? d / mvoeDistance * speedX * defSpeed : speedX * defSpeed;
            }
            engine::Vector3 lp = tr->LocalPosition();
            lp.x += dx;
            tr->SetLocalPosition(lp);
            enableDownMove = true;
            targetZ = mapSlot ? mapSlot->targetZ : targetZ;
            if (g <= zero || !moving) {
                isStop = !moving;
                enableDownMove = moving;
                _anim_idx = attack_idx;
                // Must be set before notfyDie, which picks the "front" message by it. Since isStop
                // then closes the walk block for a stopped enemy, the message is not repeated on
                // later steps.
                actAndRun = true;
                atkStartTime = newTime;
                notfyDie();
                // Only the picture is random here: _anim_idx keeps attack_idx, which AttackCall
                // and OnCheckIsStop look for.
                SetPlayAnim(engine::Random::Range(0, 2));
            }
        }
        targetAttackPower = dictAttrsData.Get(AttrEnum::attBase);
    }
    // Stands outside the fighting test, so an enemy already at the wall is still removed on time
    // when the fight has ended.
    AttackCall(newTime);
}

// The zone is deeper at the sides: beyond 15 to the left or right a local z under 22 is enough,
// while in the middle it must be under 5. At z = 21, x = 20 attacks and x = 0 walks on.
bool TroopEnemySprite::PlayAttack() {
    RW_PATCH(TroopEnemySprite, PlayAttack);
    if (!tr) return false;
    const engine::Vector3 p = tr->LocalPosition();
    if ((p.x < -15.0f || p.x > 15.0f) && p.z < 22.0f) return true;
    return p.x > -15.0f && p.x < 15.0f && p.z < 5.0f;
}

// Exactly 3000 ms still waits. The bDead test matters because GotoDie also sets attack_idx, and an
// enemy killed on its way may have an old atkStartTime.
void TroopEnemySprite::AttackCall(std::int64_t newTime) {
    RW_PATCH(TroopEnemySprite, AttackCall, newTime);
    if (_anim_idx == attack_idx && !bDead && newTime - atkStartTime > kTroopAttackEndMs) {
        GotoDie(true, true);
        goRecycle();
    }
}

void TroopEnemySprite::notfyDie() {
    RW_PATCH(TroopEnemySprite, notfyDie);
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    // With no script environment, or a disposed one, the message is dropped without an error.
    if (!env || env->IsDisposed()) return;
    if (actAndRun) {
        const std::string atk = fmt::format("{}", dictAttrsData.Get(AttrEnum::attBase));
        const lua::LuaRef args[] = {env->Make(std::string("front")), env->Make(atk)};
        mgr.FirLuaMsg("OnTroopEnemyDie", args);
    } else {
        const lua::LuaRef args[] = {env->Make(std::string("kill"))};
        mgr.FirLuaMsg("OnTroopEnemyDie", args);
    }
}

// A killing hit only marks the enemy: bDead blocks further hits, and the next fighting step
// recycles it through willRecycle and delayDieFrame. The object therefore outlives this call.
// damageCnt takes the whole hit, so 50 damage on 10 remaining points counts 50.
void TroopEnemySprite::OnDamage(float damage, engine::Transform* t, std::int32_t delay) {
    RW_PATCH(TroopEnemySprite, OnDamage, damage, t, delay);
    if (bDead) return;
    tm->damageCnt += damage;
    _hp -= damage;
    if (_hp <= 0.0f) {
        bDead = true;
        willRecycleSelf();
        GotoDie(true, true);
        delayDieFrame = 1;
    }
    tm->defSpeed(slotIdx, this, true);
}

// Unlike OnDamage, a killing hit here recycles at once, so the caller must not count on the enemy
// afterwards. The shared pointer keeps this object alive until the method returns.
void TroopEnemySprite::OnJiDamage(float damage) {
    RW_PATCH(TroopEnemySprite, OnJiDamage, damage);
    const auto keep = shared_from_this();
    if (bDead) return;
    tm->damageCnt += damage;
    _hp -= damage;
    if (_hp <= 0.0f) {
        bDead = true;
        GotoDie(true, true);
        goRecycle();
    }
}

// Leaves bDead unset and lets the delay counter bring on the recycling. frontDamageFrame has to be
// at least 1, because a counter of 0 is never acted on.
void TroopEnemySprite::OnSelfDamage() {
    RW_PATCH(TroopEnemySprite, OnSelfDamage);
    if (bDead) return;
    _hp = 0.0f;
    willRecycleSelf();
    delayDieFrame = frontDamageFrame;
    tm->UpdateEnemyState(slotIdx, false);
    tm->defSpeed(slotIdx, this, true);
}

// The flag and the manager's entry belong together; recycle clears both.
void TroopEnemySprite::willRecycleSelf() {
    RW_PATCH(TroopEnemySprite, willRecycleSelf);
    willRecycle = true;
    tm->addDieEnemy(this);
}

// The move-down notice goes out first, while the enemy has not yet been taken from its queue.
// recycle follows only if the manager's removal call returns true.
void TroopEnemySprite::goRecycle() {
    RW_PATCH(TroopEnemySprite, goRecycle);
    OnMoveStep();
    if (attacking) {
        if (!tm->removeFrontQueueEnemy(slotIdx)) return;
    } else if (!tm->removeFrontQueueEnemyItem(slotIdx, this)) {
        return;
    }
    recycle();
}

void TroopEnemySprite::OnMoveStep() {
    RW_PATCH(TroopEnemySprite, OnMoveStep);
    tm->moveDownStep(slotIdx, this);
}

void TroopEnemySprite::recycle() {
    RW_PATCH(TroopEnemySprite, recycle);
    hideObj();
    enableRecycle = isStop = inited = StartUpdata = isFront = enableDownMove = actAndRun = false;
    frontNum = 0.0;
    if (enemySprite) enemySprite->SetLocalEulerAngles(engine::Vector3{});
    // Only an enemy that went through willRecycleSelf has an entry to take back; one killed by
    // OnJiDamage comes here without it.
    if (willRecycle) {
        willRecycle = false;
        tm->removeDieEnemyItem(this);
    }
    attacking = false;
    // OnDestroyFastCaster lowers the same count on the other way out, so a new removal path must
    // lower it exactly once.
    TroopEnemyManager::enemySpriteNum -= 1;
    // Lane, manager and object are copied to locals because members should not be read once
    // Destroy has been called on this behaviour.
    const std::int32_t lane = slotIdx;
    TroopEnemyManager* manager = tm;
    engine::GameObject* object = go.Get();
    FakeBehaviourManager::Destroy(this);
    if (object) engine::Object::Destroy(object);
    manager->UpdateEnemyState(lane, false);
}

void TroopEnemySprite::hideObj() {
    RW_PATCH(TroopEnemySprite, hideObj);
    if (go) go->SetActive(false);
}

// Marks and detaches the enemy but does not remove it; the caller still has to recycle it, now or
// through the delay counter.
void TroopEnemySprite::GotoDie(bool ischeck, bool isSkillRevive) {
    RW_PATCH(TroopEnemySprite, GotoDie, ischeck, isSkillRevive);
    bDead = true;
    _anim_idx = attack_idx;
    // After the detach there is no parent, so a second GotoDie on the same enemy skips it.
    if (tr && tr->Parent()) BeforeGotoDie(true);
    OnDie();
    if (TroopDivisible(rand_fade_pos, 13)) PlaySound(kTroopDeathSound);
}

void TroopEnemySprite::BeforeGotoDie(bool ischeck) {
    RW_PATCH(TroopEnemySprite, BeforeGotoDie, ischeck);
    if (tr) tr->SetParent(nullptr, true);
}

void TroopEnemySprite::OnDie() {
    RW_PATCH(TroopEnemySprite, OnDie);
}

void TroopEnemySprite::OnDestroyFastCaster() {
    RW_PATCH(TroopEnemySprite, OnDestroyFastCaster);
    FakeCharacter::OnDestroyFastCaster();
    // Destroyed without its recycle (its object went with the enemy parent): it leaves its lane,
    // so no later walk meets it, its cell is free again and it is no longer counted alive.
    if (tm && tm->forgetEnemy(this)) TroopEnemyManager::enemySpriteNum -= 1;
    monsterList.clear();
    enemySprite = nullptr;
    exSpriteShaderParamer = nullptr;
    movePosZs.clear();
    // The slot and the config rows are borrowed, so the pointers are cleared and nothing is freed.
    mapSlot = nullptr;
    fb_TroopFlow = nullptr;
    tbMonster = nullptr;
}

// Without a slot only the animation index decides, and GotoDie sets that too, so a dead enemy also
// counts as stopped.
bool TroopEnemySprite::OnCheckIsStop(float mz) {
    RW_PATCH(TroopEnemySprite, OnCheckIsStop, mz);
    return (mapSlot && mz < mapSlot->targetZ) || _anim_idx == attack_idx;
}

// The share shrinks as f grows to 10, and above 10 it is 1: f = 4 gives 0.6 and a result between
// 21 and 30, while f = 12 gives 35 to 50.
float TroopEnemySprite::getDis(float f) {
    RW_PATCH(TroopEnemySprite, getDis, f);
    const float share = 10.0f - f < 0.0f ? 1.0f : (10.0f - f) / 10.0f;
    return share * engine::Random::Range(35.0f, 50.0f);
}

std::int32_t TroopEnemySprite::modelId() const {
    return tbMonster ? tbMonster->Id : 0;
}

void TroopEnemySprite::PlaySound(std::int32_t soundId) {
    BattleLinks::Audio().Play(soundId, kTroopSoundVolume, tr.Get());
}

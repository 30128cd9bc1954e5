#pragma once
// The troop-flow enemy soldier: a flat picture that walks its lane on the server clock (ms), its
// speed and size changing by distance band, stops at the lane's zero line or in the attack zone,
// tells the scripts it reached the wall ("OnTroopEnemyDie" "front" with its attack) and is removed
// 3 s later. A battle character found through the caster cache, but none of a character's frame
// work (targets, navigation, skills, buffs) runs for it. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/units/fake_character.h"
#include "platform/core/ref.h"

class monster;
class hero;
class type_fb_TroopFlow;
class MapSlot;
class TroopEnemyManager;
class ExSpriteShaderParamer;
class ScriptBinder;

// Frame range and play speed of one animation index of the enemy sheet.
struct frameData {
    std::int32_t count = 0;
    std::int32_t idx = 0;
    std::int32_t speed = 0;
};

class TroopEnemySprite : public FakeCharacter {
public:
    static void BindScript(ScriptBinder& b);

    void InitAttrsData(const ::monster* tbMonster);
    void loadEnemy(const ::type_fb_TroopFlow* fb_TroopFlow);
    void loadEnemy(const ::type_fb_TroopFlow* fb_TroopFlow, std::int32_t line, float offsetTime,
                   std::int32_t batchNum);
    std::int32_t anim_idx() const { return _anim_idx; }
    void set_anim_idx(std::int32_t value) { _anim_idx = value; }
    void SetPlayAnim(std::int32_t idx);
    // One walk step at server time newTime (ms).
    void _FixedUpdate(std::int64_t newTime);
    bool PlayAttack();
    void AttackCall(std::int64_t newTime);
    void notfyDie();
    void OnDamage(float damage, engine::Transform* t, std::int32_t delayDieFrame);
    void OnJiDamage(float damage);
    void OnSelfDamage();
    void willRecycleSelf();
    void goRecycle();
    void OnMoveStep();
    void moveStep() {}
    void recycle();
    void hideObj();
    void GotoDie(bool ischeck, bool isSkillRevive) override;
    bool OnCheckIsStop(float mz);
    float getDis(float f);
    std::int32_t modelId() const;
    // The local z moved by dz (the manager's overshoot transfer).
    void MoveLocalZ(float dz);
    // The speed band of a local z against movePosZs: 1..4 inside a band, 0 otherwise.
    std::int32_t SpeedBand(float z) const;

    std::map<std::int32_t, std::vector<std::string>> monsterList;
    std::vector<frameData> listFrameData{{8, 0, 10},  {8, 8, 10},   {12, 16, 10},
                                         {8, 48, 10}, {12, 28, 10}, {8, 40, 10}};
    std::int64_t atkStartTime = 0;
    std::array<float, 5> moveSpeeds{};
    std::int32_t speedCnt = 5;
    std::array<float, 5> moveAScales{6.72f, 7.0f, 7.28f, 7.56f, 7.84f};
    std::vector<float> movePosZs{110.0f, 80.0f, 50.0f, 20.0f, 0.0f};
    bool inited = false;
    bool StartUpdata = false;
    std::int32_t _anim_idx = 0;
    engine::Ref<engine::Transform> enemySprite;
    engine::Ref<ExSpriteShaderParamer> exSpriteShaderParamer;
    float rand_fade_pos = 0.0f;
    bool enableRecycle = true;
    bool isStop = false;
    bool enableDownMove = false;
    std::int32_t slotIdx = 0;
    double enemyId = 0.0;
    static inline double tmp_enemyid = 0.0;
    bool isFront = false;
    bool willRecycle = false;
    std::int32_t delayDieFrame = 0;
    const ::monster* tbMonster = nullptr;
    double frontNum = 0.0;
    MapSlot* mapSlot = nullptr;
    bool attacking = false;
    TroopEnemyManager* tm = nullptr;
    float defSpeed = 1.0f;
    std::int32_t audioIntervalFrame = 0;
    bool isPause = false;
    float speedX = 0.0f;
    const ::type_fb_TroopFlow* fb_TroopFlow = nullptr;
    float targetZ = 0.0f;
    float targetAttackPower = 0.0f;
    float damageAttackPower = 0.0f;
    std::int32_t attack_idx = 0;
    std::int32_t run_idx = 0;
    std::int32_t frontDamageFrame = 1;
    std::int32_t forntDamageCnt = 1;
    bool actAndRun = false;
    std::int64_t bronTime = 0;
    std::int64_t moveTime = 0;
    float mvoeDistance = 25.0f;
    std::int32_t mapBigSlotIdx = 99;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Transform> tr;
    float disLen = 0.0f;
    // What the picture plays now (start frame, frame count, speed), as last handed to the driver.
    frameData playing{};

protected:
    void Update() override;
    void LateUpdate() override {}
    void OnAwake() override;
    void OnDestroyFastCaster() override;
    void OnDie() override;
    void BeforeGotoDie(bool ischeck) override;

private:
    void LoadCommon(const ::type_fb_TroopFlow* row);
    void PlaySound(std::int32_t soundId);
};

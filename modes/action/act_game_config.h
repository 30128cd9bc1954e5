#pragma once
// The action mode's settings (scripts may change every field), the shared model of the running
// fight (the own role and the locked boss) and the frame-driven repeating tick. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/pooled_class_object.h"

class ActPlayerEntity;
class ScriptBinder;

class ActGameConfig {
public:
    static inline float c2sUnitScale = 100.0f;
    // (share of HP lost, strength) pairs in text order, filled by Init.
    static inline std::vector<std::vector<float>> arpg_shake_list;
    static inline std::int32_t IdleAttackCircleID = 20019;
    static inline std::int32_t MoveAttackCircleID = 20007;
    static inline std::int32_t BossAttackFlagId = 20021;
    static inline std::int32_t MyAttackFlagId = 20020;
    static inline float DeathTime = 1.0f;
    static inline float BossBornTime = 9.6f;
    static inline float CallBornTime = 1.0f;
    static inline float MoveSmoothTime = 0.1f;
    static inline float HeroStealthVal = 0.3f;
    static inline float HeroReviveTime = 4.0f;
    static inline float ShakeInterval = 0.01f;
    static inline bool IsOpenShake = true;
    static inline bool IsOpenVerifyPosition = true;
    static inline float VerifyPosDistance = 100.0f;
    static constexpr std::int32_t QIBING = 141;
    static inline bool IsShowMonsterHead = true;
    static inline bool IsShowHurtMonsterHead = false;
    static inline float GuideBossHpPerc = 0.2f;
    static inline bool IsActGuide = false;
    static inline bool IsFloatingSuffix = true;
    static inline float MyFloatingSize = 0.7f;
    static inline float EnemyFloatingNormal = 1.0f;
    static inline float EnemyFloatingCri = 1.2f;
    static inline float EnemyFloatingNewCri = 1.4f;

    static constexpr const char* kShakeListError = "震屏配置档次报错！！！！！！！！！！！！";

    // The vibration switch from the preference "shake" (default "1") and the shake table from the
    // key_value row "arpg_shake_list" ("threshold#value|..."; a malformed entry ends the table).
    static void Init();
    // From the last pair back: the first whose threshold is below lossPerc gives its 1-based place
    // and its value; 0 and 0 when none does.
    static float GetShake(double lossPerc, std::int32_t& strength);
    // Large numbers as 万 and 亿 with invariant decimals, when abbreviation is on or asked for.
    static std::string ConvertText(std::int64_t txt, bool isSuffix);
    // The shake table parsed from its text (Init's second half).
    static void ParseShakeList(const std::string& text);

    static void BindScript(ScriptBinder& b);
};

class ActGameModel {
public:
    static inline std::unique_ptr<ActGameModel> Model;
    static inline std::int64_t UserId = 0;
    static inline std::int64_t MyTeamId = 0;
    static inline std::int32_t MyRoleIndex = 0;
    static inline std::int32_t LockBossIndex = 0;

    // Non-owning: the entities belong to their pools.
    Pool::PoolRef<ActPlayerEntity> MyRole;
    Pool::PoolRef<ActPlayerEntity> LockBossRole;

    // Forgets the roles and the indices; UserId stays.
    void OnRelease();

    static void BindScript(ScriptBinder& b);
};

class ActGameTick {
public:
    using Callback = std::function<void()>;

    ActGameTick() = default;
    ActGameTick(Callback callback, Callback overCallback, float delay, float interval, std::int32_t num);

    void SetTick(Callback callback, Callback overCallback, float delay, float interval, std::int32_t num);
    void SetTick(Callback callback, float delay, float interval, std::int32_t num);
    // Fires at most once a call: a schedule that falls behind is not caught up.
    void Update(float dt);

    float delay = 0.0f;
    float interval = 0.0f;
    std::int32_t num = 0;
    bool isInfinite = false;
    Callback callback;
    Callback overCallback;  // held for the owner; Update never calls it
    float runTime = 0.0f;
    float nextTime = 0.0f;
    bool IsTickOver = false;
};

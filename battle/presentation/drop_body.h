#pragma once
// Dropped coins and item boxes: the fall from the boss to the ground (from rest, under a fixed
// acceleration, with an exponential horizontal approach), the hand-over of the flight to the
// fight window's script "StartDropCoinFly", and the pools of their models; and UpDown, which
// bobs an object up and down.

#include <cstdint>
#include <string>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"
#include "script/lua/lua_ref.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
namespace engine {
class MeshRenderer;
}  // namespace engine

// The fall shared by coins and boxes.
class DropBody : public AbsComMono {
public:
    engine::Vector3 initPos{};
    engine::Vector3 targetPos{};
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;
    float xSpeedFactor = 0.5f;
    float yAcce = 8.0f;

    static constexpr const char* kScriptTable = "FightWindow";
    static constexpr const char* kScriptFunction = "StartDropCoinFly";
    static constexpr const char* kDropSound = "ui_gold_drop";
    static constexpr const char* kPickupSound = "ui_gold_pickup";

    // The seconds of a fall from rest from the start height to the landing height; 0 when the
    // start is not above the landing point.
    float FallTime() const;

protected:
    // Starts the fall: from rest, the scale tween over the fall time, the drop sound.
    void StartFall();
    // One frame of the fall; true once the landing point is reached.
    bool StepFall(float dt);
    // The global script function of the fight window (nil without it).
    static lua::LuaRef FindScript();
};

class DropCoin : public DropBody {
public:
    enum class CoinPhase : std::int32_t { None = 0, Drop = 1, Fly = 2 };

    static constexpr const char* kModelName = "BossDropCoin";
    static inline float clickTime = 0.3f;
    static inline float scaleTime = 0.5f;
    static inline float scaleFactor = 1.3f;
    static inline std::int32_t dropCoinTimes = 10;
    static inline float dropRange = 10.0f;
    static inline float flyTime = 1.5f;
    static inline float FlyYPostion = 20.0f;

    static void BindScript(ScriptBinder& b);

    void Init(engine::Vector3 initPos, engine::Vector3 targetPos, engine::Vector3 flyTargetPos);
    void Drop();
    void Fly();
    // The flight is over: colour back, the model back to its pool (once).
    void DestroyCoin();
    // The model pool's key of the coins.
    static std::int32_t PoolKey();
    // The coin is in the model pool (set by its push, cleared by Init).
    bool IsPooled() const { return m_pooled; }

    engine::Vector3 flyTargetPos{};
    CoinPhase mCoinPhase = CoinPhase::None;
    engine::Ref<engine::MeshRenderer> mMeshRenderer;
    engine::Color mColor{1.0f, 1.0f, 1.0f, 1.0f};
    lua::LuaRef mluaStartDropCoinFly;

protected:
    void Start() override;
    void Update() override;

private:
    void TakeRenderer();
    bool m_pooled = false;
};

class DropItemBox : public DropBody {
public:
    enum class ItemBoxPhase : std::int32_t { None = 0, Drop = 1, WaitDisappear = 2, Disappear = 3 };

    static constexpr const char* kModelName = "BossDropItemBox";
    static inline float clickTime = 0.3f;
    static inline float scaleTime = 0.5f;
    static inline float scaleFactor = 1.3f;
    static inline std::int32_t dropItemBoxTimes = 10;
    static inline float dropRange = 10.0f;
    static inline float waitDisappearTime = 2.0f;

    static void BindScript(ScriptBinder& b);

    void Init(std::int32_t curDropIndex, engine::Vector3 initPos, engine::Vector3 targetPos,
              const std::string& args);
    void Drop();
    // The disappearing: bounce, swell, then pooled, its slot freed and the script told.
    void DestroyItemBox();
    static std::int32_t PoolKey();

    ItemBoxPhase mItemBoxPhase = ItemBoxPhase::None;
    engine::SequencePtr mSequence;
    lua::LuaRef mluaDisappearItemBox;
    std::string mArgs;
    std::int32_t curDropIndex = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void OnDisappeared();
};

// Bobs its object: at its start position in the middle of every period, range x duration / 2
// below it at the period's ends.
class UpDown : public AbsComMono {
public:
    static void BindScript(ScriptBinder& b);

    engine::Vector3 originPos{};
    float range = 10.0f;
    float duration = 2.0f;

protected:
    void Start() override;
    void Update() override;
};

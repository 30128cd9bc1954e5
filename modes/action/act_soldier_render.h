#pragma once
// One model of an action formation (the hero or a soldier): a pooled plain object that loads its
// model through the model pool, keeps it at its place in the formation through a smoothing
// follower, turns it smoothly, plays its animations on the GPU instancing component or on the
// animator, and applies stealth by alpha through one shared property block. Idle renders wait in
// queues by model key (variant name + layer key) with their model objects, so a formation that
// regrows, or a new entity of the same unit, takes a model without loading it again.
//
// A render hidden before its model has arrived keeps that model hidden and detached when it
// comes; a render released to the class pool never takes a model that arrives afterwards.
// Main thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assets/pooled_class_object.h"
#include "battle/presentation/follow_hero_position.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_move_module.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ActEntity;
class AnimationSpeedState;
namespace AnimationInstancing {
class AnimationInstancing;
}
namespace engine {
class Animator;
class GameObject;
class MaterialPropertyBlock;
class Transform;
}  // namespace engine

class ActSoldierRender : public Pool::PooledClassObject, public ICsUpdate {
public:
    // The room a key's queue is planned for (a deque grows in blocks as needed).
    static constexpr std::size_t kQueueCapacity = 256;
    static constexpr const char* kAlphaScale = "_AlphaScale";

    ActSoldierRender();
    ~ActSoldierRender() override;

    // The effect points of a hero model: 0 "Bottom", 1 "Middle", 2 "Top".
    static const std::map<std::int32_t, std::string>& EffPoints();
    // The one block every render writes stealth through (made on first use).
    static engine::MaterialPropertyBlock& m_materialPropertyBlock();

    // ---- the idle queues ----
    // The oldest idle render of the key (variant name + layer key) with its model, else a new one
    // from the class pool keyed so.
    static ActSoldierRender* GetSoldier(const std::string& modelName, const std::string& layer_key);
    // Back into the queue of its key (when that queue exists), keeping its model.
    static void ReleaseSoldier(ActSoldierRender* render);
    // Every idle render (and every one still in its death delay) back to the class pool, which
    // destroys its model; no queues after (the scene, when it goes).
    static void OnAllRelease();
    // Idle renders of a key (0 for a key never seen).
    static std::size_t QueuedCount(const std::string& key);
    // The asset name of a model at a level: the four generic soldier models take the level.
    static std::string LeveledName(const std::string& modelName, std::int32_t level);
    static bool IsGenericSoldier(const std::string& modelName);

    // ---- pooled life ----
    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    void Update(float dt) override;

    // ---- loading ----
    void SetModel(const std::string& modelName_, std::int32_t heroId, bool isHero, bool isEnemy,
                  std::int32_t level, float soldierSize, std::function<void(ActSoldierRender*)> loadCallback);
    void CreateModel();
    void Show();
    void OnCreateModleCallback(engine::GameObject* _go);
    void SetParent(engine::Transform* parent, engine::Transform* follow);
    void Hide(bool isDead);

    // ---- following and facing ----
    // The follow node's world position and local angles, read once for every model that follows it.
    struct FollowPose {
        engine::Vector3 position;
        engine::Vector3 localEuler;
    };
    static FollowPose PoseOf(const engine::Transform& followNode);

    void OnRefreshPosition(bool isforce);
    void OnRefreshPosition(bool isforce, const FollowPose& pose);
    engine::Vector3 followPos() const;
    void OnRefreshDirection(const ActSmoothParam& directParam);
    void OnRefreshDirection(const ActSmoothParam& directParam, const FollowPose& pose);
    void SetDirection(engine::Vector3 skillDirect);
    void SetLockEnemy(ActEntity* entity, ActEntity* lockEnemy, float speed);
    void SetSpeed(float speed);
    // A model used as a static display: no follower or turner, a 3D button, the given place.
    void SetModelPosAndDir(engine::Vector3 position, engine::Vector3 dir);

    // ---- animation, stealth, scale ----
    void PlayAnimation(const std::string& aniName, float speed);
    void SetAnimSpeed(const std::string& aniName, float speed);
    bool IsPlaying() const;
    void ShowModelScale(float scale);
    void InStealth(float stealth);
    void SetActive(bool isActive);
    engine::Transform* GetEffectContainer(std::int32_t effPointId) const;
    // False for the units 404 and 405, whose models are loaded but kept hidden.
    bool IsRenderModel() const;

    // ---- materials of enemy soldier models ----
    void changeMode();
    static void OnChangeTexture(engine::Transform* transform, std::int32_t type, const std::string& model,
                                std::int32_t degree);

    const std::string& model_key() const { return m_modelKey; }
    const std::string& layer_key() const { return m_layerKey; }
    bool IsCharging() const;
    bool IsDying() const { return m_wantUpdate; }

    engine::Ref<AnimationInstancing::AnimationInstancing> instancing;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> yingyin;
    std::string modelName;
    std::int32_t heroId = 0;
    bool isEnemy = false;
    std::string mode;
    std::string aniName_ = "stay";
    std::string lastAnim;  // empty: none
    std::int32_t level = 3;
    float soldierSize = 1.0f;
    engine::Vector3 formationOffsetPos;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 Position;
    engine::Ref<FollowHeroPosition> followPosition;
    engine::Ref<SmoothDirection> smoothDirection;
    float followSpeed = 0.0f;
    engine::Ref<engine::Transform> follow;
    float delayRelease = 0.0f;
    float delayMaxRelease = 3.0f;
    float stealth = 1.0f;
    std::function<void(ActSoldierRender*)> loadCallback;
    ActSmoothParam directParam;
    std::unique_ptr<std::map<std::int32_t, engine::Ref<engine::Transform>>> effDic;
    float lastSpeed = 0.0f;
    engine::Ref<AnimationSpeedState> speedState;
    bool isHero = false;
    Pool::PoolRef<ActEntity> lockEnemy;  // not owned; cleared by UnlockEmemy before the enemy goes
    Pool::PoolRef<ActEntity> myEntity;

private:
    // What the follower charges: the locked enemy's position in the entity container.
    class LockTarget : public IFollowLockTarget {
    public:
        engine::Vector3 Position() override;
        Pool::PoolRef<ActEntity> enemy;
    };

    // The free renders by model key, walked in key order.
    static std::map<std::string, std::deque<ActSoldierRender*>>& SoldierObjPool();
    void RegisterDelay();
    void UnregisterDelay();
    void DropModel(bool keepEffects);
    void Detach();

    std::string m_layerKey;
    std::string m_modelKey;
    LockTarget m_lockTarget;
    bool m_loading = false;  // a model request is on its way
    bool m_hidden = false;   // hidden since its last SetModel
    bool m_registered = false;
    bool m_wantUpdate = false;
    engine::LifeToken m_life;  // outlived by late model arrivals
};

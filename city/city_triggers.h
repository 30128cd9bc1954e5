#pragma once
// The city's overlap rule and detail levels. CityTriger sits on a trigger object of a city model:
// while the camera is at zoom Internal, a trigger that overlaps an active trigger of a smaller
// priority value hides the object it stands for. TriggerCtrl, on a city model asset, finds the
// model's triggers, initialises them with its entity's priority and shows them all where nothing
// is to be hidden. ModelLOD picks one detail-level object of a model and lets the model's trigger
// decide whether it shows; ModelLODCtrl's behaviour is set through the city's link.

#include <cstdint>
#include <map>
#include <vector>

#include "assets/worldmap/i_game_asset_component.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_events.h"
#include "worldmap/elements/base/i_game_asset.h"

class IGameAsset;
class IGameEntity;
class ScriptBinder;
namespace engine {
class GameObject;
}

class CityTriger : public engine::MonoBehaviour, public engine::PhysicsReceiver {
public:
    static constexpr std::int32_t kNoPriority = 2147483647;

    // Disabled until Init: no per-frame work before.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void Init(std::int32_t priority, bool defaultShow);
    virtual void Recycle();
    void CheckBuildShow();

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    bool CanShow() const { return canShow; }
    // Shows or hides showObject; a trigger without one keeps its state.
    void SetCanShow(bool value);
    bool CanCheck() const { return canCheck; }
    std::int32_t Priority() const { return priority; }
    std::size_t OverlapCount() const { return dicColliders.size(); }

    engine::Ref<engine::GameObject> showObject;

    static void BindScript(ScriptBinder& b);

private:
    void AddCollider(engine::Collider* other);
    void RemoveCollider(engine::Collider* other);

    std::map<std::int32_t, engine::Ref<engine::GameObject>> dicColliders;
    std::int32_t priority = kNoPriority;
    bool isActive = false;
    bool canShow = true;
    bool canCheck = false;
};

class TriggerCtrl : public IGameAssetComponentEntity,
                    public IGameAssetComponentOnInit,
                    public IGameAssetComponentAwake,
                    public IGameAssetComponentEnable,
                    public IGameAssetComponentRecycle {
public:
    ~TriggerCtrl() override;

    IGameAsset* Entity() const override { return m_Entity; }
    void SetEntity(IGameAsset* entity) override { m_Entity = entity; }
    // "TriggerObj/FollowObj" when the model has "TriggerObj".
    void OnInit() override;
    void Awake() override {}
    void OnEnable() override;
    void Recycle() override;

    void InitCityTriggers(IGameEntity* gameEntity, std::int32_t priority, bool defaultShow);
    // InternalExtra shows every trigger; Internal only a wall's.
    void ZoomChange(std::int32_t type);
    // The camera entered or left InternalExtra: every trigger shows.
    void ChangeStateProcessTrigger(bool isShow);
    void clearCityTriggers();

    // The stored object while it exists, else the model's own object.
    engine::GameObject* FollowObj() const;
    IGameEntity* GameEntity() const { return m_gameEntity; }
    const std::vector<engine::Ref<CityTriger>>& cityTriggers() const { return m_cityTriggers; }

    static void BindScript(ScriptBinder& b);

private:
    IGameAsset* m_Entity = nullptr;
    std::vector<engine::Ref<CityTriger>> m_cityTriggers;
    IGameEntity* m_gameEntity = nullptr;
    engine::Ref<engine::GameObject> _FollowObj;
    bool m_listening = false;
};

class ModelLOD : public engine::MonoBehaviour {
public:
    // The object of level lv shows (when the trigger allows), every other is inactive; a level
    // past the list shows the first. An empty list shows nothing.
    void SetLOD(std::int32_t lv);
    void TrySetTrigger();
    // The CityTriger on "TriggerObj/TriggerObj" below this object, looked up once.
    CityTriger* CurCityTriger();

    std::vector<engine::Ref<engine::GameObject>> m_listLOD;
    engine::GameObject* showObj() const { return m_showObj.Get(); }

    static void BindScript(ScriptBinder& b);

private:
    engine::Ref<engine::GameObject> m_showObj;
    bool canShow = true;
    bool isInit = false;
    engine::Ref<CityTriger> m_CurCityTriger;
};

// The detail-level controller's behaviour: the first active ModelLOD of the model, or the error
// "Not found ModelLOD Component, Prefab Name = " with the model's name.
namespace CityModelLOD {
void SetLOD(IGameAsset* entity, std::int32_t lv);
}

#pragma once
// The render side of a map unit: it presents one unit control, turns the control's changes into
// what the player sees and glides its scene object between logic frames through its position and
// direction modules. The army, soldier, monster, boss, projectile and legion renders derive from
// it. Render modules (smoothing, formations, heads) hang on a render and are stepped with it
// while they have something to do. Renders are pooled: one object serves many units over its
// life.

#include <cstdint>
#include <string>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/unit_module.h"
#include "worldmap/battle/unit_render_contract.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UnitRender;
class UnitRenderMgr;
class PositionRenderModule;
class DirectionRenderModule;

class UnitRenderModule : public UnitBaseModule {
public:
    void OnInit(UnitModule& unit) override;
    void Dispose() override;
    void Release() override;
    // The module's per-frame step with the frame time.
    virtual void FrameUpdate(float dt);
    UnitRenderModule* AsRenderModule() override { return this; }

    UnitRender* mUnit = nullptr;
};

class UnitRender : public UnitModule, public IUnitRender {
public:
    UnitControl* Control() const override { return _Control; }
    void SetControl(UnitControl* control) override { _Control = control; }

    // Binds the render to the control and shows it at the control's place.
    virtual void SetRender(UnitControl& control);
    virtual void Show();
    virtual void ShowAfter();
    // Called when the render is handed over to another registry.
    virtual void ResetRender();
    virtual void Hide();
    virtual void FrameUpdate(float dt);
    virtual void LateUpdate(float dt);

    void ChangedPosition(engine::Vector3 Position, bool isSmooth) override;
    void ChangedAngle(float angle, bool isSmooth) override;
    void OnChangedSpeed(float Speed) override;
    void OnChangedHealth(std::int64_t loss, AttackType attackType) override;
    void OnPlaySkill(std::int32_t skillId, std::int32_t targetId) override;
    void PlayAnimation(const std::string& aniName, bool isBreak) override;
    void OnEnterStateCallback(eUnitState state) override;
    void OnLeaveStateCallback(eUnitState state, bool isBreak) override;
    virtual void SetStatus(std::int32_t status);
    void OnChangedPower(std::int32_t Power) override;
    void OnChangedBuff(const ArmyBuffInfo& buffInfo) override;
    void ChangedPathPosition(engine::Vector3 Position) override;
    void OnClearBattle() override;
    void OnChangedMorale(std::int32_t Morale) override;

    virtual float ZoomSize() const { return 1.0f; }
    // Monster models keep their own orientation: the first placing turns nothing.
    virtual bool KeepsModelOrientation() const { return false; }
    virtual engine::Transform* Trans() const;
    engine::Transform* Parent() const { return parent.Get(); }
    virtual void SetParent(engine::Transform* parent_);
    // Outputs of the smoothing modules.
    virtual void OnRenderPosition(engine::Vector3 pos);
    virtual void OnRenderDirection(engine::Vector3 dir);

    PositionRenderModule* PosModule();
    DirectionRenderModule* DirModule();
    // The position module when one was made, without making it.
    const PositionRenderModule* PosModuleIfMade() const { return _PosModule; }
    template <class T>
    void RemoveModule() {
        RW_PATCH_TEMPLATE(UnitRender, RemoveModule, (T));
        UnitModule::RemoveModule<T>();
        if constexpr (std::is_same_v<T, PositionRenderModule>) _PosModule = nullptr;
        if constexpr (std::is_same_v<T, DirectionRenderModule>) _DirModule = nullptr;
    }

    void OnRelease() override;
    void Dispose() override;

    float deltaTime = 0.0f;
    // The render's own scene object, where the subclass has one (owned by the scene).
    engine::Ref<engine::GameObject> Obj;
    bool IsShowHead = true;

protected:
    UnitControl* _Control = nullptr;
    engine::Ref<engine::Transform> parent;

private:
    PositionRenderModule* _PosModule = nullptr;
    DirectionRenderModule* _DirModule = nullptr;
};

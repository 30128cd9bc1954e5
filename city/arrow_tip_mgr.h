#pragma once
// The one bobbing arrow that points the player at a UI control, an own-city building, a map
// element by hash id or the element at a grid cell. An arrow over a map element follows the
// element's screen position after every frame's updates; the arrow goes on a new request, on a
// tap on what it points at, when its bobbing ends (10 half-second legs) and when the element it
// points at is freed. The first live manager is Instance. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class ScriptBinder;
namespace engine {
class Camera;
class PositionConstraint;
class RectTransform;
class Transform;
}  // namespace engine
namespace WorldMapSystem {
class SceneEntityBase;
}

class ArrowTipMgr : public engine::MonoBehaviour {
public:
    static constexpr const char* kImgName = "Img";
    static constexpr float kBobRise = 120.0f;
    static constexpr float kBobLeg = 0.5f;
    static constexpr int kBobLegs = 10;
    static constexpr float kControlImgY = 40.0f;

    ArrowTipMgr() = default;
    ArrowTipMgr(const ArrowTipMgr& other)
        : engine::MonoBehaviour(other), prefab(other.prefab), positionConstraint(other.positionConstraint) {}

    static void BindScript(ScriptBinder& b);
    static ArrowTipMgr* Instance() { return s_instance.Get(); }

    // The set-up: the first manager becomes Instance and hears building clicks of kind None.
    void Awake() override;
    // The follow of an arrow over a map element.
    void LateUpdate() override;

    void Add(engine::Transform* target, std::int32_t offx, std::int32_t offy);
    void AddInternalCity(std::int32_t index, std::int32_t offx, std::int32_t offy);
    void AddBuildByHashId(std::int32_t hashId, std::int32_t offx, std::int32_t offy);
    void AddOutCity(std::int32_t x, std::int32_t y, std::int32_t offx, std::int32_t offy);
    // Removes the arrow: the bob killed without completing, the pointed element forgotten.
    void Reset();
    // The world point through mainCamera onto the screen, then as a local point of the rectangle
    // through uiCamera; false when it is not over the rectangle's plane.
    static bool WorldPointToLocalPoint(engine::Vector3 worldPoint, engine::RectTransform* transform,
                                       engine::Camera* mainCamera, engine::Camera* uiCamera,
                                       engine::Vector2& localPoint);
    void AddBuild(WorldMapSystem::SceneEntityBase* entity, std::int32_t offx, std::int32_t offy);
    void OnBuildClick(WorldMapSystem::SceneEntityBase* entity);

    // The serial of the latest Add: a control's click handler resets only the arrow of its own.
    std::uint32_t Serial() const { return m_serial; }

    // ---- fields, in declaration order
    engine::Ref<engine::GameObject> prefab;  // the arrow template; its child "Img" bobs
    engine::Ref<engine::PositionConstraint> positionConstraint;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> arrowImg;
    engine::Ref<engine::Transform> target;
    std::unordered_map<WorldMapSystem::SceneEntityBase*, std::int32_t> buildDic;

private:
    // The arrow made from the template when missing; false without a template.
    bool MakeArrow();
    void Bob(std::int32_t offy);

    std::uint32_t m_serial = 0;
    // Whether each element of buildDic still lives: a freed one ends the arrow unread.
    std::unordered_map<WorldMapSystem::SceneEntityBase*, std::weak_ptr<WorldMapSystem::SceneEntityBase*>>
        m_alive;
    static inline engine::Ref<ArrowTipMgr> s_instance;
};

#pragma once
// The numbered positions of the wall-build scene (each a box collider over its place) and their
// controller, which collects the active ones below its child "Pos" when it starts and finds them
// by point or by number.

#include <cstdint>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ScriptBinder;
class WallBuild;
namespace engine {
class BoxCollider;
}

class WallBuildPos : public engine::MonoBehaviour {
public:
    WallBuildPos() = default;
    WallBuildPos(const WallBuildPos& other) : engine::MonoBehaviour(other), posId(other.posId) {}

    static void BindScript(ScriptBinder& b);

    // None frees the position. Otherwise the building moves onto it and becomes its record; an
    // occupant already recorded is replaced and left where it stands.
    void SetUse(WallBuild* obj);
    // The occupant, or null.
    WallBuild* GetUsedObj() const;

    std::int32_t posId = 0;  // set in the scene
    bool hasUsed = false;
    engine::Ref<WallBuild> onObject;
};

class WallBuildPosController : public engine::MonoBehaviour {
public:
    WallBuildPosController() = default;
    WallBuildPosController(const WallBuildPosController& other) : engine::MonoBehaviour(other) {}

    static void BindScript(ScriptBinder& b);
    static WallBuildPosController* Instance() { return s_instance.Get(); }

    void Start() override;
    // The positions of the active objects below "Pos", by ascending posId.
    void InitAllPos();
    // The first position whose box's world bounds hold the point, or null.
    WallBuildPos* FindPos(engine::Vector3 point) const;
    // The first position numbered pos, or null.
    WallBuildPos* FindV3ByPos(std::int32_t pos) const;

    std::vector<engine::Ref<WallBuildPos>> posList;

private:
    // The box of each position in posList, looked up when the list is made.
    std::vector<engine::Ref<engine::BoxCollider>> m_boxes;
    static inline engine::Ref<WallBuildPosController> s_instance;
};

#pragma once
// What a mini-game unit reaches of its level: the scene's model container, state, hurt service,
// shakes and touch-plane contact filter, and the unit registry's look-up, removal, camp swap and
// death residues. The scene installs its implementation for the level it runs; until then the
// base answers as if no level were running (no container, no units, nothing shaken). Main thread.

#include <cstdint>
#include <memory>

#include "minigames/cutvx_enums.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Erase {
class ClipBase;
}

namespace CutVx {

class CutVx_Player;
class CutVxCameraController;
class DObstacleBase;
class HurtManager;

class CutVxLevelLinks {
public:
    virtual ~CutVxLevelLinks() = default;

    // --- the scene
    virtual engine::Transform* ModelContainer() { return nullptr; }
    virtual CutVxGameState GameState() { return CutVxGameState::None; }
    virtual HurtManager* Hurt() { return nullptr; }
    virtual CutVxCameraController* CameraController() { return nullptr; }
    virtual void SetGameShake(std::int32_t /*strength*/) {}
    virtual void SetLastShake(std::int32_t /*strength*/, float /*time*/) {}
    // Contacts of this collider with the touch plane are ignored.
    virtual void IgnoreCollision(engine::Collider* /*collider*/) {}
    // The current environment shows grass along the cut edges, in this colour, under this parent.
    virtual bool IsShowGrass() { return false; }
    virtual engine::Color GrassColor() { return engine::Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    virtual engine::Transform* GrassEdgeContainer() { return nullptr; }
    // The level's clip shape of that id, or null.
    virtual const Erase::ClipBase* GetAreaClip(std::int32_t /*areaId*/) { return nullptr; }

    // --- the unit registry
    // The live fighter of that index, or null (released, dead, or never registered).
    virtual CutVx_Player* FindPlayer(std::int32_t /*index*/) { return nullptr; }
    virtual void AddDeathResidue(CutVx_Player* /*player*/) {}
    // Unregisters the unit and gives it back to its pool.
    virtual void RemovePlayer(std::int32_t /*index*/) {}
    // The neutral fighter joins the own side of `own`.
    virtual void SwapPlayerDomain(CutVx_Player* /*neutral*/, CutVx_Player* /*own*/) {}
    // Releases the gem of that index and forgets it.
    virtual void RemoveGem(std::int32_t /*index*/) {}
    // A new own soldier of that record at the position, marked with the gate's clone id.
    virtual void ClonePlayer(const std::shared_ptr<DObstacleBase>& /*record*/, engine::Vector3 /*pos*/,
                             std::int32_t /*cloneId*/) {}
    // Releases the building obstacle (gate, trap, wall) of that index and forgets it.
    virtual void RemoveOther(std::int32_t /*index*/) {}

    static CutVxLevelLinks& Get();
    // Null puts the base back.
    static void Install(std::unique_ptr<CutVxLevelLinks> links);
};

}  // namespace CutVx

#pragma once
// What the formation's touch files share: the scene rays from the main camera through the
// pointer, the script messages with their typed arguments, and the small steps of a release.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/physics.h"
#include "script/lua/lua_env.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"

class FightTeam;
class Slot;
class SlotModel;

namespace formation_touch {

inline constexpr float kRayLength = 100.0f;

// The layer's mask; 0 for a layer the game did not name.
int MaskOf(int layer);
// The ray from the main camera through the pointer; none without a main camera.
std::optional<engine::Ray> PointerRay();
// The closest hit on the layer within kRayLength.
std::optional<engine::RaycastHit> Cast(int layer);
std::vector<engine::RaycastHit> CastAll(int layer);

// The message with its arguments (int32 or bool, in order); nothing without a live environment.
template <class... A>
void Send(std::string_view name, A... args) {
    ScriptMessages::Fire(ZluaMgr::Instance(), name, args...);
}

// The Slot on the drag's start node, or null.
Slot* StartSlot(FightTeam& team);
// The SlotModel of the dragged model root, or null.
SlotModel* DragModel(FightTeam& team);

}  // namespace formation_touch

#pragma once
// What the map entry shows, and its gestures. `MapEntryCamera` sits on the entry scene's map camera
// as its hub, the way the camera rig is in the game: each frame it runs the map's update registry
// (the late and physics-step runs too) and, each physics step, the show queue; and it glides the
// camera by an offset over a number of frames (the scripts' gestures call
// `CS.gameclient.MapEntryCamera.Glide(dx, dy, dz, frames)`, which finds it on "WorldMapLaunch").
// `MapEntryShownLine` counts what streaming shows now:
//   [map] shown: <n> tiles, <n> cull cells, <n> buildings, <n> roads, <n> things; blocks entered <list>, left
//   <list>
// tiles and cull cells from the streaming cells, the elements (registered or streamed, each once)
// by kind: roads (RoadPath, OldRoadPath), things (DefualtThings, Rivers, Freld, Water, ScaleThings)
// and buildings (the other kinds but the fog's); the blocks the demo map manager heard entered
// (10002) and left (10005) since the last line.

#include <cstdint>
#include <string>

#include "platform/core/mono_behaviour.h"
#include "platform/math/vector3.h"

namespace gameclient {

// Not a scene component: the demo run adds it itself.
class MapEntryCamera : public engine::MonoBehaviour {
public:
    static constexpr const char* kHostName = "WorldMapLaunch";

    // Bound for the scripts: the glide of the camera on kHostName; nothing when there is none.
    static void Glide(float dx, float dy, float dz, std::int32_t frames);
    static void InstallBindings();

    void BeginGlide(engine::Vector3 by, std::int32_t frames);
    bool Moving() const { return m_left > 0; }
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Vector3 m_step{};
    std::int32_t m_left = 0;
};

std::string MapEntryShownLine();

}  // namespace gameclient

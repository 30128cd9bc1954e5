#pragma once
// A grid of navigation obstacles laid over the walkable area of a battle scene: Length along x and
// Width along z filled with as many obstacles of one Diameter as fit, spread evenly from the first
// at (X, Y, Z), all under one holder object that ends on this component's object (turned with it).
// The values are set in the scene; no code calls it.

#include <cstdint>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class NavMeshObstacle;
}  // namespace engine

class NavMeshObstacleHelper : public engine::MonoBehaviour {
public:
    static constexpr const char* kHolderName = "NavMeshObstacleArray";

    // Makes the holder and works out the counts and gaps.
    void Awake() override;
    // Places the obstacles, then moves the holder under this object.
    void Start() override;

    // An obstacle count of extent / Diameter, cut toward zero; a quotient outside the int32 range
    // (Diameter 0 among them) gives the lowest int32, so nothing is placed.
    static std::int32_t Count(float extent, float diameter);
    // The gap between neighbours that spreads count obstacles over extent (0 below two).
    static float Step(float extent, float diameter, std::int32_t count);

    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float Length = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float Diameter = 0.0f;

    std::int32_t lengthCount = 0;
    std::int32_t widthCount = 0;
    float lengthStep = 0.0f;
    float widthStep = 0.0f;
    engine::Ref<engine::GameObject> obstacleArray;
    engine::Ref<engine::NavMeshObstacle> obstacle;
};

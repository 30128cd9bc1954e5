/*
 * Builds the obstacle grid in two stages: Awake creates the holder and derives counts and gaps
 * from the sizes, and Start reads those results to place one object per grid cell. The sizes must
 * be set before Awake, since later changes to them do not refresh the counts or gaps.
 */
#include "battle/targeting/nav_mesh_obstacle_helper.h"

#include <cmath>
#include <limits>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh_obstacle.h"

std::int32_t NavMeshObstacleHelper::Count(float extent, float diameter) {
    RW_PATCH_STATIC(NavMeshObstacleHelper, Count, extent, diameter);
    const float quotient = extent / diameter;
    // The engine's float-to-int conversion: out of range (or not a number) is the lowest int32.
    constexpr float kHighest = 2147483648.0f;
    // Written as a negated range test so that NaN, which fails both comparisons, also lands here;
    // casting such a value to int32 would be undefined.
    if (!(quotient > -kHighest && quotient < kHighest)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(quotient);
}

float NavMeshObstacleHelper::Step(float extent, float diameter, std::int32_t count) {
    RW_PATCH_STATIC(NavMeshObstacleHelper, Step, extent, diameter, count);
    if (count < 2) return 0.0f;
    // With extent 10, diameter 3 and count 3, the leftover 1 is split over 2 gaps of 0.5. The
    // early return above keeps a count of 1 from dividing by zero.
    return (extent - diameter * static_cast<float>(count)) / static_cast<float>(count - 1);
}

void NavMeshObstacleHelper::Awake() {
    RW_PATCH(NavMeshObstacleHelper, Awake);
    obstacleArray = engine::GameObject::Create(kHolderName);
    widthCount = Count(Width, Diameter);
    lengthCount = Count(Length, Diameter);
    lengthStep = Step(Length, Diameter, lengthCount);
    widthStep = Step(Width, Diameter, widthCount);
}

void NavMeshObstacleHelper::Start() {
    RW_PATCH(NavMeshObstacleHelper, Start);
    engine::GameObject* holder = obstacleArray.Get();
    if (!holder) return;
    for (std::int32_t i = 0; i < lengthCount; ++i) {
        for (std::int32_t j = 0; j < widthCount; ++j) {
            engine::GameObject* go = engine::GameObject::Create("NavMeshObstacle");
            go->GetTransform()->SetPosition(
                engine::Vector3{X + static_cast<float>(i) * (Diameter + lengthStep), Y,
                                Z + static_cast<float>(j) * (Diameter + widthStep)});
            go->GetTransform()->SetParent(holder->GetTransform());
            auto* made = go->AddComponent<engine::NavMeshObstacle>();
            made->SetRadius(Diameter / 2.0f);
            made->SetHeight(Height);
            obstacle = made;
        }
    }
    engine::Transform* own = GetTransform();
    engine::Transform* holderTransform = holder->GetTransform();
    // The obstacles are already children of the holder, so this turn and move carry the whole grid
    // along.
    holderTransform->SetParent(own);
    holderTransform->SetLocalRotation(engine::Quaternion::Identity());
    holderTransform->SetPosition(own->Position());
}

#pragma once
// The pose instances and holders take under their parent: local position and rotation zero,
// local scale one.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

void ResetLocalPose(engine::Transform* transform);
// A new empty object under parent with the reset pose.
engine::GameObject* CreateHolder(engine::Transform* parent, std::string name = "New Game Object");

/*
 * Puts transforms into a neutral local pose and makes empty holder objects that have it.
 */
#include "assets/local_pose.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

void ResetLocalPose(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalRotation(engine::Quaternion::Identity());
    transform->SetLocalScale(engine::Vector3::One());
}

engine::GameObject* CreateHolder(engine::Transform* parent, std::string name) {
    engine::GameObject* holder = engine::GameObject::Create(std::move(name));
    holder->GetTransform()->SetParent(parent, false);
    // Reset after parenting, so the final pose does not depend on what SetParent did to the local
    // values.
    ResetLocalPose(holder->GetTransform());
    return holder;
}

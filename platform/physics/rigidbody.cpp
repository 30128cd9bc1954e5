#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::Position() const {
    return GetTransform()->Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform()->Rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
}

}  // namespace engine

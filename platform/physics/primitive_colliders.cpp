#include "platform/physics/primitive_colliders.h"

#include "platform/base/no_destructor.h"
#include "platform/core/player.h"
#include "platform/core/state_changes.h"
#include "platform/physics/trigger_pass.h"

namespace engine {
namespace {

std::vector<ShapeCollider*>& Registry() {
    // Never destroyed: a player torn down at exit still takes its components off it.
    static NoDestructor<std::vector<ShapeCollider*>> all;
    return all.get();
}

}  // namespace

ShapeCollider::ShapeCollider(Shape shape) : m_shape(shape) {
    Enlist();
}

ShapeCollider::ShapeCollider(const ShapeCollider& other) : Collider(other), m_shape(other.m_shape) {
    Enlist();
}

void ShapeCollider::Enlist() {
    m_index = Registry().size();
    Registry().push_back(this);
    NoteComponentStateChange();
    // The running player's physics step tests the shapes for trigger contacts from now on.
    if (Player* player = Player::Current()) player->GetService<TriggerPass>();
}

ShapeCollider::~ShapeCollider() {
    std::vector<ShapeCollider*>& all = Registry();
    all[m_index] = all.back();
    all[m_index]->m_index = m_index;
    all.pop_back();
    NoteComponentStateChange();
}

const std::vector<ShapeCollider*>& ShapeCollider::All() {
    return Registry();
}

}  // namespace engine

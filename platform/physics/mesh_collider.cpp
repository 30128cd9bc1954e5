/*
 * Keeps the list of live mesh colliders, in which each one stores its own slot so that it can
 * leave without a search.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/base/no_destructor.h"

namespace engine {

namespace {

std::vector<MeshCollider*>& MeshColliderRegistry() {
    // Never destroyed: a player torn down at exit still takes its components off it.
    static NoDestructor<std::vector<MeshCollider*>> all;
    return all.get();
}

}  // namespace

MeshCollider::MeshCollider() {
    Enlist();
}

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), m_convex(other.m_convex), m_sharedMesh(other.m_sharedMesh) {
    Enlist();
}

void MeshCollider::Enlist() {
    // Read before the push, when the size equals the slot about to be filled.
    m_index = MeshColliderRegistry().size();
    MeshColliderRegistry().push_back(this);
}

MeshCollider::~MeshCollider() {
    std::vector<MeshCollider*>& all = MeshColliderRegistry();
    // The last entry fills the gap: of three, removing slot 0 moves slot 2 there.
    all[m_index] = all.back();
    all[m_index]->m_index = m_index;
    all.pop_back();
}

const std::vector<MeshCollider*>& MeshCollider::All() {
    return MeshColliderRegistry();
}

}  // namespace engine

#include "platform/physics/mesh_collider.h"

namespace engine {

namespace {

std::vector<MeshCollider*>& MeshColliderRegistry() {
    static std::vector<MeshCollider*> all;
    return all;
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
    m_index = MeshColliderRegistry().size();
    MeshColliderRegistry().push_back(this);
}

MeshCollider::~MeshCollider() {
    std::vector<MeshCollider*>& all = MeshColliderRegistry();
    all[m_index] = all.back();
    all[m_index]->m_index = m_index;
    all.pop_back();
}

const std::vector<MeshCollider*>& MeshCollider::All() {
    return MeshColliderRegistry();
}

}  // namespace engine

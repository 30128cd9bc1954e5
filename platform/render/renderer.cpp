/*
 * Keeps a renderer's material slots with a flag beside each that says whether the slot is the
 * renderer's own, and computes bounds from the mesh on request. The getters of own materials copy
 * a shared slot through OwnSlot, while the setters replace slots and reset the flags. World bounds
 * start from the virtual LocalBounds, which the mesh renderers override. The two slot vectors must
 * keep the same length.
 */
#include "platform/render/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/visibility_events.h"
#include "platform/render/mesh_filter.h"

namespace engine {
namespace {

Bounds VertexBounds(const Mesh* mesh) {
    // Without a mesh or vertices the result is a default box, which GetBounds then places at the
    // object's position.
    if (!mesh || mesh->Vertices().empty()) return {};
    const auto& vertices = mesh->Vertices();
    // Both corners start at the first vertex, not at zero, so a mesh away from the origin does not
    // get a box that reaches back to it.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

Renderer::~Renderer() = default;

Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_materials(other.m_materials),
      m_ownMaterial(other.m_materials.size(), false),
      m_propertyBlock(other.m_propertyBlock),
      m_sortingLayerName(other.m_sortingLayerName),
      m_sortingOrder(other.m_sortingOrder),
      m_shadowCasting(other.m_shadowCasting),
      m_lightProbes(other.m_lightProbes),
      m_reflectionProbes(other.m_reflectionProbes),
      m_motionVectors(other.m_motionVectors),
      m_receiveShadows(other.m_receiveShadows),
      m_dynamicOcclusion(other.m_dynamicOcclusion),
      m_enabled(other.m_enabled),
      m_seenByCamera(other.m_seenByCamera) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownMaterial.push_back(false);
        return;
    }
    m_materials.front() = std::move(material);
    m_ownMaterial.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownMaterial.assign(m_materials.size(), false);
}

void Renderer::OwnSlot(std::size_t index) {
    // An owned slot is left alone so that repeated calls return the same copy, and an empty slot
    // has nothing to copy.
    if (m_ownMaterial[index] || !m_materials[index]) return;
    auto copy = std::make_shared<Material>(*m_materials[index]);
    copy->SetName(m_materials[index]->Name() + " (Instance)");
    m_materials[index] = std::move(copy);
    m_ownMaterial[index] = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (m_materials.empty()) return nullptr;
    OwnSlot(0);
    return m_materials.front();
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < m_materials.size(); ++i)
        OwnSlot(i);
    return m_materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Set after SetSharedMaterial, which makes the first slot when there is none and clears its
    // flag.
    m_ownMaterial.front() = true;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownMaterial.assign(m_materials.size(), true);
}

Bounds Renderer::GetBounds() const {
    const Bounds local = LocalBounds();
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    // Starts as a point at the first transformed corner; a default box would pull the origin into
    // the result.
    Bounds world{toWorld.MultiplyPoint3x4(lo), {}};
    for (int corner = 1; corner < 8; ++corner) {
        // The bits of corner pick the side on each axis: 5 is binary 101, so high x, low y, high
        // z. All eight are needed because a rotation can make any of them the outermost.
        const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return world;
}

bool Renderer::IsVisible() const {
    return m_enabled && m_seenByCamera && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void Renderer::SetSeenByCamera(bool seen) {
    // Only a change sends an event; setting the same value again is silent.
    if (seen == m_seenByCamera) return;
    // Stored before the event goes out, so a receiver that asks IsVisible gets the new value.
    m_seenByCamera = seen;
    if (seen)
        VisibilityEvents::BecameVisible(GetGameObject());
    else
        VisibilityEvents::BecameInvisible(GetGameObject());
}

MeshRenderer::~MeshRenderer() = default;

// Walks all vertices on every call, so changes to the mesh show at once but frequent calls on a
// large mesh cost time. An object without a filter gives the empty box.
Bounds MeshRenderer::LocalBounds() const {
    const auto* filter = GetComponent<MeshFilter>();
    return VertexBounds(filter ? filter->SharedMesh().get() : nullptr);
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> bones;
    bones.reserve(m_bones.size());
    // Destroyed bones keep their place as null, so the indices still match the list given to
    // SetBones.
    for (const auto& bone : m_bones)
        bones.push_back(bone.Get());
    return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    m_bones.assign(bones.begin(), bones.end());
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    return m_hasLocalBounds ? m_localBounds : VertexBounds(m_mesh.get());
}

void SkinnedMeshRenderer::SetLocalBounds(Bounds bounds) {
    m_localBounds = bounds;
    // Nothing clears this flag, so the box set here stays in force even when another mesh is set
    // later.
    m_hasLocalBounds = true;
}

SpriteRenderer::~SpriteRenderer() = default;

}  // namespace engine

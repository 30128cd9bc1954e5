#pragma once
// Renderers as state: nothing is drawn headless, but what game code sets on a renderer (its
// materials, sorting, lighting switches) is kept for the code and tests that read it back.
//
// Materials: SharedMaterial(s) are the materials as shared with every other renderer that uses
// them. GetMaterial(s) gives the renderer materials of its own: the first access replaces each
// shared one by a copy named "<name> (Instance)", later accesses return that same copy. A slot
// may be empty (null).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"

namespace engine {

namespace rendering {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };
// Camera (0): motion vectors from the camera's movement only.
enum class MotionVectorGenerationMode { Camera = 0, Object = 1, ForceNoMotion = 2 };

}  // namespace rendering

// Not a scene component: the base of the renderers.
class Renderer : public Component {
public:
    ~Renderer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The first slot (null when there is none).
    std::shared_ptr<Material> SharedMaterial() const;
    // Replaces the first slot (makes it when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The first slot as this renderer's own material (copied from the shared one on first access).
    std::shared_ptr<Material> GetMaterial();
    // Every slot as this renderer's own.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // The material becomes the renderer's own first slot: GetMaterial returns it without a copy.
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Property values laid over its materials: a copy of `block` is kept; an empty block clears.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    // Fills `block` with the kept values (cleared first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }
    bool HasPropertyBlock() const { return !m_propertyBlock.IsEmpty(); }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }

    rendering::ShadowCastingMode ShadowCastingMode() const { return m_shadowCasting; }
    void SetShadowCastingMode(rendering::ShadowCastingMode mode) { m_shadowCasting = mode; }
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }
    rendering::LightProbeUsage LightProbeUsage() const { return m_lightProbes; }
    void SetLightProbeUsage(rendering::LightProbeUsage usage) { m_lightProbes = usage; }
    rendering::ReflectionProbeUsage ReflectionProbeUsage() const { return m_reflectionProbes; }
    void SetReflectionProbeUsage(rendering::ReflectionProbeUsage usage) { m_reflectionProbes = usage; }
    bool AllowOcclusionWhenDynamic() const { return m_dynamicOcclusion; }
    void SetAllowOcclusionWhenDynamic(bool allow) { m_dynamicOcclusion = allow; }
    rendering::MotionVectorGenerationMode MotionVectorGenerationMode() const { return m_motionVectors; }
    void SetMotionVectorGenerationMode(rendering::MotionVectorGenerationMode mode) { m_motionVectors = mode; }
    // The baked light map it reads (-1: none, as for a renderer that is not static).
    int LightmapIndex() const { return m_lightmapIndex; }
    void SetLightmapIndex(int index) { m_lightmapIndex = index; }

    // The local bounds of what it shows, carried through the object's world matrix (an
    // axis-aligned box around the eight transformed corners).
    engine::Bounds GetBounds() const;
    // In the object's own space; zero size when there is nothing to show.
    virtual engine::Bounds LocalBounds() const { return {}; }

    // Enabled, on an active object, and seen by a camera. With no camera to ask, every renderer
    // counts as seen until a camera (or a test) says otherwise.
    bool IsVisible() const;
    // A change is reported to the object's visibility receivers (platform/visibility_events.h).
    void SetSeenByCamera(bool seen);

protected:
    Renderer() = default;
    // The copy uses the same materials, as shared: its first GetMaterial copies them again.
    Renderer(const Renderer& other);

private:
    void OwnSlot(std::size_t index);

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownMaterial;  // beside m_materials: the slot holds this renderer's own copy
    MaterialPropertyBlock m_propertyBlock;
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    int m_lightmapIndex = -1;
    rendering::ShadowCastingMode m_shadowCasting = rendering::ShadowCastingMode::On;
    rendering::LightProbeUsage m_lightProbes = rendering::LightProbeUsage::BlendProbes;
    rendering::ReflectionProbeUsage m_reflectionProbes = rendering::ReflectionProbeUsage::BlendProbes;
    rendering::MotionVectorGenerationMode m_motionVectors = rendering::MotionVectorGenerationMode::Object;
    bool m_receiveShadows = true;
    bool m_dynamicOcclusion = true;
    bool m_enabled = true;
    bool m_seenByCamera = true;
};

// Shows the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;
    ~MeshRenderer() override;

    // The box around the vertices of the filter's shared mesh.
    engine::Bounds LocalBounds() const override;
};

// Shows a mesh deformed by bones; headless the bones only hold the transforms given to them.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;
    ~SkinnedMeshRenderer() override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    Transform* RootBone() const { return m_rootBone.Get(); }
    void SetRootBone(Transform* bone) { m_rootBone = bone; }
    // Destroyed bones read as null.
    std::vector<Transform*> Bones() const;
    void SetBones(const std::vector<Transform*>& bones);

    // The box set with SetLocalBounds, else the one around the shared mesh's vertices.
    engine::Bounds LocalBounds() const override;
    void SetLocalBounds(engine::Bounds bounds);
    // Skinned while off screen too (else skinning stops while no camera sees it).
    bool UpdateWhenOffscreen() const { return m_updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { m_updateWhenOffscreen = update; }

private:
    std::shared_ptr<Mesh> m_mesh;
    Ref<Transform> m_rootBone;
    std::vector<Ref<Transform>> m_bones;
    engine::Bounds m_localBounds{};
    bool m_hasLocalBounds = false;
    bool m_updateWhenOffscreen = false;
};

// A flat picture in the scene; headless only its tint and flips are kept.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;
    ~SpriteRenderer() override;

    engine::Color GetColor() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

private:
    engine::Color m_color = engine::Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine

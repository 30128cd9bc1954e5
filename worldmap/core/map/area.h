#pragma once
// One drawn ring of an alliance area: the ring's points laid out as a band of quads, one quad of
// its own four vertices per edge, coloured through the object's property block. The band is built
// for outlines whose edges run along the x and z axes (the slot areas of the map). Main thread.

#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

class Area : public engine::MonoBehaviour {
public:
    // Finds the renderer and the mesh holder; the band is 6 units wide from here on.
    void Awake() override;

    float Width() const { return m_width; }
    // Rebuilds the band when the width changes.
    void SetWidth(float value);
    engine::Color Color() const { return m_color; }
    // A changed colour goes to the renderer's property block under "_Color".
    void SetColor(engine::Color value);
    const std::vector<engine::Vector3>& Positions() const { return m_positions; }
    // Stores the ring and rebuilds the band.
    void SetPositions(std::vector<engine::Vector3> value);
    bool IsAngleSmooth() const { return m_IsAngleSmooth; }
    // Rounded corners are not built: stores the value, then throws std::logic_error.
    void SetIsAngleSmooth(bool value);
    // Made on first use.
    const std::shared_ptr<engine::Mesh>& mesh();

    // Offsets every point by half the width along Shrink and builds the quads.
    void UpdateMesh();
    // The offset direction at b between its neighbours a and c: each horizontal component ±1.
    static engine::Vector3 Shrink(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    void CreateMesh(const std::vector<engine::Vector3>& top, const std::vector<engine::Vector3>& down);

    static int _Color();

    engine::Ref<engine::Renderer> m_Renderer;
    engine::Ref<engine::MeshFilter> m_MeshFilter;

private:
    float m_width = 1.0f;
    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::Vector3> m_positions;
    bool m_IsAngleSmooth = false;
    std::shared_ptr<engine::Mesh> m_mesh;
    engine::MaterialPropertyBlock propertyBlock;
};

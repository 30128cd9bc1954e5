/*
 * Turns a closed ring of points into a flat band mesh and hands it to the object's mesh filter. A
 * new width or new positions lead to UpdateMesh, which moves each point both ways along the
 * diagonal from Shrink and passes the two outlines to CreateMesh. Colour takes a separate path
 * through the renderer's property block and does not touch the mesh.
 */
#include "worldmap/core/map/area.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/render/shader.h"

namespace {

// Zero counts as positive, so the result is 1 or -1 and an offset component cannot vanish.
float AreaSign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

int Area::_Color() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void Area::Awake() {
    RW_PATCH(Area, Awake);
    m_Renderer = GetComponent<engine::Renderer>();
    m_MeshFilter = GetComponent<engine::MeshFilter>();
    // Assigned directly rather than through SetWidth, so no mesh is built before there are
    // positions.
    m_width = 6.0f;
}

void Area::SetWidth(float value) {
    RW_PATCH(Area, SetWidth, value);
    if (value == m_width) return;
    m_width = value;
    UpdateMesh();
}

void Area::SetColor(engine::Color value) {
    RW_PATCH(Area, SetColor, value);
    if (value == m_color) return;
    m_color = value;
    if (engine::Renderer* renderer = m_Renderer.Get()) {
        // The renderer's current block is read first, so writing it back keeps its other
        // properties.
        renderer->GetPropertyBlock(propertyBlock);
        propertyBlock.SetColor(_Color(), m_color);
        renderer->SetPropertyBlock(propertyBlock);
    }
}

void Area::SetPositions(std::vector<engine::Vector3> value) {
    RW_PATCH(Area, SetPositions, value);
    m_positions = std::move(value);
    UpdateMesh();
}

void Area::SetIsAngleSmooth(bool value) {
    RW_PATCH(Area, SetIsAngleSmooth, value);
    m_IsAngleSmooth = value;
    throw std::logic_error("Area.IsAngleSmooth: rounded corners are not implemented");
}

const std::shared_ptr<engine::Mesh>& Area::mesh() {
    RW_PATCH(Area, mesh);
    if (!m_mesh) m_mesh = std::make_shared<engine::Mesh>("Area");
    return m_mesh;
}

void Area::UpdateMesh() {
    RW_PATCH(Area, UpdateMesh);
    const std::size_t n = m_positions.size();
    // An empty ring leaves the mesh built earlier in place.
    if (n == 0) return;
    std::vector<engine::Vector3> top(n);
    std::vector<engine::Vector3> down(n);
    const float half = m_width * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before taking 1 keeps the unsigned index from wrapping: with 4 points, point 0
        // has (0 + 3) % 4 = 3 as its neighbour.
        const engine::Vector3 a = m_positions[(i + n - 1) % n];
        const engine::Vector3 b = m_positions[i];
        const engine::Vector3 c = m_positions[(i + 1) % n];
        const engine::Vector3 v = Shrink(a, b, c);
        // At width 6 each corner moves 3 along x and 3 along z, so an edge along either axis gets
        // a band exactly 6 wide.
        top[i] = b + half * v;
        down[i] = b - half * v;
    }
    CreateMesh(top, down);
}

// For a (0,0,0), b (10,0,0), c (10,0,10) the summed directions are (1,0,-1) and the cross
// product's y is -100, so s is -1 and the result is (1,0,-1), away from the corner's inside.
// Walked from c to a, s is 1 and the result flips. The turn's sign thus keeps the offset on one
// side of the path at left and right turns alike.
engine::Vector3 Area::Shrink(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    RW_PATCH_STATIC(Area, Shrink, a, b, c);
    const engine::Vector3 d1 = (b - a).Normalized();
    const engine::Vector3 d2 = (b - c).Normalized();
    const float s = AreaSign(engine::Vector3::Cross(b - a, c - a).y);
    return {AreaSign(d1.x + d2.x) * -s, 0.0f, AreaSign(d1.z + d2.z) * -s};
}

void Area::CreateMesh(const std::vector<engine::Vector3>& top, const std::vector<engine::Vector3>& down) {
    RW_PATCH(Area, CreateMesh, top, down);
    const std::size_t n = top.size();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(n * 4);
    uvs.reserve(n * 4);
    triangles.reserve(n * 6);
    for (std::size_t k = 0; k < n; ++k) {
        // The last quad wraps round to point 0 and closes the ring.
        const std::size_t next = (k + 1) % n;
        const int base = static_cast<int>(k * 4);
        vertices.insert(vertices.end(), {top[k], down[k], top[next], down[next]});
        uvs.insert(uvs.end(), {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        // Both triangles share the edge between base + 1 and base + 2; quad 2 gives 8, 9, 10 and
        // 10, 9, 11.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    const std::shared_ptr<engine::Mesh>& band = mesh();
    // The mesh object is reused, so it is cleared first: the old triangles could point past the
    // end of a shorter vertex list.
    band->Clear();
    band->SetVertices(std::move(vertices));
    band->SetTriangles(std::move(triangles));
    band->SetUVs(0, std::move(uvs));
    if (engine::MeshFilter* filter = m_MeshFilter.Get()) filter->SetSharedMesh(band);
}

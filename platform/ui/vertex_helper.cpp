/*
 * Builds a UI mesh from a vertex list and a list of indices into it, three per triangle. Methods
 * that add whole shapes append their vertices and offset the indices by the previous count, so
 * shapes can share one mesh. Indices are checked before they are stored, so expanding the mesh
 * needs no second check.
 */
#include "platform/ui/vertex_helper.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// With 4 vertices, 0 to 3 pass and 4 throws.
void VertexHelperCheck(int i, std::size_t count) {
    if (i < 0 || static_cast<std::size_t>(i) >= count)
        throw std::out_of_range("UI vertex " + std::to_string(i) + " outside " + std::to_string(count) +
                                " vertices");
}

}  // namespace

void VertexHelper::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    VertexHelperCheck(i, m_vertices.size());
    vertex = m_vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    VertexHelperCheck(i, m_vertices.size());
    m_vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    m_vertices.push_back(vertex);
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
    // All three are checked before any is stored, so a throw leaves the triangles unchanged.
    for (int i : {idx0, idx1, idx2})
        VertexHelperCheck(i, m_vertices.size());
    m_indices.insert(m_indices.end(), {idx0, idx1, idx2});
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
    // Taken before the insert: with 8 vertices present, the triangles are 8, 9, 10 and 10, 11, 8.
    const int start = CurrentVertCount();
    m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("UI triangle indices come in threes");
    const int start = CurrentVertCount();
    // Incoming indices count from the start of the given span, hence its size as the limit.
    for (int i : indices)
        VertexHelperCheck(i, vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices)
        m_indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> vertices) {
    if (vertices.size() % 3 != 0) throw std::invalid_argument("a UI triangle stream comes in threes");
    const int start = CurrentVertCount();
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
        m_indices.push_back(start + i);
}

// Shared vertices are repeated: a quad's 4 vertices become 6 entries.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    for (int i : m_indices)
        stream.push_back(m_vertices[static_cast<std::size_t>(i)]);
}

}  // namespace engine

#pragma once
// Builds a UI mesh: a list of vertices and a list of triangles (three vertex indices each).
// Graphics fill one when their geometry is rebuilt and mesh effects rewrite it afterwards, most
// often as a triangle stream (every triangle's three vertices, one after another).

#include <span>
#include <vector>

#include "platform/ui/ui_vertex.h"

namespace engine {

class VertexHelper {
public:
    VertexHelper() = default;

    void Clear();
    int CurrentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_indices.size()); }

    // Vertex i; std::out_of_range outside the list.
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    // Indices must name vertices already added (std::out_of_range otherwise).
    void AddTriangle(int idx0, int idx1, int idx2);
    // Four corners in order round the quad: triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
    // Vertices and triangle indices relative to the first vertex added here.
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
    // Every three vertices one triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> vertices);
    // The mesh as a triangle stream (replaces the content of `stream`).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine

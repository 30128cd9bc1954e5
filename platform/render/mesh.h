#pragma once
// Mesh data as the engine keeps it: vertex positions, triangle indices and the per-vertex
// channels (normals, tangents, colours, eight texture coordinate sets). Nothing is drawn. The
// setters check what the engine checks and, like it, log an error and keep the old data when
// the check fails: triangles must come in threes and index existing vertices; a per-vertex
// channel is either empty or holds one element per vertex; vertices may not shrink below what
// the triangles reference.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

class Mesh {
public:
    static constexpr int kUVChannels = 8;

    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& Triangles() const { return m_triangles; }
    void SetTriangles(std::vector<int> triangles);
    const std::vector<Vector3>& Normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& Tangents() const { return m_tangents; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);
    // Texture coordinate set `channel` (0 is the first set, 7 the eighth); out of range throws
    // std::out_of_range.
    const std::vector<Vector2>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);

    // Everything back to empty (the name stays).
    void Clear();

private:
    // False (and logged) when a channel of `count` elements does not fit the vertices.
    bool FitsVertices(std::size_t count, const char* channel) const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uvs[kUVChannels];
};

}  // namespace engine

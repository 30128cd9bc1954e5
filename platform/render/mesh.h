#pragma once
// Mesh data as the engine keeps it: vertex positions, triangle indices and the per-vertex
// channels (normals, tangents, colours, eight texture coordinate sets). Nothing is drawn. The
// setters check what the engine checks and, like it, log an error and keep the old data when
// the check fails: triangles must come in threes and index existing vertices; a per-vertex
// channel is either empty or holds one element per vertex; vertices may not shrink below what
// the triangles reference.
//
// Skinned meshes add bone weights (up to four bones a vertex, indices into the renderer's bone
// list) and bind poses (one per bone). Triangles come in sub-meshes, one per material slot;
// Triangles() is every sub-mesh's in order. CombineMeshes builds a mesh from parts of others.

#include <cstddef>
#include <string>
#include <vector>

#include <memory>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

class Mesh;

// Up to four bones that move one vertex, with their weights.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
    bool operator==(const BoneWeight&) const = default;
};

// One part of a combination: a sub-mesh of a mesh, placed by a matrix. boneRemap, when not empty,
// maps the part's bone indices to those of the combined renderer (an index outside it becomes 0);
// uv0, when not empty, is the part's first texture coordinate set in place of its mesh's (so a
// combination can move coordinates without writing the shared source mesh).
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::Identity();
    std::vector<int> boneRemap;
    std::vector<Vector2> uv0;
};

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
    // Every sub-mesh's triangles, in sub-mesh order.
    const std::vector<int>& Triangles() const { return m_triangles; }
    // The mesh becomes one sub-mesh of these triangles.
    void SetTriangles(std::vector<int> triangles);
    int SubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    // New sub-meshes are empty; dropped ones take their triangles with them.
    void SetSubMeshCount(int count);
    // Out of range throws std::out_of_range.
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::vector<int> triangles, int subMesh);

    const std::vector<BoneWeight>& BoneWeights() const { return m_boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& Bindposes() const { return m_bindposes; }
    void SetBindposes(std::vector<Matrix4x4> bindposes) { m_bindposes = std::move(bindposes); }

    // Replaces this mesh's data by the parts: each part brings every vertex of its mesh (positions
    // and normals through its matrix when useMatrices, bone indices through its remap) and the
    // triangles of its sub-mesh; mergeSubMeshes puts all triangles into one sub-mesh, otherwise
    // each part is a sub-mesh. A channel some parts lack is filled with zeros (colours white).
    // Bind poses are left to the caller (they belong to the combined bone list). A part without a
    // mesh or with a sub-mesh it does not have throws std::invalid_argument before anything changes.
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true,
                       bool useMatrices = true);
    // Headless there is no vertex cache to reorder for: the data stays as it is and the mesh is
    // marked optimised.
    void Optimize() { m_optimized = true; }
    bool IsOptimized() const { return m_optimized; }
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
    void RebuildTriangles();
    bool CheckTriangles(const std::vector<int>& triangles) const;

    std::vector<int> m_triangles;  // every sub-mesh's, concatenated
    std::vector<std::vector<int>> m_subMeshes{1};
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    bool m_optimized = false;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uvs[kUVChannels];
};

}  // namespace engine

/*
 * Checks mesh data on its way in and merges several meshes into one. The sub-mesh lists are the
 * source of truth for triangles, and the flat triangle list is rebuilt from them after a change.
 * Vertices have to be set before triangles and per-vertex channels, because both are checked
 * against the current vertex count. Data that does not fit is logged and dropped, while a bad
 * sub-mesh or channel number throws.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/debug_log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (!m_triangles.empty()) {
        // Checking the highest index is enough: if it is 5, at least 6 vertices are needed.
        // CheckTriangles refuses negative indices, so the cast to an unsigned type keeps the
        // value.
        const int highest = *std::max_element(m_triangles.begin(), m_triangles.end());
        if (static_cast<std::size_t>(highest) >= vertices.size()) {
            Debug::LogError(
                "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
                "by "
                "the triangles array.");
            return;
        }
    }
    m_vertices = std::move(vertices);
}

// Runs before anything is stored, so a refused list leaves the mesh as it was. An empty list
// passes, which is how triangles are removed.
bool Mesh::CheckTriangles(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Debug::LogError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return false;
        }
    }
    return true;
}

// Has to follow every change to m_subMeshes; otherwise Triangles() and the check in SetVertices
// would work from stale indices.
void Mesh::RebuildTriangles() {
    m_triangles.clear();
    for (const auto& sub : m_subMeshes)
        m_triangles.insert(m_triangles.end(), sub.begin(), sub.end());
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!CheckTriangles(triangles)) return;
    // Drops all former sub-meshes, however many there were, and leaves exactly one.
    m_subMeshes.assign(1, std::move(triangles));
    RebuildTriangles();
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count is treated as 0, which leaves no sub-mesh at all: GetTriangles then throws
    // for every index until the count is raised or the one-argument SetTriangles is called.
    m_subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    RebuildTriangles();
}

// The reference points into m_subMeshes, so it does not outlive a change to the number of
// sub-meshes.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw std::out_of_range("Failed getting triangles. Submesh index is out of bounds.");
    return m_subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw std::out_of_range("Failed setting triangles. Submesh index is out of bounds.");
    if (!CheckTriangles(triangles)) return;
    m_subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    RebuildTriangles();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    if (FitsVertices(weights.size(), "boneWeights")) m_boneWeights = std::move(weights);
}

namespace {

// Appends `count` elements of a part's channel, or defaults when the part has none.
template <class T>
void AppendChannel(std::vector<T>& out, const std::vector<T>& in, std::size_t count, T fill) {
    // A channel that is present is appended whole, so it must hold exactly `count` elements to
    // stay in step with the vertices.
    if (in.empty())
        out.insert(out.end(), count, fill);
    else
        out.insert(out.end(), in.begin(), in.end());
}

// With the map {4, 7}, index 1 becomes 7 and index 2, outside the map, becomes 0; an empty map
// leaves indices unchanged.
int Remap(const std::vector<int>& map, int index) {
    if (map.empty()) return index;
    return index >= 0 && static_cast<std::size_t>(index) < map.size() ? map[static_cast<std::size_t>(index)]
                                                                      : 0;
}

}  // namespace

// Works in two passes: the first validates every part and notes which channels occur in any of
// them, the second builds the result in a separate mesh. This mesh is replaced at the very end, so
// a part may also refer to it as a source.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes, bool useMatrices) {
    bool normals = false, tangents = false, colors = false, weights = false;
    bool uvs[kUVChannels] = {};
    std::size_t vertexTotal = 0;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) throw std::invalid_argument("Combine mesh instance has no mesh.");
        if (part.subMeshIndex < 0 || part.subMeshIndex >= part.mesh->SubMeshCount())
            throw std::invalid_argument("Combine mesh instance has an invalid sub-mesh index.");
        const Mesh& m = *part.mesh;
        // The replacement coordinates stand in for a per-vertex channel, so another size would
        // shift the coordinates of all later parts.
        if (!part.uv0.empty() && part.uv0.size() != m.m_vertices.size())
            throw std::invalid_argument("Combine mesh instance has uv0 of another size than its mesh.");
        vertexTotal += m.m_vertices.size();
        normals |= !m.m_normals.empty();
        tangents |= !m.m_tangents.empty();
        colors |= !m.m_colors.empty();
        weights |= !m.m_boneWeights.empty();
        for (int c = 0; c < kUVChannels; ++c)
            uvs[c] |= !m.m_uvs[c].empty();
        uvs[0] |= !part.uv0.empty();
    }
    // The name is carried over, while the final move replaces all else: bind poses end up empty
    // and the optimised mark is cleared.
    Mesh out(m_name);
    out.m_vertices.reserve(vertexTotal);
    // Without parts, merging still gives one empty sub-mesh; not merging gives none.
    out.m_subMeshes.assign(mergeSubMeshes ? 1 : parts.size(), {});
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const CombineInstance& part = parts[p];
        const Mesh& m = *part.mesh;
        // Taken before this part's vertices are appended, as its indices are moved up by this
        // amount. After a first part of 4 vertices, index 2 of the second part becomes 6.
        const std::size_t base = out.m_vertices.size();
        const std::size_t n = m.m_vertices.size();
        for (const Vector3& v : m.m_vertices)
            out.m_vertices.push_back(useMatrices ? part.transform.MultiplyPoint3x4(v) : v);
        if (normals) {
            // Once one part has normals, the others need placeholders so that the channel still
            // holds one element per vertex. Transformed normals are normalised again because the
            // matrix may scale.
            if (m.m_normals.empty())
                out.m_normals.insert(out.m_normals.end(), n, Vector3{});
            else
                for (const Vector3& v : m.m_normals)
                    out.m_normals.push_back(useMatrices ? part.transform.MultiplyVector(v).Normalized() : v);
        }
        if (tangents) AppendChannel(out.m_tangents, m.m_tangents, n, Vector4{});
        if (colors) AppendChannel(out.m_colors, m.m_colors, n, Color::White());
        for (int c = 0; c < kUVChannels; ++c)
            if (uvs[c])
                AppendChannel(out.m_uvs[c], c == 0 && !part.uv0.empty() ? part.uv0 : m.m_uvs[c], n,
                              Vector2{});
        if (weights) {
            if (m.m_boneWeights.empty()) {
                out.m_boneWeights.insert(out.m_boneWeights.end(), n, BoneWeight{});
            } else {
                // Each weight is taken by value, so remapping leaves the shared source mesh
                // untouched.
                for (BoneWeight w : m.m_boneWeights) {
                    w.boneIndex0 = Remap(part.boneRemap, w.boneIndex0);
                    w.boneIndex1 = Remap(part.boneRemap, w.boneIndex1);
                    w.boneIndex2 = Remap(part.boneRemap, w.boneIndex2);
                    w.boneIndex3 = Remap(part.boneRemap, w.boneIndex3);
                    out.m_boneWeights.push_back(w);
                }
            }
        }
        auto& sub = out.m_subMeshes[mergeSubMeshes ? 0 : p];
        for (int index : m.GetTriangles(part.subMeshIndex))
            sub.push_back(static_cast<int>(base) + index);
    }
    out.RebuildTriangles();
    *this = std::move(out);
}

bool Mesh::FitsVertices(std::size_t count, const char* channel) const {
    // An empty array is accepted for any vertex count; that is how a setter removes its channel.
    if (count == 0 || count == m_vertices.size()) return true;
    Debug::LogError(
        std::string("Mesh.") + channel +
        " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (FitsVertices(normals.size(), "normals")) m_normals = std::move(normals);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (FitsVertices(tangents.size(), "tangents")) m_tangents = std::move(tangents);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (FitsVertices(colors.size(), "colors")) m_colors = std::move(colors);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= kUVChannels)
        throw std::out_of_range("UV channel out of range: " + std::to_string(channel));
    return m_uvs[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel >= kUVChannels)
        throw std::out_of_range("UV channel out of range: " + std::to_string(channel));
    // The logged names count from one and leave the first number out: channel 0 is "uv", channel 1
    // is "uv2". The temporary string lives until the call has returned, so its c_str() stays
    // valid.
    if (FitsVertices(uvs.size(), channel == 0 ? "uv" : ("uv" + std::to_string(channel + 1)).c_str()))
        m_uvs[channel] = std::move(uvs);
}

void Mesh::Clear() {
    m_vertices.clear();
    m_triangles.clear();
    // One empty sub-mesh remains, as in a new mesh, so sub-mesh 0 can be filled straight away.
    m_subMeshes.assign(1, {});
    m_boneWeights.clear();
    m_bindposes.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    for (auto& uv : m_uvs)
        uv.clear();
}

}  // namespace engine

/*
 * Derives normals, tangents and bounds from a mesh by accumulating over its triangles or vertices.
 * Normals and tangents are written back through the mesh's setters, while the bounds are just
 * returned. Tangents build on the stored normals, so normals have to be recalculated first when
 * both are wanted.
 */
#include "platform/render/mesh_recalculate.h"

#include <algorithm>
#include <vector>

namespace engine {

void RecalculateNormals(Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    std::vector<Vector3> normals(vertices.size(), Vector3::Zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The cross product's length is twice the triangle's area, so adding it unnormalised gives
        // larger triangles more weight.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals)
        n = n.Normalized();
    mesh.SetNormals(std::move(normals));
}

void RecalculateTangents(Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    const auto& uv = mesh.GetUVs(0);
    const auto& normals = mesh.Normals();
    const std::size_t count = vertices.size();
    std::vector<Vector4> tangents(count, Vector4{1.0f, 0.0f, 0.0f, 1.0f});
    if (uv.size() != count || normals.size() != count) {
        mesh.SetTangents(std::move(tangents));
        return;
    }
    std::vector<Vector3> tan(count, Vector3::Zero());
    std::vector<Vector3> bitan(count, Vector3::Zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        const Vector3 e1 = vertices[i[1]] - vertices[i[0]];
        const Vector3 e2 = vertices[i[2]] - vertices[i[0]];
        const Vector2 d1 = uv[i[1]] - uv[i[0]];
        const Vector2 d2 = uv[i[2]] - uv[i[0]];
        // Solves for the directions in which u and v grow across the triangle. With coordinates
        // (0,0), (1,0), (0,1) the determinant is 1, sdir equals e1 and tdir equals e2. A
        // determinant of zero means the coordinates span no area, so the triangle adds nothing.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (det == 0.0f) continue;
        const float r = 1.0f / det;
        const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (int k : i) {
            tan[k] += sdir;
            bitan[k] += tdir;
        }
    }
    for (std::size_t v = 0; v < count; ++v) {
        const Vector3 n = normals[v];
        // Removes the part of the tangent that lies along the normal, which takes a normal of unit
        // length to come out perpendicular.
        Vector3 t = (tan[v] - n * Vector3::Dot(n, tan[v])).Normalized();
        // Covers vertices to which no triangle gave a direction.
        if (t.SqrMagnitude() == 0.0f) t = Vector3{1.0f, 0.0f, 0.0f};
        // Mirrored coordinates make the accumulated bitangent oppose cross(n, t), which gives -1;
        // a zero dot product counts as +1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        tangents[v] = Vector4{t.x, t.y, t.z, w};
    }
    mesh.SetTangents(std::move(tangents));
}

Bounds RecalculateBounds(const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    if (vertices.empty()) return Bounds{};
    // Starting from a vertex rather than from zero keeps the origin out of the box: for (2,2,2)
    // and (3,3,3) the minimum is (2,2,2).
    Vector3 lo = vertices.front();
    Vector3 hi = lo;
    for (const auto& v : vertices) {
        lo = Vector3{std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = Vector3{std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine

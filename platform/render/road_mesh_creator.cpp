/*
 * Samples a path into a strip mesh and hands that to a mesh filter. PathCreator owns the path and
 * RoadMeshCreator reads it from the same object; replacing the path rebuilds nothing, so call
 * TriggerUpdate afterwards.
 */
#include "platform/render/road_mesh_creator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/shader.h"

namespace engine {

// The old path is given away before the new one is stored, so a pointer taken earlier from
// bezierPath() must not be used after this call.
void PathCreator::SetBezierPath(std::unique_ptr<BezierPath> path) {
    BezierPath::Give(std::move(m_path));
    m_path = std::move(path);
}

void PathCreator::OnDestroy() {
    BezierPath::Give(std::move(m_path));
}

void RoadMeshCreator::TriggerUpdate() {
    const PathCreator* holder = GetComponent<PathCreator>();
    const BezierPath* path = holder ? holder->bezierPath() : nullptr;
    if (!path) return;
    const float length = path->Length();
    // Length 2.2 with spacing 0.5 gives 5 steps of 0.44 each. The 0.01 floor guards against zero
    // or negative spacing, and at least one step means a zero-length path still yields two vertex
    // pairs.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 0.01f))));
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(steps + 1) * 2);
    for (int i = 0; i <= steps; ++i) {
        const float d = length * static_cast<float>(i) / static_cast<float>(steps);
        const Vector3 p = path->GetPointAtDistance(d);
        const Vector3 f = path->GetDirectionAtDistance(d);
        const Vector3 side{f.z, 0.0f, -f.x};  // right of the direction, on the ground
        vertices.push_back(p - side * roadWidth);
        vertices.push_back(p + side * roadWidth);
        // Runs from 0 to 1 along the road; the test avoids 0 / 0.
        const float v = length > 0.0f ? d / length : 0.0f;
        uvs.push_back({0.0f, v});
        uvs.push_back({1.0f, v});
        if (i > 0) {
            // Left vertices are even and right ones odd. For i = 1 the triangles are 0, 2, 1 and
            // 1, 2, 3, both wound the same way.
            const int b = (i - 1) * 2;
            triangles.insert(triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("Road Mesh");
    // The mesh object is reused, so those sharing it see the new strip. Clearing first keeps a
    // longer old strip's indices from pointing past the new vertices.
    m_mesh->Clear();
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetTriangles(std::move(triangles));
    m_mesh->SetUVs(0, std::move(uvs));
    if (GameObject* go = meshHolder.Get()) {
        MeshFilter* filter = go->GetComponent<MeshFilter>();
        if (!filter) filter = go->AddComponent<MeshFilter>();
        filter->SetSharedMesh(m_mesh);
    }
}

void RoadMeshCreator::SetColor(Color color) {
    static const int selected = Shader::PropertyToID("_SelectedColor");
    MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    // Reading the renderer's block first preserves its other properties when it is written back.
    renderer->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetColor(selected, color);
    renderer->SetPropertyBlock(materialPropertyBlock);
}

}  // namespace engine

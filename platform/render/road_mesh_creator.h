#pragma once
// The path holder and road-mesh builder of the Bezier path stand-in: PathCreator holds a path;
// RoadMeshCreator lays a flat strip of half width roadWidth along its path holder's path (a vertex
// pair about every spacing units, both ends included) into its mesh holder's mesh, and colours
// it through its renderer's property block ("_SelectedColor").

#include <memory>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/bezier_path.h"
#include "platform/math/color.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace engine {

class PathCreator : public MonoBehaviour {
public:
    // The held path goes back to the pool when replaced or destroyed.
    void SetBezierPath(std::unique_ptr<BezierPath> path);
    const BezierPath* bezierPath() const { return m_path.get(); }
    void OnDestroy() override;

private:
    std::unique_ptr<BezierPath> m_path;
};

class RoadMeshCreator : public MonoBehaviour {
public:
    float roadWidth = 0.4f;  // half the strip's width
    float thickness = 0.15f;
    float spacing = 0.5f;
    Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color OwnSideColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color EnemySideColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<GameObject> meshHolder;
    Ref<MeshRenderer> meshRenderer;
    MaterialPropertyBlock materialPropertyBlock;

    // Rebuilds the strip from the path holder on this object (nothing without a path).
    void TriggerUpdate();
    void SetColor(Color color);
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }

private:
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine

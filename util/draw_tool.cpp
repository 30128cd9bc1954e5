/*
 * Builds a flat four-corner mesh and puts it, with a tinted material, on a transform's object.
 * DrawFillRhombus finds or adds the filter and renderer and asks MaterialOf for a material when
 * the renderer has none. MaterialOf keeps what it makes in s_materials, so several objects can
 * share one material.
 */
#include "util/draw_tool.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

void DrawTool::DrawFillRhombus(engine::Transform* parent, std::int32_t width, std::int32_t height, float size,
                               engine::Color color) {
    RW_PATCH_STATIC(DrawTool, DrawFillRhombus, parent, width, height, size, color);
    if (!parent) return;
    // With width 2, height 4 and size 1 the corners are (0,0,0), (1,0,1), (3,0,-1) and (2,0,-2).
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The footprint of the city's rhombus grid: the top corner is the width's cells along one
    // diagonal, the bottom the height's along the other, the right corner both.
    const std::vector<engine::Vector3> points{
        {0.0f, 0.0f, 0.0f},
        engine::Vector3{w / 2.0f, 0.0f, w / 2.0f} * size,
        engine::Vector3{(w + h) / 2.0f, 0.0f, (w - h) / 2.0f} * size,
        engine::Vector3{h / 2.0f, 0.0f, -h / 2.0f} * size,
    };
    std::vector<int> triangles;
    // A fan from corner 0: the four points give the triangles 0,1,2 and 0,2,3.
    for (int i = 0; i + 2 < static_cast<int>(points.size()); ++i) {
        triangles.push_back(0);
        triangles.push_back(i + 1);
        triangles.push_back(i + 2);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(points);
    mesh->SetTriangles(std::move(triangles));

    engine::GameObject* go = parent->GetGameObject();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<engine::MeshFilter>();
    // A filter without a renderer (or a renderer without a material) gets what the first call gives.
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
    if (!renderer->SharedMaterial()) renderer->SetSharedMaterial(MaterialOf(color));

    filter->SetMesh(std::move(mesh));
    // Read back from the renderer, since the material may be one it had before, not one from
    // MaterialOf.
    const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
    material->SetFloat("_AlphaCon", color.a);
    material->SetColor(color);
}

std::shared_ptr<engine::Material> DrawTool::MaterialOf(engine::Color color) {
    RW_PATCH_STATIC(DrawTool, MaterialOf, color);
    for (const auto& material : s_materials)
        if (material->GetColor() == color) return material;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("ReDovide/Color/Blend_Alpha"));
    material->SetName("Blend_Alpha");
    material->SetColor(color);
    // The list holds a reference of its own, so a material stays alive after the last renderer
    // using it is gone.
    s_materials.push_back(material);
    return material;
}

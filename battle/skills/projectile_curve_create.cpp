/*
 * Draws a Bezier curve whose control points are the positions of the child objects. Start finds or
 * adds the line renderer that Update needs; Update then samples the children afresh and sets the
 * line's vertices one by one. Each vertex comes from PathAlgorithmFunction, which adds up one
 * weighted point per child. The evaluation functions are static and keep no state, so they work
 * without a component.
 */
#include "battle/skills/projectile_curve_create.h"

#include <cmath>

#include "battle/skills/projectile_paths.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

CurveCreate::CurveCreate() {
    RW_PATCH_CTOR(CurveCreate);
}

CurveCreate::~CurveCreate() = default;

void CurveCreate::Start() {
    RW_PATCH(CurveCreate, Start);
    engine::GameObject* go = GetGameObject();
    engine::LineRenderer* line = go->GetComponent<engine::LineRenderer>();
    lineRenderer = line ? line : go->AddComponent<engine::LineRenderer>();
}

void CurveCreate::Update() {
    RW_PATCH(CurveCreate, Update);
    engine::Transform* own = GetTransform();
    // A missing transform counts as no children, which keeps the loop below from touching a null
    // `own`.
    pointCount = own ? own->ChildCount() : 0;
    sameles = std::vector<engine::Vector3>();
    sameles.reserve(static_cast<std::size_t>(pointCount));
    for (std::int32_t i = 0; i < pointCount; ++i)
        sameles.push_back(own->GetChild(i)->Position());
    engine::LineRenderer* line = lineRenderer.Get();
    if (pointCount == 0 || !line) return;
    // With 4 children and 20 samples this is 80, so t runs from 1/80 to 1: the line ends on the
    // last child but starts a little past the first.
    const float all = static_cast<float>(pointCount * samplesCount);
    for (std::int32_t i = 0; i < pointCount; ++i)
        for (std::int32_t j = 1; j <= samplesCount; ++j) {
            const std::int32_t k = j + i * samplesCount;
            // The count is raised first so that index k - 1 exists. The first pass sets it to 1,
            // which also drops the previous frame's vertices.
            line->SetPositionCount(static_cast<std::size_t>(k));
            line->SetPosition(static_cast<std::size_t>(k - 1),
                              PathAlgorithmFunction(&sameles, static_cast<float>(k) / all));
        }
}

engine::Vector3 CurveCreate::PathAlgorithmFunction(const std::vector<engine::Vector3>* points, float t) {
    RW_PATCH_STATIC(CurveCreate, PathAlgorithmFunction, points, t);
    engine::Vector3 sum = engine::Vector3::Zero();
    if (!points) return sum;
    for (std::size_t i = 0; i < points->size(); ++i)
        sum += ItemPosition(*points, static_cast<std::int32_t>(i), t);
    return sum;
}

engine::Vector3 CurveCreate::ItemPosition(const std::vector<engine::Vector3>& points, std::int32_t i,
                                          float t) {
    RW_PATCH_STATIC(CurveCreate, ItemPosition, points, i, t);
    // The degree is one less than the number of points. Three points at t = 0.5 get the weights
    // 0.25, 0.5 and 0.25, which add up to 1.
    const std::int32_t max = static_cast<std::int32_t>(points.size()) - 1;
    return static_cast<float>(Combination(max, i)) * Progress(t, max, i) *
           points[static_cast<std::size_t>(i)];
}

std::int32_t CurveCreate::Combination(std::int32_t max, std::int32_t index) {
    RW_PATCH_STATIC(CurveCreate, Combination, max, index);
    return ProjectilePaths::WrappingCombination(max, index);
}

float CurveCreate::Progress(float t, std::int32_t max, std::int32_t index) {
    RW_PATCH_STATIC(CurveCreate, Progress, t, max, index);
    // std::pow gives 1 for an exponent of 0 even when the base is 0, so t = 0 yields exactly the
    // first point and t = 1 exactly the last.
    return std::pow(1.0f - t, static_cast<float>(max - index)) * std::pow(t, static_cast<float>(index));
}

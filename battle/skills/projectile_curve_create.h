#pragma once
// A scene component that draws, every frame, the Bezier curve whose control points are its child
// objects (samplesCount line vertices per point), and the Bezier evaluation in Bernstein form that
// other code moves things along. The binomial wraps in 32-bit two's complement arithmetic, exact up
// to 30 points. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/render/trail_renderer.h"
#include "util/abs_com_mono.h"

class CurveCreate : public AbsComMono {
public:
    CurveCreate();
    ~CurveCreate() override;

    void Start() override;
    void Update() override;

    // The Bezier point at t of all the points; the zero vector for none.
    static engine::Vector3 PathAlgorithmFunction(const std::vector<engine::Vector3>* points, float t);
    // Point i's share of it.
    static engine::Vector3 ItemPosition(const std::vector<engine::Vector3>& points, std::int32_t i, float t);
    // max over index, each product wrapping in 32 bits (exact while max is at most 29).
    static std::int32_t Combination(std::int32_t max, std::int32_t index);
    // (1 - t)^(max - index) x t^index.
    static float Progress(float t, std::int32_t max, std::int32_t index);

    std::vector<engine::Vector3> sameles;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::int32_t pointCount = 0;
    std::int32_t samplesCount = 20;
};

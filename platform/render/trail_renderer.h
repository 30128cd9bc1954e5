#pragma once
// Trails and polylines as state: nothing is drawn headless, but the vertices game code makes (a
// trail's points as its object moves, a line's positions) are kept for the code and tests that read
// them back.

#include <cstddef>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace engine {

// A streak behind a moving object: while emitting, each AddPosition is a vertex; vertices older
// than Time() seconds fade out (kept here until Clear, since nothing ages headless).
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other) = default;
    ~TrailRenderer() override;

    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    // A vertex at the world position (none while not emitting).
    void AddPosition(Vector3 position);
    // Every vertex goes: the next move starts a new streak.
    void Clear() { m_positions.clear(); }
    std::size_t PositionCount() const { return m_positions.size(); }
    const std::vector<Vector3>& Positions() const { return m_positions; }
    engine::Bounds LocalBounds() const override;

private:
    std::vector<Vector3> m_positions;
    float m_time = 5.0f;
    bool m_emitting = true;
};

// A polyline through its positions (world space unless told otherwise).
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;
    ~LineRenderer() override;

    std::size_t PositionCount() const { return m_positions.size(); }
    // Grows with zero vectors or cuts from the end.
    void SetPositionCount(std::size_t count) { m_positions.resize(count); }
    // Throws std::out_of_range outside 0..PositionCount()-1.
    Vector3 GetPosition(std::size_t index) const { return m_positions.at(index); }
    void SetPosition(std::size_t index, Vector3 position) { m_positions.at(index) = position; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return m_positions; }
    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    Color EndColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    // Clears the positions.
    void Clear() { m_positions.clear(); }
    engine::Bounds LocalBounds() const override;

private:
    std::vector<Vector3> m_positions;
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
    Color m_startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_endColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_useWorldSpace = true;
    bool m_loop = false;
};

}  // namespace engine

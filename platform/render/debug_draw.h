#pragma once
// Coloured debug lines (the engine's Debug.DrawLine and DrawRay): nothing is drawn headless; the
// lines are recorded, newest last, for tests and tools to read. Only the last kKept are kept, so a
// path drawn every step never grows without bound. Main thread.

#include <cstddef>
#include <deque>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    // Seconds it would stay on screen (0: one frame).
    float duration = 0.0f;
};

class DebugDraw {
public:
    static constexpr std::size_t kKept = 4096;

    DebugDraw() = delete;

    static void DrawLine(Vector3 start, Vector3 end, Color color = Color{1.0f, 1.0f, 1.0f, 1.0f},
                         float duration = 0.0f);
    // The line from start to start + dir.
    static void DrawRay(Vector3 start, Vector3 dir, Color color = Color{1.0f, 1.0f, 1.0f, 1.0f},
                        float duration = 0.0f);
    static const std::deque<DebugLine>& Lines();
    static void Clear();
};

}  // namespace engine

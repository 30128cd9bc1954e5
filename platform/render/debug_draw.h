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

// A wire shape of the editor's debug view (Gizmos.DrawWireSphere, DrawWireCube, DrawSphere), in
// the colour current when it was drawn.
struct DebugShape {
    enum class Kind { WireSphere, Sphere, WireCube };
    Kind kind = Kind::WireSphere;
    Vector3 center;
    Vector3 size;  // a cube's edges; a sphere's radius in x
    Color color;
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

    // The colour the shapes are drawn in (white at first).
    static void SetColor(Color color);
    static Color GetColor();
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static const std::deque<DebugShape>& Shapes();

    // Forgets the lines and the shapes and makes the colour white again.
    static void Clear();
};

}  // namespace engine

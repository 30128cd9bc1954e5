/*
 * Appends debug lines and shapes to two separate process-wide queues, each dropping its oldest
 * entry once it holds kKept. Shapes take the shared current colour set by SetColor, while lines
 * carry the colour passed with the call and ignore it. Clear resets both queues and the colour.
 */
#include "platform/render/debug_draw.h"

#include "platform/base/no_destructor.h"

namespace engine {

namespace {

std::deque<DebugLine>& Recorded() {
    static NoDestructor<std::deque<DebugLine>> lines;
    return lines.get();
}

std::deque<DebugShape>& RecordedShapes() {
    static NoDestructor<std::deque<DebugShape>> shapes;
    return shapes.get();
}

Color& CurrentDebugColor() {
    static Color color{1.0f, 1.0f, 1.0f, 1.0f};
    return color;
}

void RecordShape(DebugShape shape) {
    std::deque<DebugShape>& shapes = RecordedShapes();
    // Shapes are added only here and one at a time, so the size cannot step over kKept and an
    // equality test is enough: shape 4097 pushes out the first.
    if (shapes.size() == DebugDraw::kKept) shapes.pop_front();
    // Replaces the placeholder colour the draw functions pass in; as it is a copy, a later
    // SetColor leaves recorded shapes unchanged.
    shape.color = CurrentDebugColor();
    shapes.push_back(shape);
}

}  // namespace

void DebugDraw::SetColor(Color color) {
    CurrentDebugColor() = color;
}

Color DebugDraw::GetColor() {
    return CurrentDebugColor();
}

void DebugDraw::DrawWireSphere(Vector3 center, float radius) {
    RecordShape(DebugShape{DebugShape::Kind::WireSphere, center, Vector3{radius, radius, radius}, {}});
}

void DebugDraw::DrawSphere(Vector3 center, float radius) {
    RecordShape(DebugShape{DebugShape::Kind::Sphere, center, Vector3{radius, radius, radius}, {}});
}

void DebugDraw::DrawWireCube(Vector3 center, Vector3 size) {
    RecordShape(DebugShape{DebugShape::Kind::WireCube, center, size, {}});
}

const std::deque<DebugShape>& DebugDraw::Shapes() {
    return RecordedShapes();
}

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    std::deque<DebugLine>& lines = Recorded();
    if (lines.size() == kKept) lines.pop_front();
    lines.push_back(DebugLine{start, end, color, duration});
}

void DebugDraw::DrawRay(Vector3 start, Vector3 dir, Color color, float duration) {
    // dir is an offset with its length, not a unit direction: start (1,0,0) with dir (0,5,0) ends
    // at (1,5,0).
    DrawLine(start, start + dir, color, duration);
}

const std::deque<DebugLine>& DebugDraw::Lines() {
    return Recorded();
}

void DebugDraw::Clear() {
    Recorded().clear();
    RecordedShapes().clear();
    CurrentDebugColor() = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace engine

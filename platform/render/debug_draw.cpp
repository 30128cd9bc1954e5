#include "platform/render/debug_draw.h"

#include "platform/base/no_destructor.h"

namespace engine {

namespace {

std::deque<DebugLine>& Recorded() {
    static NoDestructor<std::deque<DebugLine>> lines;
    return lines.get();
}

}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    std::deque<DebugLine>& lines = Recorded();
    if (lines.size() == kKept) lines.pop_front();
    lines.push_back(DebugLine{start, end, color, duration});
}

void DebugDraw::DrawRay(Vector3 start, Vector3 dir, Color color, float duration) {
    DrawLine(start, start + dir, color, duration);
}

const std::deque<DebugLine>& DebugDraw::Lines() {
    return Recorded();
}

void DebugDraw::Clear() {
    Recorded().clear();
}

}  // namespace engine

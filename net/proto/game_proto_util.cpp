#include "net/proto/game_proto_util.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"

namespace {

float NumberOrZero(float v) {
    return std::isnan(v) ? 0.0f : v;
}

}  // namespace

engine::Vector3 GameProtoUtil::ToVector3(const Position2D& p) {
    RW_PATCH_STATIC_OVERLOAD(GameProtoUtil, ToVector3, 0, p);
    return {NumberOrZero(p.x), 0.0f, NumberOrZero(-p.y)};
}

engine::Vector3 GameProtoUtil::ToVector3(const ArgpPosition2D& p) {
    RW_PATCH_STATIC_OVERLOAD(GameProtoUtil, ToVector3, 1, p);
    return {NumberOrZero(p.x / 100.0f), 0.0f, NumberOrZero(p.y / -100.0f)};
}

ArgpPosition2D GameProtoUtil::ToArgpPosition(const engine::Vector3& v) {
    RW_PATCH_STATIC(GameProtoUtil, ToArgpPosition, v);
    return {v.x * 100.0f, v.z * -100.0f};
}

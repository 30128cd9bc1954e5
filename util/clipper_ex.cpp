/*
 * Turns integer clipper points back into engine vectors; the conversions share one division and
 * differ in where Y goes and which axis stays 0.
 */
#include "util/clipper_ex.h"

#include "foundation/patch/patch_hook.h"

namespace {

// The division is done in float, as the conversion is specified.
float Unscale(ClipperLib::cInt v) {
    // 250 gives 2.5. Beyond 2^24 a float cannot hold every integer, so large coordinates get
    // rounded.
    return static_cast<float>(v) / clipperEx::ClipScale;
}

}  // namespace

engine::Vector2 clipperEx::ToVector2(const ClipperLib::IntPoint& point) {
    RW_PATCH_STATIC(clipperEx, ToVector2, point);
    return {Unscale(point.X), Unscale(point.Y)};
}

engine::Vector3 clipperEx::ToVector3(const ClipperLib::IntPoint& point) {
    RW_PATCH_STATIC(clipperEx, ToVector3, point);
    return {Unscale(point.X), 0.0f, Unscale(point.Y)};
}

engine::Vector3 clipperEx::ToMeshVector3(const ClipperLib::IntPoint& point) {
    RW_PATCH_STATIC(clipperEx, ToMeshVector3, point);
    return {Unscale(point.X), Unscale(point.Y), 0.0f};
}

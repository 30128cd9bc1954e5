#include "util/int_vector3.h"

#include <cmath>
#include <cstdint>

#include "foundation/patch/patch_hook.h"

namespace {

// NaN and values past the int32 range give INT32_MIN, as an unchecked conversion does on x86;
// a plain cast of them would be undefined behaviour.
std::int32_t FloorToInt32(float v) {
    const float f = std::floor(v);
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(f);
}

}  // namespace

IntVector3::IntVector3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {
    RW_PATCH_CTOR_OVERLOAD(IntVector3, 0, x_, y_, z_);
}

IntVector3::IntVector3(float x_, float y_, float z_)
    : x(FloorToInt32(x_)), y(FloorToInt32(y_)), z(FloorToInt32(z_)) {
    RW_PATCH_CTOR_OVERLOAD(IntVector3, 1, x_, y_, z_);
}

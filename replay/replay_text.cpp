/*
 * Formats vectors and quaternions component by component through Num, so they share one number
 * form; a quaternion ends with w.
 */
#include "replay/replay_text.h"

#include "foundation/serialize/type_ops.h"

namespace ReplayText {

std::string Num(float v) {
    return Rw::Reflection::detail::SingleToText(v);
}

std::string Vec(const engine::Vector3& v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}

std::string Quat(const engine::Quaternion& q) {
    return "(" + Num(q.x) + ", " + Num(q.y) + ", " + Num(q.z) + ", " + Num(q.w) + ")";
}

}  // namespace ReplayText

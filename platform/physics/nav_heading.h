#pragma once
// The angle about y of a direction in the ground plane, Mathf::Atan2(x, z) to the bit, answered
// again from a small table of the last answers by the direction's exact bits: a walking agent faces
// and heads the same way for many steps in a row. Per thread.

#include "platform/math/quaternion.h"

namespace engine {

float NavHeading(float x, float z);
// The angle about y a rotation faces: Mathf::Atan2 of its forward's x and z, 0 for a forward
// straight up or down; kept by the rotation's exact bits in the same way.
float NavFacing(Quaternion rotation);

}  // namespace engine

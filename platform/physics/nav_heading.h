#pragma once
// The angle about y of a direction in the ground plane, Mathf::Atan2(x, z) to the bit, answered
// again from a small table of the last answers by the direction's exact bits: a walking agent faces
// and heads the same way for many steps in a row. Per thread.

namespace engine {

float NavHeading(float x, float z);

}  // namespace engine

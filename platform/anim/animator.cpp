#include "platform/anim/animator.h"

namespace engine {

Animator::~Animator() = default;

}  // namespace engine

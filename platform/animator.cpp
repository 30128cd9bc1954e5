#include "platform/animator.h"

namespace engine {

Animator::~Animator() = default;

}  // namespace engine

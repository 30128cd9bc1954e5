/*
 * Passes an animation event's integer on to the registered callback, or drops it when the callback
 * is unset or missing.
 */
#include "foundation/scene/anim_event_callback.h"

namespace Rw::Mono {

void AnimEventCallback::OnEvent(std::int32_t value) {
    if (callback && !callback.IsMissing()) callback(value);
}

}  // namespace Rw::Mono

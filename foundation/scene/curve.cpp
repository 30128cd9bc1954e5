/*
 * Advances the elapsed time by each frame's step, unscaled when real_time is set.
 */
#include "foundation/scene/curve.h"

#include "platform/core/time.h"

namespace Rw::Mono {

void Curve::Update() {
    time += real_time ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

}  // namespace Rw::Mono

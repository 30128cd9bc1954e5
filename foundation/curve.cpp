/*
 * Advances the curve's time each update, ignoring time scale when real_time is set.
 */
#include "foundation/curve.h"

#include "platform/time.h"

namespace Rw::Mono {

void Curve::Update() {
    time += real_time ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

}  // namespace Rw::Mono

#include "foundation/mono/time_disappear.h"

#include "platform/core/time.h"

namespace Rw::Mono {

void TimeDisappear::SetTime(float time) {
    delay = time;
    clock = time;
}

void TimeDisappear::OnEnable() {
    clock = delay;
}

void TimeDisappear::Update() {
    if (clock < 0.0f) return;
    clock -= engine::Time::DeltaTime();
    if (clock < 0.0f) GetGameObject()->SetActive(false);
}

}  // namespace Rw::Mono

/*
 * Adds up frame time and, once a full second has gathered, polls the running ping or starts one.
 */
#include "net/socket/network_state.h"

#include "platform/base/settings.h"
#include "platform/core/time.h"
#include "util/log_value.h"

std::string NetworkState::PINGIP() {
    RW_PATCH_STATIC(NetworkState, PINGIP);
    return engine::Settings::Get("net.pingAddress", "127.0.0.1");
}

void NetworkState::Update() {
    RW_PATCH(NetworkState, Update);
    signaTime += engine::Time::DeltaTime();
    if (signaTime < 1.0f) return;
    // Subtracting keeps the remainder: 1.25 leaves 0.25 towards the next step.
    signaTime -= 1.0f;
    if (ping) {
        delayTime = static_cast<float>(ping->time());
        if (Txt_Times) Txt_Times->SetText(LogValue(delayTime).Text() + " ms");
        if (!ping->isDone()) return;
        ping.reset();
    }
    // Reached without a ping or straight after an answer was shown.
    ping = std::make_unique<engine::Ping>(PINGIP());
}

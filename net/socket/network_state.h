#pragma once
// Shows the ping time to the address of the setting "net.pingAddress" (127.0.0.1 when unset):
// once a second of game time the running ping's ms (-1 while unanswered) followed by " ms"; a
// ping is kept until it is answered, then the next one starts.

#include <memory>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/ping.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

class NetworkState : public engine::MonoBehaviour {
public:
    static std::string PINGIP();

    void Update() override;

    engine::Ref<engine::Text> Txt_Times;  // set in the scene
    float signaTime = 0.0f;
    std::unique_ptr<engine::Ping> ping;
    float delayTime = 0.0f;

    RW_PATCH_BASE(NetworkState, engine::MonoBehaviour, Update, void());
};

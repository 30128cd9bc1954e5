#pragma once
// The speaking-level bar of a voice-chat member: while the member speaks the bar rises and falls
// between 0 and 24 units high; it stops 1 second (game time) after the last report of speech.

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class VoiceChatSay : public engine::MonoBehaviour {
public:
    static constexpr float kBarHeight = 24.0f;
    static constexpr float kTop = 1.05f;
    static constexpr float kQuietAfter = 1.0f;

    VoiceChatSay() = default;
    VoiceChatSay(const VoiceChatSay& other)
        : engine::MonoBehaviour(other),
          image(other.image),
          speed(other.speed),
          Txt_VoiceSayDest(other.Txt_VoiceSayDest),
          Txt_VoiceSayName(other.Txt_VoiceSayName) {}

    void Start() override;
    void Update() override;
    // The member spoke: the bar moves until 1 second after the last call. Only while the object is
    // active in the scene.
    void DoSay();
    // Level and bar to 0, both labels emptied.
    void Stop();

    engine::Ref<engine::RectTransform> image;
    bool isSay = false;
    bool isAdd = false;
    float speed = 0.05f;
    float curval = 0.0f;
    engine::Ref<engine::Text> Txt_VoiceSayDest;
    engine::Ref<engine::Text> Txt_VoiceSayName;

private:
    engine::Coroutine QuietAfterWait();
    void SetBar(float level);

    engine::CoroutineHandle m_wait;
};

/*
 * Swings a level up and down while speech is reported and shows it as the height of a bar. DoSay
 * starts the swing and restarts the wait that ends it through Stop; Update moves the level in
 * between.
 */
#include "ui/controls/layout/voice_chat_say.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

void VoiceChatSay::Start() {
    RW_PATCH(VoiceChatSay, Start);
    Stop();
}

void VoiceChatSay::SetBar(float level) {
    RW_PATCH(VoiceChatSay, SetBar, level);
    engine::RectTransform* bar = image.Get();
    if (!bar) return;
    const engine::Vector2 size = bar->SizeDelta();
    // The level swings up to 1.05 and can dip below 0; clamping holds the bar at 24 or 0 there.
    bar->SetSizeDelta(engine::Vector2{size.x, engine::Mathf::Clamp01(level) * kBarHeight});
}

void VoiceChatSay::Stop() {
    RW_PATCH(VoiceChatSay, Stop);
    isSay = false;
    curval = 0.0f;
    SetBar(0.0f);
    if (engine::Text* dest = Txt_VoiceSayDest.Get()) dest->SetText("");
    if (engine::Text* name = Txt_VoiceSayName.Get()) name->SetText("");
    m_wait = engine::CoroutineHandle{};
}

engine::Coroutine VoiceChatSay::QuietAfterWait() {
    auto wait = engine::WaitForSeconds(kQuietAfter);
    co_await wait;
    isSay = false;
    Stop();
}

void VoiceChatSay::DoSay() {
    RW_PATCH(VoiceChatSay, DoSay);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    isSay = true;
    // The earlier wait must go first, or it would silence the bar while the member still speaks.
    if (m_wait.IsRunning()) StopCoroutine(m_wait);
    m_wait = StartCoroutine(QuietAfterWait());
}

void VoiceChatSay::Update() {
    RW_PATCH(VoiceChatSay, Update);
    if (!isSay) return;
    if (isAdd) {
        curval += speed;
        if (curval >= kTop) isAdd = false;
    } else {
        curval -= speed;
        if (curval <= 0.0f) isAdd = true;
    }
    SetBar(curval);
}

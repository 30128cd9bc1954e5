/*
 * Keeps one audio listener at the pose of a chosen transform. Follow creates the listener object
 * on first use and sets its target; Awake registers the instance and starts the coroutine that
 * copies the pose at each end of frame.
 */
#include "audio/sound_listener.h"

#include "foundation/patch/patch_hook.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"

SoundListener* SoundListener::Follow(engine::Transform* target) {
    RW_PATCH_STATIC(SoundListener, Follow, target);
    if (!engine::Player::Current()) return nullptr;
    SoundListener* listener = s_instance.Get();
    if (!listener) {
        engine::GameObject* go = engine::GameObject::Create("SoundListener");
        go->AddComponent<engine::AudioListener>();
        listener = go->AddComponent<SoundListener>();
    }
    listener->m_target = target;
    // Taken at once, so the pose is right before the next end of frame.
    listener->TakeTargetPose();
    return listener;
}

void SoundListener::Awake() {
    RW_PATCH(SoundListener, Awake);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    if (!s_instance) s_instance = this;
    StartCoroutine(FollowEachFrame());
}

void SoundListener::OnDestroy() {
    RW_PATCH(SoundListener, OnDestroy);
    // A second listener that goes away must not clear the first one's registration.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void SoundListener::TakeTargetPose() {
    RW_PATCH(SoundListener, TakeTargetPose);
    if (engine::Transform* target = m_target.Get())
        GetTransform()->SetPositionAndRotation(target->Position(), target->Rotation());
}

engine::Coroutine SoundListener::FollowEachFrame() {
    for (;;) {
        auto endOfFrame = engine::WaitForEndOfFrame();
        co_await endOfFrame;
        TakeTargetPose();
    }
}

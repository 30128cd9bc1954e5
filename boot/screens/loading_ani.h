#pragma once
// The scene-loading transitions: the cloud (LoadingAni: clouds close, the next scene loads behind
// them, they open again, with a time-out message after 9 s), the fire flash (LoadingFireAni) and
// the newer overlay with its tower-climb variant (LoadingNewAni). Each puts itself under the entry
// component's UI camera when it wakes, registers as `instance` when none is, and hides when it
// starts. Their waits are the timer manager's (scaled game time, keyed by callback); a destroyed
// animation's timers read as missing. The scripts hear "OnCloudShowlLoadView",
// "OnCloudCloselLoadView", "SceneLoadClose" and "ShowCloudTimeOut". Main thread only.

#include <cstdint>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// The cloud's clip calls PauseCloudAniEvent once the clouds cover the screen and StopCloudAniEvent
// at its end; each show plays the clip from its start.
class LoadingAni : public AbsComMono, public engine::AnimationEventReceiver {
public:
    static LoadingAni* instance() { return s_instance.Get(); }
    // The three transitions and the tips.
    static void BindScript(ScriptBinder& b);
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowCloudCloseAni(std::function<void()> callBack);
    void ShowCloudCloseAni(std::function<void()> callBack, engine::Transform* parent);
    void ShowCloudOpenAni(std::function<void()> callBack);
    // The scene is ready: the clouds open.
    void ShowCloudOpenAni();
    // The clip's event once the clouds cover the screen.
    void PauseCloudAniEvent();
    // The clip's event at its end.
    void StopCloudAniEvent();
    void stopShowTimeTcik();

    engine::Animator* animator();

    std::function<void()> callback;
    bool invokeCallBack = false;
    bool open = false;
    std::int32_t showTime = 0;

private:
    void StartTick();
    // One second of the time-out tick.
    void ShowTimeTick();
    void UnderUICamera();
    // The clip from its start, at speed 1.
    void PlayFromStart();

    engine::Ref<engine::Animator> m_animator;
    static inline engine::Ref<LoadingAni> s_instance;
};

class LoadingFireAni : public AbsComMono {
public:
    static LoadingFireAni* instance() { return s_instance.Get(); }

    void Awake() override;
    void Start() override;

    // Shows; CloseAni after 0.4 s.
    void ShowFireOpenAni(std::function<void()> callBack);
    // Runs and clears the callback; 0.6 s later hides and switches the input mask off.
    void CloseAni();

    std::function<void()> callback;

private:
    void HideAfterClose();
    static inline engine::Ref<LoadingFireAni> s_instance;
};

class LoadingNewAni : public AbsComMono {
public:
    static LoadingNewAni* instance() { return s_instance.Get(); }

    void Awake() override;
    void Start() override;

    // Chooses the background, shows, fires "OnCloudShowlLoadView"; CloseAni after 0.3 s (or
    // delayTime) when isAutoClose.
    void ShowNewLoadingOpenAni(std::function<void()> callBack, bool isAutoClose);
    void ShowNewLoadingOpenAni(std::function<void()> callBack, float delayTime, bool isAutoClose);
    // Input mask off, runs and clears the callback; 1 s later restores the plain background,
    // hides and fires "OnCloudCloselLoadView".
    void CloseAni();

    std::function<void()> callback;
    engine::Ref<engine::Transform> imageTran;
    engine::Ref<engine::Transform> imageTranTa;
    engine::Ref<engine::Transform> imageBjTran;
    engine::Ref<engine::Transform> jiazaizhongTran;

private:
    void ChooseBackground();
    void FinishClose();
    static inline engine::Ref<LoadingNewAni> s_instance;
};

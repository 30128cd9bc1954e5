#pragma once
// Decorations of event windows and showcase screens, one motion each: the flying creature (Kun),
// the rain of red envelopes, a wiggling envelope, the running thief, two floating tips taking
// turns, a delayed action, the class-change showcase with its phase timers, a breathing logo and
// a constant spin. Random draws come from engine::UiRandom.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/abs_com_mono.h"

class FadeInOut;

// The markers are found by name: "KunPostion" (home, its children the resting creature) and
// "HunBaoKunPostion" (the red-envelope spot).
class Kun : public AbsComMono {
public:
    using CallBack = Delegate<void()>;

    // Flies to the envelope spot over duration s (scale to 1 over duration - 5 s, none when
    // negative) with the resting creature hidden; at the end shows it again and destroys itself.
    void SpwanAnimationForHongbaoKun(std::int32_t duration);
    // Flies home over duration s replacing the resting creature; mCallBack when the scale ends.
    void SpwanAnimation(std::int32_t duration, CallBack callback);
    // Out to local x 1000 over 10 s, then in from -1000 back home over 8 s, once.
    void HideAndShowAnimation();
    // The same, linear and 8 s each way, for ever.
    void LoopMoveAnimation();

    CallBack mCallBack;

private:
    void SetDrawOrder(int order);
};

class HongbaoRain : public AbsComMono {
public:
    void Awake() override;
    void Update() override;
    void StartRain(float time, float callBackTime, std::function<void()> callBack);
    // One envelope under the rain area at x in -621..620, turned -40..29 degrees, falling to
    // local y -3000 over 5 s, then destroyed.
    void CreateItem();

    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> effectMask;
    engine::Ref<engine::Image> image;
    std::function<void()> callBack;
    float time = 0.0f;
    float callBackTime = 0.0f;
    bool isStart = false;
    float CreateOneTime = 0.05f;
    float CreateTempTime = 0.0f;
};

class ShakeHongbao : public AbsComMono {
public:
    void Start() override;
    // Bursts of loopTime swings (-10, +10, 0 degrees about z), then delayTime, for ever.
    void ToShake();
    void ReStartShake();
    // Kills the sequence and stands the envelope upright.
    void StopShake();

    float duration = 0.08f;
    float delayTime = 10.0f;
    std::int32_t loopTime = 3;
    bool StartEnable = true;
    engine::SequencePtr sequence;
};

class XiaoTou : public AbsComMono {
public:
    // Runs distance along local x over duration s (linear), then hides and goes back home.
    void MoveXiaoTou(std::int32_t duration, std::int32_t distance);
};

class BugSwitch : public AbsComMono {
public:
    void OnEnable() override;
    void OnDisable() override;
    // One more switching routine.
    void StartShow();

    bool isSwitch = true;
    engine::Ref<FadeInOut> child1;
    engine::Ref<FadeInOut> child2;
    float totalTime = 7.0f;

private:
    engine::Coroutine Switching();
};

class UIEffectComplete : public engine::MonoBehaviour {
public:
    void OnDisable() override;
    void OnDestroy() override;
    // On an active object: restarts the countdown (callbackTime 0 keeps the stored time).
    void SetCallBack(float callbackTime, std::function<void()> callback);
    void Reset();
    void Stop();

    float callbackTime = 1.0f;
    std::function<void()> callback;

private:
    engine::Coroutine Countdown(float seconds);
    engine::CoroutineHandle m_countdown;
};

class HeroTrunkContrl : public AbsComMono {
public:
    void Start() override;
    void OnDisable() override;
    void playAni(std::vector<std::int32_t> campIds, std::function<void()> callBack,
                 std::function<void()> callBack1);
    void playEndAni2();
    void EndAni();
    // The icon anchor of campid (1-based) as a local point of parent, through zhuanzhiCamera and
    // the game entry's UI camera; zero for a camp outside the list.
    engine::Vector3 getPosVec3(std::int32_t campid, engine::RectTransform* parent);

    engine::Ref<engine::Transform> processAni;
    engine::Ref<engine::Transform> turnAni;
    engine::Ref<engine::Transform> model1;
    engine::Ref<engine::Transform> model2;
    float processTime = 0.0f;
    float turnTime = 0.0f;
    std::vector<engine::Ref<engine::Transform>> trackList;
    std::vector<engine::Ref<engine::Transform>> bodyList;
    std::function<void()> callback;
    std::function<void()> callback1;
    engine::Ref<engine::Camera> zhuanzhiCamera;
    std::vector<engine::Ref<engine::Transform>> UIIconList;
};

class ImageColorA : public AbsComMono {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Image> Logo;
    std::int32_t c = 1;
    float ColorAlpha = 0.3f;
};

class RotationGameObject : public engine::MonoBehaviour {
public:
    void Update() override;

    bool isClockwise = true;
    bool isXAxis = false;
    bool isYAxis = false;
    bool isZAxis = true;
    // Degrees per frame.
    float PreValue = 1.0f;
    float value = 0.0f;
};

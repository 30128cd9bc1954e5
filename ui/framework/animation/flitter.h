#pragma once
// Configurable scale tweens that designers put on UI elements: Flitter is the base with its play
// styles and lifecycle; AOTweenScale plays its object's local scale between Form and To;
// AOTweenBigScale restarts from Form each time it is enabled.

#include "foundation/base/delegate.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class Flitter : public AbsComMono {
public:
    enum class Style { Once = 0, Loop = 1, Repeatedly = 2, PingPong = 3 };
    // Declared with the component; nothing reads it.
    enum class PlayType { PlayForward = 0, PlayReverse = 1 };
    using FlitterComplete = Delegate<void()>;

    // Sets a do-nothing OnComplete when none was assigned, then DoAwake().
    void Awake() override;
    // PlayForward() when IsStartRun.
    void Start() override;

    virtual void DoAwake();
    virtual void DoStart();
    virtual void PlayForward();
    virtual void PlayReverse();
    virtual void StartValue();
    virtual void EndValue();
    virtual void SetAlpha(float startalpha, float alpha, float animTime, std::int32_t style);

    bool IsStartRun = true;
    Style style = Style::Once;
    // Called only by the Once style.
    FlitterComplete OnComplete;

    static void BindScript(ScriptBinder& b);
};

// Legs of one scale tween each over Time seconds; IsStop (Stop, StopReset) ends the chaining.
//   Once: snap to from, tween to `to`, then OnComplete.   Loop: the same again until stopped.
//   Repeatedly: from -> to, then back to from once.       PingPong: from the current scale to
//   `to`, then the other way, for ever until stopped.
class AOTweenScale : public Flitter {
public:
    void PlayForward() override;
    void PlayReverse() override;
    // Lets the running leg finish; no further leg starts.
    void Stop();
    // Stops, kills the transform's tweens without completing them and snaps to Form.
    void StopReset();
    // Form (StartValue) or To (EndValue) becomes the current local scale.
    void StartValue() override;
    void EndValue() override;

    engine::Transform* myTransform();
    void SetmyTransform(engine::Transform* transform) { tr = transform; }
    engine::Vector3 Scale();

    engine::Vector3 Form{1.0f, 1.0f, 1.0f};
    engine::Vector3 To{1.0f, 1.0f, 1.0f};
    float Time = 1.0f;
    engine::Ref<engine::Transform> tr;
    bool IsStop = false;

private:
    void Play(engine::Vector3 from, engine::Vector3 to);
    // One leg of the style; `back` is the second leg of Repeatedly.
    void Leg(engine::Vector3 from, engine::Vector3 to, bool snap, bool back);
};

class AOTweenBigScale : public AOTweenScale {
public:
    // StopReset() then PlayForward().
    void OnEnable() override;
};

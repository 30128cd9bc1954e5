#pragma once
// The hero hall's turntable: paused, it counts towards turning by itself; it follows drags and
// snaps to a table the shortest way round; the table in front is the current one, and each change
// of it switches the tables and tells the scripts ("UpdateQunyingHallCurTable"). Main thread.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "util/abs_com_mono.h"

class QunyingTable;
class ScriptBinder;

class QunyingRotate : public AbsComMono {
public:
    using Callback = std::function<void(std::int32_t)>;

    static void BindScript(ScriptBinder& b);
    static inline engine::Ref<QunyingRotate> instance;

    void StopRotate();
    // Turns by 0.21 x f degrees (f: the pointer's horizontal movement).
    void DragStart(float f);
    void DragEnd();
    // Snaps table clickIdx (0: the current one) to the front; duration is not used (the speed is
    // fastSpeedProp). An index outside degrees is ignored (reported); a speed of 0 or less lands
    // at once.
    void StartFastRotate(std::int32_t clickIdx, float duration, Callback callback);
    // The table in front of `target`; the switch and the message when it changed; then callback.
    void CheckCurTable(const Callback& callback);
    // The node's angle about the vertical axis, as the engine reports it.
    float NodeAngle() const;
    std::int32_t ClickIndex() const { return clickIndex; }

    bool isStop = false;
    float stopTime = 0.0f;
    float stopTimeLimit = 0.0f;
    float timeLimit = 0.0f;
    float speed = 0.0f;
    float fastSpeedProp = 0.0f;
    float target = 0.0f;
    bool isAuto = false;
    bool isFast = false;
    std::vector<engine::Ref<QunyingTable>> tables;
    std::vector<float> degrees;
    std::vector<float> degreeLimit;
    std::int32_t curTableIdx = 1;
    float studyTurnTime = 0.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetAngle(float angle);

    std::int32_t clickIndex = -1;
    engine::SequencePtr anim;
};

#pragma once
// The simulator's on-screen log: a hidden scroll view of progress lines, opened and closed by its
// button. Lines written while it is hidden are lost; without a log in the scene, writing does
// nothing.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class ScriptBinder;

class test_log : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);
    // The log that woke last; null without one.
    static test_log* Inst() { return s_inst.Get(); }
    // Log(str) on the scene's log, when there is one.
    static void Write(const std::string& str);

    void Awake() override;
    void Log(const std::string& str);

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value);
    bool IsClose() const { return _isClose; }
    void SetIsClose(bool value) { _isClose = value; }
    float IsCloseTime() const { return _isCloseTime; }
    void SetIsCloseTime(float value) { _isCloseTime = value; }

    engine::Ref<engine::Text> mTxt;
    engine::Ref<engine::GameObject> mScrollView;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Button> Clic;

private:
    static inline engine::Ref<test_log> s_inst;
    bool _isActive = true;
    bool _isClose = false;
    float _isCloseTime = 3;
};

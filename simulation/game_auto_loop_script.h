#pragma once
// The simulator scene's loop component: runs the loop's step every frame while auto-run is on,
// and holds the scripts' report that fights can start. Its child "Button" opens "MainWindow".

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

class ScriptBinder;

class GameAutoLoopScript : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);
    // The first component that woke; null before.
    static GameAutoLoopScript* Instance() { return instance.Get(); }

    void Awake() override;
    // GameAutoLoopMgr.Run while startRun is on.
    void Update() override;
    void SetIsGameReady();

    engine::Ref<engine::Button> btn1;
    bool startRun = true;
    bool IsGameReady = false;

private:
    static inline engine::Ref<GameAutoLoopScript> instance;
};

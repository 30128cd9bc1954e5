#pragma once
// The simulator's debug panel: auto-run on and off, a task entered by hand, the access key (shown
// masked) with the task-type filter, and the switch between the test and the production
// automation server. GameAutoEnableScript holds the panel and the on-screen log for the scripts.

#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class ScriptBinder;

class GameAutoAIScript : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);
    void Awake() override;
    // "cs_game_fight_start": the scripts say fights can start.
    void OnRun();

    // The panel's buttons.
    void OnAutoRun();
    void OnManualTask();
    void OnKeyAndTaskType();
    void OnSwitchServer();

    engine::Ref<engine::Button> btn1, btn2, btn3, btnswitchPro;
    engine::Ref<engine::Text> Text1, Text2, proText;
    engine::Ref<engine::InputField> inputField1, inputField2, inputField3, inputField4, inputField5,
        inputField6;
    bool startRun = false;

    // What Text2 shows of a key: one '*' per character.
    static std::string MaskedKey(const std::string& key);

    // The panel that woke last (the one "cs_game_fight_start" reaches).
    static GameAutoAIScript* Panel() { return s_panel.Get(); }

private:
    void ShowAutoRun();
    void ShowServer();
    static inline engine::Ref<GameAutoAIScript> s_panel;
};

class GameAutoEnableScript : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);
    // The instance; null (with "Awake error" in the error log) before one woke.
    static GameAutoEnableScript* Instance();
    void Awake() override;

    engine::Ref<engine::GameObject> gameAutoAiLog;
    engine::Ref<engine::GameObject> gameAutoAiMain;

private:
    static inline engine::Ref<GameAutoEnableScript> _instacne;
};

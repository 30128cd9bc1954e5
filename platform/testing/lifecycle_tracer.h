#pragma once
// A MonoBehaviour that writes "label.Callback" for each callback it gets, with optional hooks, and
// a fixture whose trace outlives its player (the player's teardown still calls OnDestroy).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"

namespace engine::testing {

using Trace = std::vector<std::string>;

class Tracer : public MonoBehaviour {
public:
    Tracer(Trace* trace, std::string label) : trace(trace), label(std::move(label)) {}

    Trace* trace;
    std::string label;
    int value = 0;  // state that Instantiate must copy
    std::function<void(Tracer&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable,
        onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)", {}); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)", {}); }
    void OnApplicationQuit() override { Note("Quit", {}); }

private:
    void Note(const char* what, const std::function<void(Tracer&)>& hook) {
        if (trace) trace->push_back(label + "." + what);
        if (hook) hook(*this);
    }
};

inline Player::Settings FixedSettings(double frameDt = 0.02, double fixedStep = 0.02) {
    Player::Settings s;
    s.mode = Player::Mode::FixedDelta;
    s.fixedDeltaTime = frameDt;
    s.fixedTimestep = fixedStep;
    return s;
}

class PlayerTest : public ::testing::Test {
protected:
    Tracer* AddTracer(GameObject* go, const std::string& label) {
        return go->AddComponent<Tracer>(&trace, label);
    }
    // The trace so far; starts a new one.
    Trace Take() {
        Trace out;
        out.swap(trace);
        return out;
    }

    Trace trace;  // before the player: its teardown writes here
    Player player{FixedSettings()};
};

}  // namespace engine::testing

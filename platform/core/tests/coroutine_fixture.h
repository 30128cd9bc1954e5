#pragma once
// What the coroutine tests share: a player of fixed frames, a host that tells in which callback
// a routine goes on, and counted frames.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine::coroutine_test {

inline constexpr double kFrame = 0.125;  // exact in binary: sums of frames compare exactly

inline Player::Settings FixedFrames() {
    Player::Settings s;
    s.mode = Player::Mode::FixedDelta;
    s.fixedDeltaTime = kFrame;
    s.fixedTimestep = kFrame;  // one fixed step per frame at time scale 1
    return s;
}

// Remembers which callback ran last, so a coroutine can tell in which phase it goes on.
class Host : public MonoBehaviour {
public:
    std::string last = "none";
    std::function<void()> onStart, onFixedUpdate, onUpdate, onLateUpdate;  // each runs once

    void Start() override { RunOnce(onStart); }
    void FixedUpdate() override {
        last = "FixedUpdate";
        RunOnce(onFixedUpdate);
    }
    void Update() override {
        last = "Update";
        RunOnce(onUpdate);
    }
    void LateUpdate() override {
        last = "LateUpdate";
        RunOnce(onLateUpdate);
    }

    // "<last callback>@<frame>"
    std::string Where() const { return last + "@" + std::to_string(Time::FrameCount()); }

private:
    static void RunOnce(std::function<void()>& hook) {
        if (hook) std::exchange(hook, nullptr)();
    }
};

// A player with one host object; only one player may live at a time.
struct Stage {
    Player player{FixedFrames()};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Counts live coroutine frames: each body that declares one holds it until its frame is freed.
struct Token {
    explicit Token(int& counter) : live(counter) { ++live; }
    ~Token() { --live; }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    int& live;
};

using Trace = std::vector<std::string>;

inline Coroutine Forever(int& live, int& steps) {
    Token token(live);
    for (;;) {
        co_await NextFrame();
        ++steps;
    }
}

inline Coroutine Frames(int frames, Trace& trace, const Host& host, std::string name) {
    trace.push_back(name + " begin " + host.Where());
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    trace.push_back(name + " end " + host.Where());
}

}  // namespace engine::coroutine_test

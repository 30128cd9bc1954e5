#pragma once
// Game time of the running Player. Only the player advances it; without a player the getters read
// zero (time scale 1, fixed step 0.02 s) and the setters throw std::logic_error.
//
// Clocks are kept in double (a float clock loses milliseconds after hours); the float accessors
// are the engine's. Inside FixedUpdate, GetTime() and DeltaTime() read the fixed clock and step.

namespace engine {

// The clocks as the player keeps them.
struct TimeState {
    double time = 0.0;           // game time: sum of scaled deltas
    double deltaTime = 0.0;      // this frame's scaled delta
    double unscaledTime = 0.0;   // sum of frame deltas
    double unscaledDelta = 0.0;  // this frame's delta, not capped
    double realtime = 0.0;       // since the player started (fixed-delta mode: frames * step)
    double levelLoadTime = 0.0;  // game time when the scene was last cleared for a load
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float GetTime();
    static double TimeAsDouble();
    static float DeltaTime();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float UnscaledDeltaTime();
    static double RealtimeSinceStartup();
    // Game time since the scene was last cleared for a load (Scene::Clear), or since start.
    static float TimeSinceLevelLoad();
    static float TimeScale();
    // Negative or not finite is logged as an error and ignored.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // Must be positive and finite (otherwise logged and ignored).
    static void SetFixedDeltaTime(float step);
    static float FixedTime();
    static double FixedTimeAsDouble();
    // A frame's unscaled delta counts at most this much game time.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Frames begun so far (1 during the first frame).
    static int FrameCount();
    static bool InFixedTimeStep();
};

}  // namespace engine

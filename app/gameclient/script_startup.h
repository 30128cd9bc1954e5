#pragma once
// The client's start-up of the script side, in frames that `--frames` does not count: TimerManager,
// TimerService, then ZluaMgr (the preload step: the listed scripts, the entry script), then the
// config tables ("TableLoadFinished" reaches the scripts). Then the frames run watched: any
// script error (entry, message, update, `--script`) is printed to standard error and ends the run.

#include <memory>
#include <string>

namespace engine {
class Player;
}

namespace gameclient {

// Runs the file as one chunk in ZluaMgr's environment (the scripts' own); false on an error, which
// is printed and reported.
bool RunScriptFile(const std::string& path);

class ScriptStartup {
public:
    ScriptStartup();
    ~ScriptStartup();

    // False, after printing why, when start-up cannot go on.
    bool Start(engine::Player& player, bool tables);
    // RunScriptFile.
    bool RunScript(const std::string& path) { return RunScriptFile(path); }
    // Runs the frames; false (printed) at the first script error.
    bool RunFrames(engine::Player& player, int frames);
    // False (printed) once a script error happened in the frames run by the caller.
    bool CheckFrame();
    // Puts the stand-ins back before the player goes.
    void Stop();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace gameclient

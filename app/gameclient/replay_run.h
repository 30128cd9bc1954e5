#pragma once
// `--replay FILE`: the replay file played headless in the replay scene at the fixed step until
// "GameOver", then one line "replay: <p>/<n> frames played, <o> objects, <w> waits timed out".
// A file that cannot be read, or that the player refuses, prints its refusal and answers 1.

#include <cstdio>
#include <functional>
#include <string>

namespace engine {
class Player;
}

namespace gameclient {

// At most this much game time is played after the start.
inline constexpr double kReplayMaxSeconds = 900.0;

// `frame` (if set) runs after each frame; false stops the run (a script error). `line` gets the
// summary (the caller prints it last); refusals go to `err`.
int RunReplay(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
              std::string& line, std::FILE* err);

}  // namespace gameclient

#pragma once
// `--replay FILE`: the replay file played headless in the replay scene at the fixed step until
// "GameOver", then one line "replay: <p>/<n> frames played, <o> objects, <w> waits timed out".
// A file that cannot be read, or that the player refuses, prints its refusal and answers 1.
// `--replay-check FILE`: the same playback, with the playback trace taken as it plays (the
// recorded kinds' messages the handlers fire, each replayed object's pose when the clock reaches
// each kept key, the units shown at the end); its summary line, then "traces agree" or the first
// difference from the live trace FILE + ".trace". Answers 1 when they differ or that file is
// missing.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Player;
}

namespace gameclient {

// At most this much game time is played after the start.
inline constexpr double kReplayMaxSeconds = 900.0;
inline constexpr const char* kTracesAgree = "traces agree";

// `frame` (if set) runs after each frame; false stops the run (a script error). `line` gets the
// summary (the caller prints it last); refusals go to `err`.
int RunReplay(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
              std::string& line, std::FILE* err);

// `lines` gets the summary line and the verdict (the caller prints them last).
int RunReplayCheck(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
                   std::vector<std::string>& lines, std::FILE* err);

}  // namespace gameclient

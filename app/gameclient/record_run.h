#pragma once
// `--record`: the command plays the scripts' part of a recorded battle. Begin switches recording
// on before the stage fight (indices from the start, game id "demo", round 1) and starts the live
// trace; End, once the result is in, saves the replay as "demo_1.rep" in the replays folder,
// writes the live trace beside it ("demo_1.rep.trace") and answers two lines: "record: <path>,
// <n> bytes, <f> frames, <k> keys kept, <r> removed, continuous <true|false>" and the trace's
// summary line.

#include <string>
#include <vector>

#include "replay/replay_trace.h"
#include "replay/replay_trace_capture.h"

namespace gameclient {

inline constexpr const char* kRecordGameId = "demo";
inline constexpr int kRecordRound = 1;
inline constexpr const char* kTraceSuffix = ".trace";

class RecordRun {
public:
    void Begin();
    // A save error throws (the recording is ended all the same).
    std::vector<std::string> End();

private:
    ReplayTrace m_trace;
    ReplayTraceCapture::MessageTap m_tap;
};

}  // namespace gameclient

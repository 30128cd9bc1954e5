#pragma once
// `--record`: the command plays the scripts' part of a recorded battle. Begin switches recording
// on before the stage fight (indices from the start, game id "demo", round 1); End, once the
// result is in, saves the replay as "demo_1.rep" in the replays folder and answers the line
// "record: <path>, <n> bytes, <f> frames, <k> keys kept, <r> removed, continuous <true|false>".

#include <string>

namespace gameclient {

inline constexpr const char* kRecordGameId = "demo";
inline constexpr int kRecordRound = 1;

void BeginRecord();
// A save error throws (the recording is ended all the same).
std::string EndRecord();

}  // namespace gameclient

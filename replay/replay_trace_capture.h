#pragma once
// Filling a ReplayTrace: from a live battle while it is recorded, and from its playback. Both sides
// hear the script messages of the recorded kinds through the scripts' message manager; the live
// poses are the keys the saved recording kept, the played ones each replayed object's pose when
// the replay clock reaches each of those keys; the end counts the shown units under the own and
// the enemy spawn roots (recorded ones live, replayed ones in playback). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "replay/replay_trace.h"

class ReplayData;

namespace ReplayTraceCapture {

// The names of the script messages that recorded kinds bring back.
const std::vector<std::string>& MessageNames();

// Hears the messages of MessageNames() (MessageManager.AddListener of the scripts) into a trace,
// each at the frame `frameOf` answers when it is fired (none while it answers below 0); stops with
// Stop or its end.
class MessageTap {
public:
    using FrameOf = std::function<std::int32_t()>;
    MessageTap() = default;
    MessageTap(const MessageTap&) = delete;
    MessageTap& operator=(const MessageTap&) = delete;
    ~MessageTap();
    // False (nothing heard) when the scripts have no message manager to listen to.
    bool Start(ReplayTrace& trace, FrameOf frameOf);
    void Stop();

private:
    struct Sink;
    std::shared_ptr<Sink> m_sink;
    bool m_listening = false;
};

// The shown units under the own and the enemy spawn roots: with a recorder's component (live) or
// a replayed object's that has not ended (playback).
struct Shown {
    std::int32_t own = 0, enemy = 0;
};
Shown ShownRecorded();
Shown ShownReplayed();

// Live: keeps of the messages heard those the saved recording holds an event for: in each frame,
// of each message, the first as many as the frame has events of the kinds that fire it. A message
// the battle sends without recording it never comes back in playback, so it is not compared.
void KeepRecordedMessages(ReplayTrace& trace, const ReplayData& data);

// Live: every key the saved recording kept, at its frame.
void AddKeptKeys(ReplayTrace& trace, const ReplayData& data);

// Playback: call Sample once after each frame from the start on. A key is sampled in the first
// frame that ends with the replay clock at or past its time and either its object in the player's
// table or the key's frame played; its object then is missing if it has no live replayed object.
// The end is counted once the frame holding the End event has been played.
class PoseProbe {
public:
    explicit PoseProbe(const ReplayData& data);
    void Sample(ReplayTrace& trace);
    bool EndCounted() const { return m_endCounted; }

private:
    struct Key {
        float time;
        std::int32_t frame;
        std::int32_t position;  // of its frame in the file
        std::uint16_t index;
        char part;
    };
    std::vector<Key> m_keys;  // by time, then file order
    std::vector<bool> m_done;
    std::size_t m_first = 0;  // keys before it are all sampled
    std::int32_t m_endFrame = -1, m_endPosition = -1;
    bool m_endCounted = false;
};

// A pose in trace units: positions x and z by 200 and y by 10, rotations by 125, scales by 25,
// each rounded to the nearest unit (so a value read back from a key gives the key again).
std::vector<std::int32_t> PackPostion(float x, float y, float z);
std::vector<std::int32_t> PackRotation(float x, float y, float z, float w);
std::vector<std::int32_t> PackScale(float x, float y, float z);

}  // namespace ReplayTraceCapture

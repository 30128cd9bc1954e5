/*
 * Plays a replay file through ReplayManager, either for a summary or to compare it with the trace
 * taken live. Both entry points use Start to load the file and Play to run the frames, then read
 * the outcome from ReplayManager's shared counts. Start has to succeed before the replay's data is
 * used. Play's answer only tells whether `frame` stopped it; whether the replay reached its end is
 * read from game_over.
 */
#include "app/gameclient/replay_run.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "app/gameclient/record_run.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "replay/replay_data.h"
#include "replay/replay_manager.h"
#include "replay/replay_trace.h"
#include "replay/replay_trace_capture.h"

namespace gameclient {

namespace {

// Reads and starts the file; 1 (its refusal on `err`) when it cannot.
int Start(const std::string& file, std::FILE* err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(err, "replay: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The player keeps its reason for refusing in the counts, so it is read from there for the
    // message.
    if (!ReplayManager::StartReplay(bytes)) {
        std::fprintf(err, "replay: %s: %s\n", file.c_str(), ReplayManager::counts().refusal.c_str());
        return 1;
    }
    return 0;
}

// Frames until "GameOver" (or the time limit); `after` runs after each. False: a script error.
bool Play(engine::Player& player, const std::function<bool()>& frame, const std::function<void()>& after) {
    const double step = player.GetSettings().fixedDeltaTime;
    // The time limit becomes a number of frames, so the machine's speed does not matter: with a
    // step of 0.02 s, 900 s give 45000 frames.
    const auto limit = static_cast<std::int64_t>(kReplayMaxSeconds / step);
    for (std::int64_t i = 0; i < limit && ReplayManager::counts().game_over == 0; ++i) {
        player.RunFrame();
        // Runs before `frame`, so the frame on which `frame` stops the run has still been sampled.
        if (after) after();
        if (frame && !frame()) return false;
    }
    // Reaching the limit also answers true; the callers find game_over still 0 and answer 1.
    return true;
}

}  // namespace

int RunReplay(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
              std::string& line, std::FILE* err) {
    if (Start(file, err) != 0) return 1;
    if (!Play(player, frame, {})) return 1;
    const ReplayManager::Counts& counts = ReplayManager::counts();
    const ReplayData* data = ReplayManager::data();
    const std::size_t stored = data ? data->frames.size() : 0;
    // Filled in also when the time limit was hit, so the caller can show how far the playback
    // came; after a refusal or a script error `line` is untouched.
    line = fmt::format("replay: {}/{} frames played, {} objects, {} waits timed out", counts.frames_played,
                       stored, counts.objects, counts.waits_timed_out);
    return counts.game_over > 0 ? 0 : 1;
}

int RunReplayCheck(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
                   std::vector<std::string>& lines, std::FILE* err) {
    std::string why;
    // The live trace is read first, so a missing one ends the check before any playback.
    const std::optional<ReplayTrace> live = ReplayTrace::Read(file + kTraceSuffix, &why);
    if (!live) {
        std::fprintf(err, "replay-check: %s\n", why.c_str());
        return 1;
    }
    if (Start(file, err) != 0) return 1;
    ReplayTrace played;
    ReplayTraceCapture::MessageTap tap;
    // The tap and the probe both write into `played`, one as messages come and the other after
    // each frame.
    tap.Start(played, [] { return ReplayManager::PlayingFrame(); });
    ReplayTraceCapture::PoseProbe probe(*ReplayManager::data());
    const bool ran = Play(player, frame, [&probe, &played] { probe.Sample(played); });
    // Stopped before the summary and the comparison, so that `played` no longer changes, and also
    // when the run was broken off.
    tap.Stop();
    if (!ran) return 1;
    lines.push_back(played.Summary());
    const auto difference = ReplayTrace::FirstDifference(*live, played);
    lines.push_back(difference ? ReplayTrace::DifferenceLine(*difference) : kTracesAgree);
    // Agreement alone is not enough: a replay that never reached its game over answers 1 even if
    // the last line says the traces agree.
    return difference || ReplayManager::counts().game_over == 0 ? 1 : 0;
}

}  // namespace gameclient

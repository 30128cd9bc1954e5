#include "app/gameclient/peak_pvp_run.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/player.h"
#include "platform/core/time.h"
#include "simulation/peak_pvp_mgr.h"

namespace gameclient {

namespace {

struct PeakPvpRunState {
    std::int32_t ended = 0;
    std::int32_t closed = 0;  // matches whose final line or "not settled" line is out
};

// Real seconds the last match's final upload may still take once the match ended (its three
// attempts of ten seconds).
constexpr double kLastUploadSeconds = 35.0;

}  // namespace

int RunPeakPvp(engine::Player& player, const PeakPvpRunOptions& options, const std::function<bool()>& frame,
               std::FILE* out, std::FILE* err) {
    auto state = std::make_shared<PeakPvpRunState>();
    PeakPVPMgr::uploadAnswered = [state, out](const PeakPVPMgr::UploadAnswer& a) {
        std::string answer = a.answer;
        for (char& c : answer)
            if (c == '\n' || c == '\r') c = ' ';
        std::fprintf(out, "peakpvp: %s round %d winner %d %d ms upload %s\n", a.game_id.c_str(), a.round,
                     a.winner_id, a.durationTime, answer.c_str());
        if (a.finalTime > 0) {
            std::fprintf(out, "final %d %lld ms\n", a.final_winner_id, static_cast<long long>(a.finalTime));
            ++state->closed;
        }
        std::fflush(out);
    };
    PeakPVPMgr::matchEnded = [state, out] {
        ++state->ended;
        // No round of the match was settled: no final upload follows.
        if (PeakPVPMgr::round_count == 0) {
            std::fprintf(out, "peakpvp: %s not settled\n", PeakPVPMgr::GetGameID().c_str());
            std::fflush(out);
            ++state->closed;
        }
    };
    const auto stop = [] {
        PeakPVPMgr::uploadAnswered = nullptr;
        PeakPVPMgr::matchEnded = nullptr;
    };
    PeakPVPMgr::RequestPeakPVP();
    const double start = engine::Time::TimeAsDouble();
    const double limit = options.secondsPerMatch * options.matches;
    std::chrono::steady_clock::time_point endedAt{};
    while (state->closed < options.matches) {
        player.RunFrames(1);
        if (frame && !frame()) {
            stop();
            return 1;
        }
        const auto now = std::chrono::steady_clock::now();
        if (state->ended >= options.matches) {
            if (endedAt == std::chrono::steady_clock::time_point{}) endedAt = now;
            if (std::chrono::duration<double>(now - endedAt).count() >= kLastUploadSeconds) break;
        } else if (engine::Time::TimeAsDouble() - start >= limit) {
            std::fprintf(err, "peakpvp: %d of %d matches ended in %.0f s of game time\n", state->ended,
                         options.matches, limit);
            stop();
            return 1;
        }
    }
    // The poll that followed the last match ends before the client does (the server would see its
    // connection cut).
    const auto leaving = std::chrono::steady_clock::now();
    while (PeakPVPMgr::is_requested &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - leaving).count() <
               kLastUploadSeconds)
        player.RunFrames(1);
    stop();
    return state->ended >= options.matches ? 0 : 1;
}

}  // namespace gameclient

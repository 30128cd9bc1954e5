#include "app/gameclient/replay_run.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/player.h"
#include "platform/core/time.h"
#include "replay/replay_data.h"
#include "replay/replay_manager.h"

namespace gameclient {

int RunReplay(engine::Player& player, const std::string& file, const std::function<bool()>& frame,
              std::string& line, std::FILE* err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(err, "replay: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (!ReplayManager::StartReplay(bytes)) {
        std::fprintf(err, "replay: %s: %s\n", file.c_str(), ReplayManager::counts().refusal.c_str());
        return 1;
    }
    const double step = player.GetSettings().fixedDeltaTime;
    const auto limit = static_cast<std::int64_t>(kReplayMaxSeconds / step);
    for (std::int64_t i = 0; i < limit && ReplayManager::counts().game_over == 0; ++i) {
        player.RunFrame();
        if (frame && !frame()) return 1;
    }
    const ReplayManager::Counts& counts = ReplayManager::counts();
    const ReplayData* data = ReplayManager::data();
    const std::size_t stored = data ? data->frames.size() : 0;
    line = fmt::format("replay: {}/{} frames played, {} objects, {} waits timed out", counts.frames_played,
                       stored, counts.objects, counts.waits_timed_out);
    return counts.game_over > 0 ? 0 : 1;
}

}  // namespace gameclient

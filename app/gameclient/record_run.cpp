#include "app/gameclient/record_run.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "battle/flow/game_ctrl.h"
#include "replay/peak_pvp_file.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"

namespace gameclient {

void BeginRecord() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    RecordManager::is_record = true;
    RecordObject::ClearIndex();
    RecordManager::NewRecord(0, kRecordGameId, kRecordRound, ctrl ? ctrl->sceneName() : std::string());
}

std::string EndRecord() {
    std::string name;
    std::size_t bytes = 0;
    const bool continuous =
        RecordManager::EndRecord([&](const std::string& file, std::span<const std::uint8_t> data, float) {
            name = file;
            bytes = data.size();
        });
    const ReplayData& data = RecordManager::data();
    std::size_t kept = 0;
    std::int64_t removed = 0;
    for (const ReplayFrame& f : data.frames) {
        kept += f.postions.size() + f.rotations.size() + f.scales.size();
        removed += f.remove_keys;
    }
    if (name.empty()) return "record: nothing recorded";
    return fmt::format("record: {}, {} bytes, {} frames, {} keys kept, {} removed, continuous {}",
                       std::filesystem::path(PeakPVPFile::PathOf(name, ".rep")).lexically_normal().string(),
                       bytes, data.frames.size(), kept, removed, continuous);
}

}  // namespace gameclient

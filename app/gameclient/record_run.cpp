/*
 * Brackets a battle with a recording. Begin resets and starts RecordManager and lets the message
 * tap write into m_trace; End stops both, completes the same trace from the recorded data and
 * writes it out. End relies on a Begin before it.
 */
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

void RecordRun::Begin() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    RecordManager::is_record = true;
    RecordObject::ClearIndex();
    RecordManager::NewRecord(0, kRecordGameId, kRecordRound, ctrl ? ctrl->sceneName() : std::string());
    // The frame index is handed over as a function, so it can be read when it is needed and is not
    // fixed at the start.
    m_tap.Start(m_trace, [] { return static_cast<std::int32_t>(RecordManager::GetFrameIndex()); });
}

std::vector<std::string> RecordRun::End() {
    m_tap.Stop();
    // The End event lands in the newest frame: the units shown then close the trace.
    const ReplayTraceCapture::Shown shown = ReplayTraceCapture::ShownRecorded();
    // The shown units and the frame index are taken before EndRecord closes the recording.
    m_trace.AddEnd(RecordManager::GetFrameIndex(), shown.own, shown.enemy);
    std::string name;
    std::size_t bytes = 0;
    const bool continuous =
        RecordManager::EndRecord([&](const std::string& file, std::span<const std::uint8_t> data, float) {
            // If this callback does not run, the name stays empty, and the check below then
            // returns before a trace is written.
            name = file;
            bytes = data.size();
        });
    const ReplayData& data = RecordManager::data();
    std::size_t kept = 0;
    std::int64_t removed = 0;
    for (const ReplayFrame& f : data.frames) {
        // A frame with 4 positions, 3 rotations and 1 scale adds 8 kept keys.
        kept += f.postions.size() + f.rotations.size() + f.scales.size();
        removed += f.remove_keys;
    }
    if (name.empty()) return {"record: nothing recorded"};
    ReplayTraceCapture::KeepRecordedMessages(m_trace, data);
    ReplayTraceCapture::AddKeptKeys(m_trace, data);
    const std::string rep =
        std::filesystem::path(PeakPVPFile::PathOf(name, ".rep")).lexically_normal().string();
    m_trace.Write(rep + kTraceSuffix);
    return {fmt::format("record: {}, {} bytes, {} frames, {} keys kept, {} removed, continuous {}", rep,
                        bytes, data.frames.size(), kept, removed, continuous),
            m_trace.Summary()};
}

}  // namespace gameclient

#pragma once
// One recorded tick: its global and per-object events, split by class, with the tags that keep
// their order, and the packed transform keys.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/serialize/type_builder.h"
#include "replay/record_data_time.h"
#include "replay/record_transform.h"
#include "replay/replay_data_base.h"
#include "replay/replay_event.h"
#include "replay/replay_manager.h"
#include "replay/replay_object_event.h"
#include "replay/replay_timed_keys.h"

class ReplayFrame : public ReplayDataBase {
public:
    static constexpr int Shirk_Postion = 10;
    static constexpr int Shirk_Scale = 10;
    static constexpr std::size_t kMaxEvents = 65535;

    std::uint16_t index = 0;
    float time = 0;
    std::vector<std::shared_ptr<ReplayEvent>> events;
    std::vector<std::shared_ptr<ReplayEventSingle>> events_single;
    std::vector<std::shared_ptr<ReplayObjectEvent>> object_events;
    std::vector<std::shared_ptr<ReplayObjectEventSingle>> object_events_single;
    std::vector<std::shared_ptr<ReplayObjectEventByte>> object_events_byte;
    std::vector<std::shared_ptr<ReplayObjectEventFillAmount>> object_events_fillamount;
    std::vector<std::shared_ptr<ReplayObjectEventSliderValue>> object_events_slidervalue;
    std::vector<std::shared_ptr<ReplayObjectEventSetParent>> object_events_setparent;
    std::vector<std::uint16_t> tags;
    std::vector<std::uint8_t> tags_type;
    std::vector<RecordPostion> postions;
    std::vector<RecordRotation> rotations;
    std::vector<RecordScale> scales;

    // Not stored.
    std::vector<std::shared_ptr<ReplayDataBase>> combine_events;
    std::uint8_t record_type = 0;
    std::int32_t remove_keys = 0;

    ReplayFrame() = default;
    ReplayFrame(std::uint16_t index, float time);

    void AddPostion(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);
    void AddRotation(std::uint16_t index, std::uint8_t x, std::uint8_t y, std::uint8_t z, std::uint8_t w);
    void AddScale(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);
    // Files the event in the list of its exact class. "Not Find EventList" for any other class;
    // a frame refuses its 65536th event. Nothing changes on a refusal (ReplayException).
    void AddEvent(std::shared_ptr<ReplayDataBase> evt);
    void UpdateTag(std::uint8_t kind);
    std::uint16_t GetTotalCount() const;
    bool IsEmpty() const;
    void CombineEvent(std::uint8_t flag);
    void ProcesPostions(ReplayPostionTable& table) const;
    void ProcesRotation(ReplayRotationTable& table) const;
    void ProcesScale(ReplayScaleTable& table) const;
    void ProcesAlloc(std::vector<ReplayManager::AllocTask>& tasks) const;

    // Key thinning of a save: each key joins its object's history; a key the player can rebuild
    // from its neighbours (repeated, or on a steady movement) gets remove_flag.
    void ProcesPostionsShirk(RecordPostionHistory& table);
    void ProcesRotationShirk(RecordRotationHistory& table);
    void ProcesScalesShirk(RecordScaleHistory& table);
    // Drops the flagged keys, counting them in remove_keys.
    void RemoveTransform();
    // Packed values within Shirk_Postion / Shirk_Scale units summed over x, y, z; rotations all
    // four bytes equal.
    static bool CompareSame(const RecordPostion& a, const RecordPostion& b);
    static bool CompareSame(const RecordScale& a, const RecordScale& b);
    static bool CompareSame(const RecordRotation& a, const RecordRotation& b);
    // b lies on a steady movement from a to c: both gaps at most 1 s, turning by under 18 degrees
    // (dot > 0.95 |d1||d2|) and speeds differing by under 2 units a second.
    static bool CompareLerp(const engine::Vector3& a, float ta, const engine::Vector3& b, float tb,
                            const engine::Vector3& c, float tc);
    // Rotations: both gaps at most 1 s and turn rates differing by under 3 degrees a second.
    static bool CompareLerp(const RecordDataTime<RecordRotation>& a, const RecordDataTime<RecordRotation>& b,
                            const RecordDataTime<RecordRotation>& c);

    static ReplayFrame Reader(Rw::Serialize::RwBinaryReader& r);
    static void Writer(Rw::Serialize::RwBinaryWriter& w, const ReplayFrame& v);
    std::string ToString() const override;
    // Runs CombineEvent first, as the dump shows events in the order they were added.
    void WriteText(std::ostream& out) const override;
    static void Reflect(Rw::Reflection::TypeBuilder<ReplayFrame>& t) { t.Name("ReplayFrame", "replay"); }

private:
    std::size_t TotalEvents() const;
    std::vector<std::shared_ptr<ReplayDataBase>> Combined() const;
};

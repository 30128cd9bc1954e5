#pragma once
// The static recorder of a battle. While the scripts have switched `is_record` on, the battle
// code's hooks turn what happens into events and packed transform keys of the current tick's
// frame; once a tick the frame is closed and the next opened; EndRecord thins and saves the
// replay. Every hook answers at once while recording is off, without calling its factory.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "replay/replay_data.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Slider;
class Transform;
}  // namespace engine
class RecordObject;

class RecordManager {
public:
    RecordManager() = delete;

    using EventFactory = std::function<std::shared_ptr<ReplayDataBase>()>;
    using ObjectEventFactory = std::function<std::shared_ptr<ReplayObjectEventBase>()>;
    // (file name without folder and extension, compressed bytes, recorded milliseconds).
    using ResultCallback = std::function<void(const std::string&, std::span<const std::uint8_t>, float)>;

    // Stored frames carry a 16-bit index: no frame opens past this one.
    static constexpr std::uint16_t kMaxFrames = 65535;
    // Seconds per tick between two stored frames above which a recording counts as stalled.
    static constexpr float kMaxSecondsPerIndex = 3.0f;
    static constexpr const char* kNoRecordPath = "Eff_shouji_1";

    // The recording switch, set by the scripts.
    static inline bool is_record = false;

    // The replay being recorded (the finished one after EndRecord, until the next NewRecord).
    static ReplayData& data();
    // The newest frame (null before the first and once it was appended).
    static ReplayFrame* last_frame();
    // The frame that receives events and keys: last_frame, or a stored frame while a load that
    // started in it completes.
    static ReplayFrame* curr_frame();

    // --- recording life
    static void NewRecord(std::int32_t gameType, const std::string& game_id, std::int32_t round,
                          const std::string& scene);
    static void Update();
    static void NewFrame();
    static void AppendFrame();
    // False when not recording (nothing saved), when the recording stalled, overran its frames or
    // a ring of object indices (the file is saved then). A save error reaches the caller, with
    // the recording ended all the same.
    static bool EndRecord(const ResultCallback& callback);
    // Log type 4 (exception): condition + "\n" + stackTrace to the exception report.
    static void OnRecordLog(const std::string& condition, const std::string& stackTrace, std::int32_t type);

    // --- frames
    static std::uint16_t GetFrameIndex();
    static void SetCurrentFrame(std::uint16_t frameIndex);
    static void SetLastFrame();
    static bool IsCurrFrame();

    // --- events and keys
    static void RecordEvent(const EventFactory& factory);
    static void RecordObjectEvent(const ObjectEventFactory& factory);
    static void RecordPostion(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);
    static void RecordRotation(std::uint16_t index, std::uint8_t x, std::uint8_t y, std::uint8_t z,
                               std::uint8_t w);
    static void RecordScale(std::uint16_t index, std::int16_t x, std::int16_t y, std::int16_t z);

    // --- object indices
    static std::uint16_t AllocLoadIndex(const std::string& assetPath);
    static std::uint16_t AllocIndex(const std::string& assetPath);
    static std::uint16_t AllocTempPrefabIndex(engine::GameObject* object, engine::GameObject* prefab,
                                              engine::Transform* parent);
    static void AllocOver(engine::GameObject* object, std::uint16_t index);
    static void NewGameObject(engine::GameObject* object);
    static void BindObject(std::uint16_t index, RecordObject* component);
    static void RecordCache(engine::GameObject* object);

    // --- object state
    static void UpdateObject(engine::GameObject* object, bool alloc);
    static void UpdateRotation(engine::GameObject* object, bool alloc);
    static void UpdateScale(engine::GameObject* object, bool alloc);
    static void UpdateParent(engine::GameObject* object);
    static void SetRecord(engine::GameObject* object, bool on);
    static void RecordFollow(engine::GameObject* object);
    static void RecordActive(engine::GameObject* object);
    static void RecordSlider(engine::Slider* slider);
    // The image's fill amount as a byte when it moved by 0.03 or more since the last one noted.
    static void RecordFillAmount(engine::Image* image);
    static void Destroy(engine::GameObject* object);
    static void Recyle(engine::GameObject* object);

    // --- what the recorder knows beyond the replay
    // The live component bound to the index (null when unbound or ended).
    static RecordObject* BoundObject(std::uint16_t index);
    static std::size_t BoundCount();
    // Why the last EndRecord answered false though it saved (empty when it answered true).
    static const std::string& LastProblem();
    // Set once per recording when the recording cannot go on as the format needs: frames past
    // 65535 or a full ring of object indices. The first reason is kept and logged once.
    static void ReportOverflow(const std::string& reason);
    static bool Overflowed();
};

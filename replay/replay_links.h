#pragma once
// The battle's replay seam filled by the recorder: each hook of the battle code goes to
// RecordManager, and the neutral events the battle hands over become the replay's event records.
// While recording is off every hook answers 0 or false without calling its factory.

#include "battle/units/i_replay_links.h"
#include "foundation/serialize/value.h"

class ReplayLinks : public IReplayLinks {
public:
    bool IsRecording() const override;
    void RecordObjectEvent(const ByteEventFactory& factory) override;
    void RecordObjectSingleEvent(const ByteEventFactory& factory) override;
    void RecordNewObject(engine::GameObject* object) override;
    void RecordActive(engine::GameObject* object) override;
    void UpdateParent(engine::GameObject* object) override;
    void RecordDestroy(engine::GameObject* object) override;
    void UpdateObject(engine::GameObject* object, bool alloc) override;
    std::uint16_t AllocLoadIndex(std::string_view assetPath) override;
    std::uint16_t GetFrameIndex() override;
    void SetRecord(engine::GameObject* object, bool record) override;
    std::uint8_t RecordKeyValue(std::string_view name) override;
    void RecordValuesEvent(const EventFactory& factory) override;
    void RecordCache(engine::GameObject* object) override;
    void SetCurrentFrame(std::uint16_t frame) override;
    void SetLastFrame() override;
    void AllocOver(engine::GameObject* object, std::uint16_t index) override;
    void RecordSlider(engine::Slider* slider) override;
    std::uint16_t GetIndex(engine::Transform* transform) override;
    std::uint16_t GetIndex(engine::Camera* camera) override;
    bool HasRecord(engine::GameObject* object) override;
    void RecordUIHPPostion(engine::GameObject* panel, std::uint16_t unitIndex, std::uint16_t cameraIndex,
                           bool isWall, float hpPanelOffset) override;
    void RecordSetSprite(engine::GameObject* image, const std::string& assetPath) override;
    void RecordHpEvent(std::int32_t evt, std::int32_t id, float hp, float maxHp) override;
    void UpdateScale(engine::GameObject* object, bool alloc) override;
    void UpdateRotation(engine::GameObject* object, bool alloc) override;
    // Ends any playback (the start of every battle scene load).
    void ReplayExit() override;

    // One value of the battle's neutral form as the replay boxes it (a key name as its byte id).
    static Rw::Reflection::Value ToValue(const RecordedValue& value);
};

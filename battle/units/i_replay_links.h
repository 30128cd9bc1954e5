#pragma once
// The units' seam to the battle recorder (BattleLinks::Replay), answered by replay/, with the
// events the units hand over.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "battle/units/replay_event_kinds.h"

// One per-object replay event carrying one byte, as the units hand it to the recorder (which makes
// the replay file's one-byte object event of it).
struct RecordedByteEvent {
    engine::GameObject* object = nullptr;
    std::int32_t evt = 0;
    std::uint8_t value = 0;
};

// The record key of an animation or model name (with the flag the key carries, when it carries
// one): the recorder turns it into its key byte.
struct RecordedKey {
    std::string name;
    std::optional<bool> flag;
    bool operator==(const RecordedKey&) const = default;
};
// One value of a replay event as the units hand it over.
using RecordedValue = std::variant<std::int32_t, float, bool, std::uint8_t, std::string, RecordedKey>;
// A replay event with values: per object (object set) or global (object null).
struct RecordedEvent {
    engine::GameObject* object = nullptr;
    std::int32_t evt = 0;
    std::vector<RecordedValue> values;
};

// Battle record and replay (RecordManager). The base never records: no factory is called and
// every index is 0.
class IReplayLinks {
public:
    using ByteEventFactory = std::function<std::optional<RecordedByteEvent>()>;
    using EventFactory = std::function<std::optional<RecordedEvent>()>;

    virtual ~IReplayLinks() = default;
    // An animator speed as its event byte: speed x 25 (read back as byte / 25), saturating at 0
    // and 255 rather than wrapping.
    static std::uint8_t SpeedToByte(float speed);
    virtual bool IsRecording() const;
    // While recording, calls the factory and stores its event in the current frame.
    virtual void RecordObjectEvent(const ByteEventFactory& factory);
    // A per-object event without a value (the byte is not used).
    virtual void RecordObjectSingleEvent(const ByteEventFactory& factory);
    // RecordManager's object hooks: a scene object made in code, its active switch, its parent
    // chain, its destruction, and its record with its transform.
    virtual void RecordNewObject(engine::GameObject* object);
    virtual void RecordActive(engine::GameObject* object);
    virtual void UpdateParent(engine::GameObject* object);
    virtual void RecordDestroy(engine::GameObject* object);
    virtual void UpdateObject(engine::GameObject* object, bool alloc);
    virtual std::uint16_t AllocLoadIndex(std::string_view assetPath);
    virtual std::uint16_t GetFrameIndex();
    // RecordManager.SetRecord: the scene object is recorded for replays.
    virtual void SetRecord(engine::GameObject* object, bool record);
    // RecordKey.GetValue: the byte key of an animation or model name (0 while not recording).
    virtual std::uint8_t RecordKeyValue(std::string_view name);
    // While recording, calls the factory and stores its event with its values in the current
    // frame: a per-object event when it names an object, else a global one.
    virtual void RecordValuesEvent(const EventFactory& factory);
    // RecordManager.RecordCache: the object becomes a recorded object.
    virtual void RecordCache(engine::GameObject* object);
    // RecordManager.SetCurrentFrame and SetLastFrame: the frame that receives events.
    virtual void SetCurrentFrame(std::uint16_t frame);
    virtual void SetLastFrame();
    // RecordManager.AllocOver: binds a created object to its reserved load index.
    virtual void AllocOver(engine::GameObject* object, std::uint16_t index);
    // RecordManager.RecordSlider: the slider's value as a byte when it moved by 0.03 or more.
    virtual void RecordSlider(engine::Slider* slider);
    // RecordObject.GetIndex of a transform or a camera (0 when not recorded).
    virtual std::uint16_t GetIndex(engine::Transform* transform);
    virtual std::uint16_t GetIndex(engine::Camera* camera);
    // Whether the object carries a recording of this battle already (no index is given to it).
    virtual bool HasRecord(engine::GameObject* object);
    // The per-object event UIHPPostion (22) of an HP panel.
    virtual void RecordUIHPPostion(engine::GameObject* panel, std::uint16_t unitIndex,
                                   std::uint16_t cameraIndex, bool isWall, float hpPanelOffset);
    // The per-object event SetSprite (27) of an image with the sprite's asset path.
    virtual void RecordSetSprite(engine::GameObject* image, const std::string& assetPath);
    // The replay events UpdateHeroHp (23) and UpdateHeroHpByGodEnemy (31): id, hp, max hp.
    virtual void RecordHpEvent(std::int32_t evt, std::int32_t id, float hp, float maxHp);
    // RecordManager.UpdateScale: while recording, the object's scale (alloc registers it first).
    virtual void UpdateScale(engine::GameObject* object, bool alloc);
    // ReplayManager.Exit: any replay playing ends.
    virtual void ReplayExit();
    // RecordManager.UpdateRotation: while recording, the object's rotation key (alloc registers
    // it first). Nothing in the base.
    virtual void UpdateRotation(engine::GameObject* object, bool alloc);
};

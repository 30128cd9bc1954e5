#pragma once
// The buffs the server put on an action entity: one record per buff id, the buff's effects on the
// entity, its icon on the head bar and in the scripts, and the buffs' flags turned into the
// entity's buff states (stun, taunt, limited move) and the ghost and big-size states. The client
// never ends a buff by time; the server's remove does. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "modes/action/act_base_module.h"

class Arpg_SkillBuff;
class MapEffect;
class ActBaseBufferOP;

struct BufferInfo {
    BufferInfo() = default;
    BufferInfo(std::int32_t id, float time, const Arpg_SkillBuff* cfg,
               std::shared_ptr<ActBaseBufferOP> buffOp, ActEntity* carrier);

    std::int32_t bufferId = 0;
    float duration = 0.0f;     // ms the server gave
    std::int64_t endTime = 0;  // server ms: creation time plus the whole duration
    const Arpg_SkillBuff* buffCfg = nullptr;
    std::shared_ptr<ActBaseBufferOP> op;
    ActEntity* entity = nullptr;

    bool IsNotMove() const;
    bool isGhost() const;
    void Clear();
};

enum class BufferOPEnum : std::int32_t { OP1 = 1 };

class ActBaseBufferOP {
public:
    virtual ~ActBaseBufferOP() = default;
    virtual void Start(const BufferInfo& buff);
    virtual void End();
    BufferInfo info;
};

// Shows the buff's one or two effects on the carrier while the buff lasts.
class ActBufferOP1 : public ActBaseBufferOP {
public:
    void Start(const BufferInfo& buff) override;
    void End() override;
    std::shared_ptr<MapEffect> effect;
    std::shared_ptr<MapEffect> effect2;
};

class ActBufferModule : public ActBaseModule, public IActBufferModule {
public:
    static constexpr std::string_view kModuleName = IActBufferModule::kModuleName;
    static constexpr const char* kAddLog = "addBuffer：{0}";
    static constexpr const char* kRemoveLog = "removeBuffer：{0}";
    static constexpr const char* kGetLog = "获取BuffId:{0}";
    static constexpr const char* kNoRow = "Arpg_SkillBuff表中没有配置ID=={0}的数据！@策划";
    using OpFactory = std::function<std::shared_ptr<ActBaseBufferOP>()>;

    std::string_view ModuleName() const override { return kModuleName; }

    void OnInit(ActEntity* owner) override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    void onSyncBuffer(const BuffResponse& res) override;
    void addBuffer(std::int32_t bufferId, float duration);
    void removeBuffer(std::int32_t bufferId);
    void ClearAll() override;
    void OnBufferChanged();
    bool TryGetBuffer(std::int32_t bufferId, BufferInfo& info) const;
    void OnCheckState();
    // Each kind is mapped once (a second mapping is ignored).
    void registerBufferOP(std::int32_t bufferShowType, OpFactory factory);
    template <class T>
    void registerBufferOP(std::int32_t bufferShowType) {
        registerBufferOP(bufferShowType, [] { return std::make_shared<T>(); });
    }
    // A new operation of the kind; none for an unmapped kind.
    std::shared_ptr<ActBaseBufferOP> getBufferOP(std::int32_t bufferShowType) const;

    std::map<std::int32_t, BufferInfo> buffs;
    std::map<std::int32_t, OpFactory> ops;
    IActHeadModule* headModule = nullptr;

    // Buffs added and removed since the process started (figures of the demo run).
    static inline std::int64_t AddedCount = 0;
    static inline std::int64_t RemovedCount = 0;

private:
    // The head bar and the scripts hear of a buff with an icon.
    void TellIcon(BufferInfo& info, bool isAdd);
};

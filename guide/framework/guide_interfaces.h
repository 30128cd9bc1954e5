#pragma once
// The contracts of the tutorial guide: one step (a guide), the manager that decides and records,
// the presenter that shows a step, a tagged UI target and the trigger check.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace engine {
class Component;
}

namespace VexaLib::Guide {

// One step, read-only. The framework reads ID, Group, ClickTag and MaskTag; the presenter the
// click flags, MaskCololVal and PointID.
class IGuideCfg {
public:
    virtual ~IGuideCfg() = default;
    virtual std::int32_t ID() const = 0;
    virtual std::int32_t Group() const = 0;
    virtual std::int32_t Trigger() const = 0;
    virtual std::string ClickTag() const = 0;
    virtual std::string MaskTag() const = 0;
    virtual std::string TrggerCondition() const = 0;
    virtual std::string Describe() const = 0;
    virtual bool IsForce() const = 0;
    virtual bool IsArbitrarily() const = 0;
    virtual bool IsForceNotButton() const = 0;
    virtual bool IsBanClick() const = 0;
    virtual bool IsSuspendClick() const = 0;
    virtual std::int32_t StyleType() const = 0;
    virtual std::int32_t PointID() const = 0;
    virtual std::int32_t SoundID() const = 0;
    virtual std::int32_t Direction() const = 0;
    virtual std::int32_t MaskCololVal() const = 0;
    virtual float Weight() const = 0;
    virtual std::int32_t TiggerBeforeParam() const = 0;
    virtual std::int32_t AccomplishAfterParam() const = 0;
    virtual std::int32_t ForceStopGuideGroup() const = 0;
    virtual engine::Vector2 TipsOffsetPos() const = 0;
    virtual std::int32_t TiggerBeforeCmd() const = 0;
    virtual std::int32_t ReConnnectGuideId() const = 0;
};

using GuideCfgPtr = std::shared_ptr<IGuideCfg>;

class IGuideManager {
public:
    virtual ~IGuideManager() = default;
    virtual bool Ckeck(const GuideCfgPtr& cfg) = 0;
    virtual void Execute(const GuideCfgPtr& cfg) = 0;
    virtual bool TryTrigger(std::int32_t id, bool isForceStart) = 0;
    virtual void StopExecute() = 0;
    virtual bool AddAccomplish(std::int32_t id) = 0;
    virtual bool ContainsAccomplish(std::int32_t id) const = 0;
    virtual bool ContainsGroup(std::int32_t groupId) const = 0;
    virtual void InitGroup(const std::vector<std::int32_t>& group) = 0;
    virtual void SaveGroup(std::int32_t groupId) = 0;
    virtual void RmAccomplishs(const std::vector<std::int32_t>& ids) = 0;
};

class IGuidePerform {
public:
    virtual ~IGuidePerform() = default;
    virtual void Begin(const GuideCfgPtr& cfg) = 0;
    virtual void Accomplish() = 0;
    virtual void Suspend() = 0;
    virtual void End() = 0;
};

// A tagged UI target. The signatures match the UI's own IGuideTag (ui/framework/ui_links.h), so one
// component answers both.
class IGuideTag {
public:
    virtual ~IGuideTag() = default;
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    // The UI element it stands for.
    virtual engine::Component* Component() const = 0;
    virtual void UnRegisterTag() = 0;
    virtual void RegisterTag() = 0;
};

class IGuideTriggerCkeck {
public:
    virtual ~IGuideTriggerCkeck() = default;
    virtual bool Ckeck(const GuideCfgPtr& cfg) = 0;
};

}  // namespace VexaLib::Guide

#pragma once
// The default guide manager: decides whether a step may start, starts it through the presenter,
// records accomplished steps and completed groups, and keeps the registry of tagged UI targets
// (tag text -> tag), retrying the waiting step whenever a tag registers.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "guide/framework/guide_interfaces.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace VexaLib::Guide {

// A non-owning handle to an interface that reads as null once its engine object is gone (an
// interface of a plain object is taken as it is).
template <class I>
class GuideWeak {
public:
    GuideWeak() = default;
    GuideWeak(I* target) : m_target(target) {
        if (auto* object = dynamic_cast<engine::Object*>(target)) {
            m_object = object;
            m_isObject = true;
        }
    }
    I* Get() const { return m_isObject && !m_object ? nullptr : m_target; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* m_target = nullptr;
    engine::Ref<engine::Object> m_object;
    bool m_isObject = false;
};

using GuideTagDictionary = tsl::ordered_map<std::string, GuideWeak<IGuideTag>>;

class DefaultGuideMgr : public IGuideManager {
public:
    // Every step by ID in array order. A null step is skipped; a repeated id is logged and the
    // first step keeps it.
    explicit DefaultGuideMgr(const std::vector<GuideCfgPtr>& cfgs);
    ~DefaultGuideMgr() override = default;

    // --- IGuideManager and the manager's own virtual operations
    bool Ckeck(const GuideCfgPtr& cfg) override;
    void Execute(const GuideCfgPtr& cfg) override;
    bool TryTrigger(std::int32_t id, bool isForceStart) override;
    virtual bool TryTrigger(const GuideCfgPtr& cfg, bool isForceStart);
    // An id without a step is logged and records nothing (false).
    bool AddAccomplish(std::int32_t id) override;
    virtual void VerifyGroup(std::int32_t groupid);
    void SaveGroup(std::int32_t id) override;
    void InitGroup(const std::vector<std::int32_t>& groupArr) override;

    bool ContainsGroup(std::int32_t groupId) const override;
    void StopExecute() override;
    bool ContainsAccomplish(std::int32_t id) const override;
    void RmAccomplish(std::int32_t id);
    void RmAccomplishs(const std::vector<std::int32_t>& ids) override;
    // The step with that id; GuideException when there is none.
    const GuideCfgPtr& GetCfg(std::int32_t id) const;

    // --- the tag registry
    // A tag already present is logged and keeps its first entry; either way the waiting step is
    // offered again.
    void Add(const std::string& key, IGuideTag* value);
    bool ContainsKey(const std::string& key) const;
    // Empties the accomplished steps (the tags stay).
    void Clear();
    GuideTagDictionary& Tags() { return m_tags; }
    const GuideTagDictionary& Tags() const { return m_tags; }

    IGuidePerform* Perform() const { return m_perform.Get(); }
    void SetPerform(IGuidePerform* perform) { m_perform = perform; }
    const std::shared_ptr<IGuideTriggerCkeck>& CkeckHandle() const { return m_ckeckHandle; }
    void SetCkeckHandle(std::shared_ptr<IGuideTriggerCkeck> handle) { m_ckeckHandle = std::move(handle); }

    const tsl::ordered_map<std::int32_t, GuideCfgPtr>& CfgDir() const { return m_cfgDir; }

    GuideCfgPtr awaitCfg;

protected:
    std::unordered_set<std::int32_t> m_groupCollection;
    std::unordered_set<std::int32_t> m_accomplishCollection;

private:
    GuideTagDictionary m_tags;
    GuideWeak<IGuidePerform> m_perform;
    std::shared_ptr<IGuideTriggerCkeck> m_ckeckHandle;
    tsl::ordered_map<std::int32_t, GuideCfgPtr> m_cfgDir;
};

}  // namespace VexaLib::Guide

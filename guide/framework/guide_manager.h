#pragma once
// The process-wide guide facade: forwards to the one installed manager (installed once by Init),
// gates checks, executions and triggers with IsRun, and is the tag registry that UI tags reach.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/guide_interfaces.h"

class ScriptBinder;

namespace VexaLib::Guide {

class GuideManager : public IGuideManager {
public:
    using Pair = std::pair<std::string, IGuideTag*>;

    // Installs mgr once (a second call throws "重复初始化" and keeps the first), then touches
    // Instance.
    static void Init(std::shared_ptr<DefaultGuideMgr> mgr);
    // The facade; made on first use, which stops execution through the installed manager.
    static GuideManager& Instance();
    static bool IsRun() { return s_isRun; }
    static void SetIsRun(bool run) { s_isRun = run; }
    // The installed manager, or null.
    static DefaultGuideMgr* Installed() { return m_mgr.get(); }
    // Tests only: back to the state of class initialisation.
    static void ResetForTests();

    bool Ckeck(const GuideCfgPtr& cfg) override;
    void Execute(const GuideCfgPtr& cfg) override;
    bool TryTrigger(std::int32_t triggerid, bool isForceStart) override;
    void StopExecute() override;
    bool AddAccomplish(std::int32_t id) override;
    bool ContainsAccomplish(std::int32_t id) const override;
    bool ContainsGroup(std::int32_t groupId) const override;
    void InitGroup(const std::vector<std::int32_t>& grouparr) override;
    void SaveGroup(std::int32_t groupId) override;
    void RmAccomplishs(const std::vector<std::int32_t>& ids) override;

    // --- the tag dictionary of the installed manager
    // The tag under key (null once its object is gone); GuideException for an unknown tag.
    IGuideTag* Get(const std::string& key) const;
    // Sets the entry (no retry of the waiting step).
    void Set(const std::string& key, IGuideTag* value);
    std::vector<std::string> Keys() const;
    std::vector<IGuideTag*> Values() const;
    int Count() const;
    bool IsReadOnly() const { return false; }
    bool ContainsKey(const std::string& key) const;
    bool TryGetValue(const std::string& key, IGuideTag*& value) const;
    bool Contains(const Pair& pair) const;
    bool Remove(const Pair& pair);
    // The installed manager's Add (nothing while none is installed).
    void Add(const std::string& key, IGuideTag* value);
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    // False while none is installed.
    bool Remove(const std::string& key);
    // The installed registry, or null.
    const GuideTagDictionary* GetEnumerator() const;
    // Empties the accomplished steps of the installed manager; the tags stay.
    void Clear();
    [[noreturn]] void CopyTo(std::vector<Pair>& array, int index) const;

    static void BindScript(ScriptBinder& b);

private:
    GuideManager() = default;
    DefaultGuideMgr& Mgr() const;

    static inline bool s_isRun = true;
    static inline std::shared_ptr<DefaultGuideMgr> m_mgr;
    static inline std::unique_ptr<GuideManager> _instance;
};

}  // namespace VexaLib::Guide

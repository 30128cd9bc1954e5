/*
 * Keeps the guide steps by ID and decides when one may start. Both ways of triggering end in the
 * TryTrigger that takes a step: it stores the step in awaitCfg, passes it through the group and
 * condition gates, and hands it to the presenter. Because awaitCfg is set before the gates, a
 * refused step is tried again when Add registers a tag. StopExecute drops the waiting step and
 * ends the presenter, while AddAccomplish records a step and closes its group once every member is
 * done.
 */
#include "guide/framework/default_guide_mgr.h"

#include "guide/framework/guide_exception.h"
#include "platform/base/debug_log.h"

namespace VexaLib::Guide {

DefaultGuideMgr::DefaultGuideMgr(const std::vector<GuideCfgPtr>& cfgs) {
    m_cfgDir.reserve(cfgs.size());
    for (const GuideCfgPtr& cfg : cfgs) {
        if (!cfg) continue;
        if (!m_cfgDir.emplace(cfg->ID(), cfg).second)
            engine::Debug::LogError("DefaultGuideMgr: step id " + std::to_string(cfg->ID()) +
                                    " is repeated; the first step keeps it");
    }
}

// Without a check handle the answer is false, so no step starts, not even a forced one.
bool DefaultGuideMgr::Ckeck(const GuideCfgPtr& cfg) {
    return m_ckeckHandle && m_ckeckHandle->Ckeck(cfg);
}

void DefaultGuideMgr::Execute(const GuideCfgPtr& cfg) {
    if (IGuidePerform* perform = Perform()) perform->Begin(cfg);
}

bool DefaultGuideMgr::TryTrigger(std::int32_t id, bool isForceStart) {
    auto it = m_cfgDir.find(id);
    if (it == m_cfgDir.end()) {
        engine::Debug::LogError("找策划没有引导:" + std::to_string(id));
        return false;
    }
    const GuideCfgPtr cfg = it->second;
    return TryTrigger(cfg, isForceStart);
}

bool DefaultGuideMgr::TryTrigger(const GuideCfgPtr& cfg, bool isForceStart) {
    // Stays set after a refusal and also after a start, until StopExecute or another trigger
    // replaces it. A null step clears it.
    awaitCfg = cfg;
    if (!cfg) return false;
    // Forcing skips this gate only; the condition check below still applies.
    if (ContainsGroup(cfg->Group()) && !isForceStart) return false;
    if (!Ckeck(cfg)) return false;
    Execute(cfg);
    return true;
}

bool DefaultGuideMgr::AddAccomplish(std::int32_t id) {
    auto it = m_cfgDir.find(id);
    if (it == m_cfgDir.end()) {
        engine::Debug::LogError("找策划没有引导:" + std::to_string(id));
        return false;
    }
    const bool added = m_accomplishCollection.insert(id).second;
    // Runs for a repeated id too, although the method then returns false.
    VerifyGroup(it->second->Group());
    return added;
}

// Saves the group only when no step of it is missing. With steps 10 and 11 in group 5,
// accomplishing 10 returns early at 11; accomplishing 11 then saves group 5.
void DefaultGuideMgr::VerifyGroup(std::int32_t groupid) {
    for (const auto& [id, cfg] : m_cfgDir)
        if (cfg->Group() == groupid && !m_accomplishCollection.contains(id)) return;
    SaveGroup(groupid);
}

void DefaultGuideMgr::SaveGroup(std::int32_t id) {
    m_groupCollection.insert(id);
}

// Rebuilds the accomplished steps from the completed groups alone, so progress in a half-done
// group is discarded.
void DefaultGuideMgr::InitGroup(const std::vector<std::int32_t>& groupArr) {
    m_groupCollection = std::unordered_set<std::int32_t>(groupArr.begin(), groupArr.end());
    m_accomplishCollection.clear();
    for (const auto& [id, cfg] : m_cfgDir)
        if (m_groupCollection.contains(cfg->Group())) m_accomplishCollection.insert(id);
}

bool DefaultGuideMgr::ContainsGroup(std::int32_t groupId) const {
    return m_groupCollection.contains(groupId);
}

void DefaultGuideMgr::StopExecute() {
    // Cleared before End, so a tag that registers while the presenter closes finds no step to
    // restart.
    awaitCfg.reset();
    if (IGuidePerform* perform = Perform()) perform->End();
}

bool DefaultGuideMgr::ContainsAccomplish(std::int32_t id) const {
    return m_accomplishCollection.contains(id);
}

// The group stays completed, so an unforced trigger of this step is still refused.
void DefaultGuideMgr::RmAccomplish(std::int32_t id) {
    m_accomplishCollection.erase(id);
}

void DefaultGuideMgr::RmAccomplishs(const std::vector<std::int32_t>& ids) {
    for (std::int32_t id : ids)
        RmAccomplish(id);
}

const GuideCfgPtr& DefaultGuideMgr::GetCfg(std::int32_t id) const {
    auto it = m_cfgDir.find(id);
    if (it == m_cfgDir.end()) throw GuideException("no guide step " + std::to_string(id));
    return it->second;
}

void DefaultGuideMgr::Add(const std::string& key, IGuideTag* value) {
    if (m_tags.contains(key))
        engine::Debug::LogError("重复添加GuideTag" + key);
    else
        m_tags.emplace(key, GuideWeak<IGuideTag>(value));
    // A copy, because TryTrigger keeps a reference to its argument and a StopExecute during the
    // call would reset awaitCfg.
    const GuideCfgPtr waiting = awaitCfg;
    TryTrigger(waiting, false);
}

bool DefaultGuideMgr::ContainsKey(const std::string& key) const {
    return m_tags.contains(key);
}

void DefaultGuideMgr::Clear() {
    m_accomplishCollection.clear();
}

}  // namespace VexaLib::Guide

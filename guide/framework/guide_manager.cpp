/*
 * Forwards guide calls to one shared manager and exposes that manager's tag registry, holding no
 * steps or tags itself. Init stores the manager and then touches Instance, whose first call
 * creates the facade and stops execution. Calls that go through Mgr throw while no manager is
 * installed; the others do nothing or return an empty answer, so tags can be added or removed by
 * key before Init. The IsRun switch holds back only checks, executions and triggers.
 */
#include "guide/framework/guide_manager.h"

#include "guide/framework/guide_exception.h"

namespace VexaLib::Guide {

void GuideManager::Init(std::shared_ptr<DefaultGuideMgr> mgr) {
    if (m_mgr) throw GuideException("重复初始化");
    m_mgr = std::move(mgr);
    // Comes after the assignment so that a facade created here stops execution on the new manager.
    // If the facade already exists, StopExecute is not run again.
    Instance();
}

GuideManager& GuideManager::Instance() {
    if (!_instance) {
        // The private constructor rules out make_unique.
        _instance.reset(new GuideManager());
        // Runs once _instance is set, so a nested Instance() call finds the facade instead of
        // creating another.
        _instance->StopExecute();
    }
    return *_instance;
}

void GuideManager::ResetForTests() {
    s_isRun = true;
    m_mgr.reset();
    _instance.reset();
}

DefaultGuideMgr& GuideManager::Mgr() const {
    if (!m_mgr) throw GuideException("GuideManager: no guide manager is installed");
    return *m_mgr;
}

bool GuideManager::Ckeck(const GuideCfgPtr& cfg) {
    // Tested before Mgr, so a switched-off guide answers false even with no manager installed.
    if (!s_isRun) return false;
    return Mgr().Ckeck(cfg);
}

void GuideManager::Execute(const GuideCfgPtr& cfg) {
    // Both conditions are silent here; a missing manager does not throw as it does in Ckeck.
    if (!s_isRun || !m_mgr) return;
    m_mgr->Execute(cfg);
}

bool GuideManager::TryTrigger(std::int32_t triggerid, bool isForceStart) {
    if (!s_isRun) return false;
    return Mgr().TryTrigger(triggerid, isForceStart);
}

void GuideManager::StopExecute() {
    if (m_mgr) m_mgr->StopExecute();
}

bool GuideManager::AddAccomplish(std::int32_t id) {
    // Not gated by IsRun, so progress is still recorded while the guide is switched off.
    return Mgr().AddAccomplish(id);
}

bool GuideManager::ContainsAccomplish(std::int32_t id) const {
    return Mgr().ContainsAccomplish(id);
}

bool GuideManager::ContainsGroup(std::int32_t groupId) const {
    return Mgr().ContainsGroup(groupId);
}

void GuideManager::InitGroup(const std::vector<std::int32_t>& grouparr) {
    if (m_mgr) m_mgr->InitGroup(grouparr);
}

void GuideManager::SaveGroup(std::int32_t groupId) {
    if (m_mgr) m_mgr->SaveGroup(groupId);
}

void GuideManager::RmAccomplishs(const std::vector<std::int32_t>& ids) {
    Mgr().RmAccomplishs(ids);
}

IGuideTag* GuideManager::Get(const std::string& key) const {
    const GuideTagDictionary& tags = Mgr().Tags();
    auto it = tags.find(key);
    if (it == tags.end()) throw GuideException("the guide tag " + key + " is not registered");
    return it->second.Get();
}

void GuideManager::Set(const std::string& key, IGuideTag* value) {
    // Inserts the key or overwrites its entry directly, bypassing the manager's Add.
    Mgr().Tags()[key] = GuideWeak<IGuideTag>(value);
}

std::vector<std::string> GuideManager::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, tag] : Mgr().Tags())
        keys.push_back(key);
    return keys;
}

// Same iteration order as Keys, so equal positions belong together while the registry is
// unchanged. Dead tags appear as null.
std::vector<IGuideTag*> GuideManager::Values() const {
    std::vector<IGuideTag*> values;
    for (const auto& [key, tag] : Mgr().Tags())
        values.push_back(tag.Get());
    return values;
}

int GuideManager::Count() const {
    return static_cast<int>(Mgr().Tags().size());
}

bool GuideManager::ContainsKey(const std::string& key) const {
    return Mgr().ContainsKey(key);
}

bool GuideManager::TryGetValue(const std::string& key, IGuideTag*& value) const {
    const GuideTagDictionary& tags = Mgr().Tags();
    auto it = tags.find(key);
    value = it == tags.end() ? nullptr : it->second.Get();
    return it != tags.end();
}

bool GuideManager::Contains(const Pair& pair) const {
    IGuideTag* value = nullptr;
    // Compares addresses, so a pair with a null value matches a registered key whose object is
    // gone.
    return TryGetValue(pair.first, value) && value == pair.second;
}

bool GuideManager::Remove(const Pair& pair) {
    if (!Contains(pair)) return false;
    return Mgr().Tags().erase(pair.first) > 0;
}

void GuideManager::Add(const std::string& key, IGuideTag* value) {
    if (m_mgr) m_mgr->Add(key, value);
}

bool GuideManager::Remove(const std::string& key) {
    // erase returns the number of entries removed, 0 or 1 for a key.
    return m_mgr && m_mgr->Tags().erase(key) > 0;
}

const GuideTagDictionary* GuideManager::GetEnumerator() const {
    return m_mgr ? &m_mgr->Tags() : nullptr;
}

void GuideManager::Clear() {
    Mgr().Clear();
}

void GuideManager::CopyTo(std::vector<Pair>&, int) const {
    throw GuideException("GuideManager.CopyTo is not implemented");
}

}  // namespace VexaLib::Guide

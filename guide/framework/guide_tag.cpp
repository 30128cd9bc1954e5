/*
 * Ties a tagged UI component's lifetime to the guide's tag registry. With m_auto set, enabling
 * registers the tag and disabling removes it; the destructor clears an entry that is still there.
 * The trigger check at the end reads the same registry through the facade.
 */
#include "guide/framework/guide_tag.h"

#include <exception>

#include "guide/framework/guide_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

namespace VexaLib::Guide {

// Copies the fields without registering the copy.
GuideTag::GuideTag(const GuideTag& other)
    : engine::MonoBehaviour(other),
      VexaLib::Guide::IGuideTag(other),
      ::IGuideTag(other),
      m_tag(other.m_tag),
      m_component(other.m_component),
      m_auto(other.m_auto),
      m_normal(other.m_normal) {}

GuideTag::~GuideTag() {
    // Installed, unlike Instance, does not create the facade during destruction.
    DefaultGuideMgr* mgr = GuideManager::Installed();
    if (!mgr) return;
    auto it = mgr->Tags().find(m_tag);
    // Another tag may have taken over the name, so only an entry that still points here is erased.
    if (it != mgr->Tags().end() && it->second.Get() == static_cast<VexaLib::Guide::IGuideTag*>(this))
        mgr->Tags().erase(it);
}

namespace {
std::string GuideTagObjectName(const GuideTag& tag) {
    const engine::GameObject* go = tag.GetGameObject();
    return go ? go->Name() : std::string();
}
}  // namespace

void GuideTag::RegisterTag() {
    // Exceptions are logged and end here, so they do not escape into OnEnable.
    try {
        GuideManager::Instance().Add(m_tag, this);
    } catch (const std::exception& e) {
        engine::Debug::LogError("GuideTag:RegisterTag " + m_tag + " Error!" + GuideTagObjectName(*this));
        engine::Debug::LogException(e);
    }
}

void GuideTag::UnRegisterTag() {
    try {
        GuideManager::Instance().Remove(m_tag);
    } catch (const std::exception& e) {
        engine::Debug::LogError("GuideTag:UnRegisterTag " + m_tag + " Error!" + GuideTagObjectName(*this));
        engine::Debug::LogException(e);
    }
}

void GuideTag::OnDestory() {
    if (!m_normal) return;
    DefaultGuideMgr* mgr = GuideManager::Installed();
    if (mgr && mgr->ContainsKey(m_tag)) UnRegisterTag();
}

void GuideTag::OnEnable() {
    if (m_auto) RegisterTag();
}

void GuideTag::OnDisable() {
    if (m_auto) UnRegisterTag();
}

bool DefaultGuideTriggerCkeck::Ckeck(const GuideCfgPtr& cfg) {
    GuideManager& facade = GuideManager::Instance();
    // A null step fails first; without an installed manager, ContainsKey throws GuideException.
    return cfg && facade.ContainsKey(cfg->ClickTag()) && facade.ContainsKey(cfg->MaskTag());
}

}  // namespace VexaLib::Guide

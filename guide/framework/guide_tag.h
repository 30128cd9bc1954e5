#pragma once
// GuideTag: a UI component that registers a UI element with the guide facade under a tag text
// (on enable when m_auto, or when a widget asks), and the default trigger check: both the step's
// click tag and its mask tag are registered.

#include <string>

#include "guide/framework/guide_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "ui/framework/ui_links.h"

class ScriptBinder;

namespace VexaLib::Guide {

// One component, both contracts: the guide's tag and the UI's (widgets register their tagged
// children through ::IGuideTag).
class GuideTag : public engine::MonoBehaviour, public VexaLib::Guide::IGuideTag, public ::IGuideTag {
public:
    GuideTag() = default;
    GuideTag(const GuideTag& other);
    // The facade never keeps an entry of a freed tag.
    ~GuideTag() override;

    std::string Tag() const override { return m_tag; }
    void SetTag(const std::string& tag) override { m_tag = tag; }
    engine::Component* Component() const override { return m_component.Get(); }
    void UnRegisterTag() override;
    void RegisterTag() override;

    static void BindScript(ScriptBinder& b);

    std::string m_tag;
    engine::Ref<engine::Component> m_component;
    bool m_auto = false;
    bool m_normal = false;

protected:
    void Awake() override {}
    virtual void OnDestory();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDestory(); }

private:
    void CheckArgs() {}
};

class DefaultGuideTriggerCkeck : public IGuideTriggerCkeck {
public:
    bool Ckeck(const GuideCfgPtr& cfg) override;
};

}  // namespace VexaLib::Guide

#pragma once
// The hit counter over an action entity: how many hits the player's own role has landed on it,
// in a pooled counter item ("ActBehit") inside a small UI panel that follows the entity on
// screen; parked off screen while no counter is shown. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "platform/core/ref.h"

class ActBehitItem;
class UIWidget;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ActUIModule : public ActBaseModule, public IActUIModule, public ICsLateUpdate {
public:
    static constexpr std::string_view kModuleName = IActUIModule::kModuleName;
    static constexpr int Top_RectTransform = 0;

    ActUIModule();
    ~ActUIModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void Show() override;
    void SetActive(bool active) override;
    void Hide() override;
    void Dispose() override;
    void LateUpdate(float dt) override;

    void SetBetHitNum(const std::vector<AtkInfo>& atkInfos) override;
    // The counter without a list: given back.
    void ClearBetHitNum();
    static std::unique_ptr<ActBehitItem> OnCreateActBehit(const std::string& key);
    void OnInitUI() {}
    void OnRefresh() {}
    bool IsNeedUpdate() const { return isAtkBeHit; }

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> uiTransform;
    engine::Ref<UIWidget> widget;
    engine::Ref<engine::Transform> parentTransform;
    bool isAtkBeHit = false;
    std::unique_ptr<ActBehitItem> atkBitHit;

private:
    void GiveBack();
    bool m_registered = false;
};

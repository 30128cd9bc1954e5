#pragma once
// The component on a slot's trigger box ("showMesh/triggerBox"): the slot's id, type and status,
// the effects on the slot plate ("showMesh"), and the tip the formation window shows while a
// dragged unit's figures are inside the box. A status change gives the plate its look and records
// the status in the saved team.

#include <cstdint>
#include <string>

#include "battle/flow/slot_effects.h"
#include "battle/units/global_data.h"
#include "foundation/patch/patch_hook.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class Slot : public AbsComMono, public engine::PhysicsReceiver {
public:
    using SlotStaus = GlobalData::SlotStaus;
    using EffectCallback = SlotEffects::Callback;

    static constexpr std::int32_t kBagSlotId = 9999;

    static void BindScript(ScriptBinder& b);
    // Names Slot and SlotModel for templates and scripts ("Slot", "SlotModel"); again is harmless.
    static void RegisterTypes();

    void Init(std::int32_t status, std::int32_t id, std::int32_t slotType);
    // Stores the status, gives the plate the look status - 1 and saves the status.
    void SetStatus(std::int32_t status);
    void showSlotSelectEff(bool isGod);
    void changeGodSlot(std::int32_t slotStatus);
    // Opens the slot: NoModel and "Eff_team_new".
    void addSlot();
    void GuanPlayUpgradeSoldierEff();
    // Shows (once) or removes the "Eff_team_up" effect on the plate.
    void addSpeedUpEffect(bool bShow);
    void SetIsTriggerEnter(bool value) { isTriggerEnter = value; }
    // A dragged unit's model root entered: the tip over this slot.
    void PlaySlotEffect(engine::GameObject* other);
    // target carries a live SlotModel of another slot than selfId.
    bool TryCompareIdBySlotID(engine::GameObject* target, std::int32_t selfId);
    void PlayEffect(const std::string& aname, bool autoRecycle);
    void PlayEffect(const std::string& aname, bool autoRecycle, const EffectCallback& CallBack);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    std::int32_t id = 0;
    std::int32_t slotType = 0;
    std::int32_t status = static_cast<std::int32_t>(SlotStaus::Lock);  // a SlotStaus
    std::int32_t containType = static_cast<std::int32_t>(GlobalData::SoldierType::Soldier);
    bool isTriggerEnter = false;

private:
    bool Is(SlotStaus s) const;
    // The plate: the trigger box's parent ("showMesh").
    engine::Transform* Plate() const;
};

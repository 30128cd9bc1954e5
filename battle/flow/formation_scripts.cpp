// What the scripts see of the formation's touch input, automatic merging, buff hints, slot
// anchors and unlock texts.

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/world_canvas.h"
#include "platform/ui/graphic.h"
#include "script/lua/script_binder.h"

// Registers the FightTeam members that scripts may call or read, then lets WorldCanvas add its own
// bindings. Most entries forward straight to the C++ method, so a script call takes the same path
// as a call from the game code. Lambdas adapt the two key getters to properties and fold the two
// overloads of GetCurrentBuyMinLevel into one script name.
void BindFormationTouchScripts(ScriptBinder& b) {
    // The quoted names are the contract with the scripts: renaming a C++ member is harmless as
    // long as its string stays, while changing a string breaks the scripts that use it. The two
    // keys are registered with a getter alone. The three entries at the end expose data members
    // directly, with no method in between.
    b.Class<FightTeam>()
        .Method("CheckGuiRaycastObjects", &FightTeam::CheckGuiRaycastObjects)
        .Method("CheckCanPutDraggingIcon", &FightTeam::CheckCanPutDraggingIcon)
        .Method("StartDragSoldierBagIcon", &FightTeam::StartDragSoldierBagIcon)
        .Method("StartDragHeroBagIcon", &FightTeam::StartDragHeroBagIcon)
        .Method("SetDragModelVisible", &FightTeam::SetDragModelVisible)
        .Method("PutDragModelInBag", &FightTeam::PutDragModelInBag)
        .Method("EnterSpecialTeamMode", &FightTeam::EnterSpecialTeamMode)
        .Method("ExitSpecialTeamMode", &FightTeam::ExitSpecialTeamMode)
        .Method("AutoCompoundSlotToBattle", &FightTeam::AutoCompoundSlotToBattle)
        .Property("mAutoCompoundLastGuanKey", [](FightTeam& self) { return self.mAutoCompoundLastGuanKey(); })
        .Property("mAutoCompoundPlayerSettingMaxLevelKey",
                  [](FightTeam& self) { return self.mAutoCompoundPlayerSettingMaxLevelKey(); })
        .Method("GetCurrentCompoundMinLevel", &FightTeam::GetCurrentCompoundMinLevel)
        .Method("GetCurrentBuyMinLevel",
                [](FightTeam& self, std::optional<std::int32_t> guan, std::optional<bool> endless) {
                    // Without a stage the current stage and its own endless state are used, and a
                    // flag passed alone is ignored. A stage without a flag counts as an ordinary
                    // one, so passing 30 asks for ordinary stage 30 even during an endless run.
                    return guan ? self.GetCurrentBuyMinLevel(*guan, endless.value_or(false))
                                : self.GetCurrentBuyMinLevel();
                })
        .Method("IsShowSoldierLvUp", &FightTeam::IsShowSoldierLvUp)
        .Method("DefaultAutoCompoundSoldierMaxLevel", &FightTeam::DefaultAutoCompoundSoldierMaxLevel)
        .Method("RecommendAutoCompoundSoldierMaxLevel", &FightTeam::RecommendAutoCompoundSoldierMaxLevel)
        .Method("SetAutoCompoundPlayerSettingMaxLevel", &FightTeam::SetAutoCompoundPlayerSettingMaxLevel)
        .Method("PlayerAutoCompoundSoldierMaxLevel", &FightTeam::PlayerAutoCompoundSoldierMaxLevel)
        .Method("GetPlayerCompoundSoldierMaxLevel", &FightTeam::GetPlayerCompoundSoldierMaxLevel)
        .Method("CheckSoldierBuffByHero", &FightTeam::CheckSoldierBuffByHero)
        .Method("CheckSoldierBuffByHeroUp", &FightTeam::CheckSoldierBuffByHeroUp)
        .Method("FindSkillsTargetsToBuff2", &FightTeam::FindSkillsTargetsToBuff2)
        .Method("FindBuffTypeToEffect", &FightTeam::FindBuffTypeToEffect)
        .Method("FindBuffTypeToEffectUp", &FightTeam::FindBuffTypeToEffectUp)
        .Method("StopBuffParticalTimeout", &FightTeam::StopBuffParticalTimeout)
        .Method("FixedUIAnchorTo3DWorldBySlot", &FightTeam::FixedUIAnchorTo3DWorldBySlot)
        .Field("buffType", &FightTeam::buffType)
        .Field("buffDownType", &FightTeam::buffDownType)
        .Field("BuffParticalShowIndex", &FightTeam::BuffParticalShowIndex);
    WorldCanvas::BindScript(b);
}

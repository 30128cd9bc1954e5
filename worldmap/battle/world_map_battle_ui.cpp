/*
 * Shows or hides the battle HUD by swapping the camera its container canvases render through,
 * without toggling any object. Awake prepares the off camera that a later SetActive(false) needs,
 * then switches the HUD on.
 */
#include "worldmap/battle/world_map_battle_ui.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "util/game_utility_ui_links.h"
#include "worldmap/core/map/world_map_util.h"

void WorldMapBattleUI::Awake() {
    RW_PATCH(WorldMapBattleUI, Awake);
    _Inst = this;
    engine::GameObject* off = engine::GameObject::Find("MainCamera_Null");
    engine::Camera* camera = off ? off->GetComponent<engine::Camera>() : nullptr;
    MainCamera_Null = camera ? camera : WorldMapUtil::MapCamera();
    // Yellow gets no entry, so a lookup must allow for a missing kind.
    HurtContainers[eHurtTextTypeMB::Gray] = HurtGrayTextContainer;
    HurtContainers[eHurtTextTypeMB::Red] = HurtRedTextContainer;
    HurtContainers[eHurtTextTypeMB::Green] = HurtGreenTextContainer;
    SetActive(true);
}

void WorldMapBattleUI::SetActive(bool isActive) {
    RW_PATCH(WorldMapBattleUI, SetActive, isActive);
    engine::Camera* camera = isActive ? GameUtilityUILinks::GameEntry()->UICamera() : MainCamera_Null.Get();
    for (const engine::Ref<engine::Transform>* c :
         {&LegionNameContainer, &LegionContainer, &HeadContainer, &HeadMyContainer, &HurtGrayTextContainer,
          &HurtRedTextContainer, &HurtGreenTextContainer})
        if (engine::Transform* t = c->Get())
            if (auto* canvas = t->GetGameObject()->GetComponent<engine::Canvas>()) {
                canvas->SetWorldCamera(camera);
                // Unset containers and ones without a canvas are skipped and not counted; a full
                // pass adds seven.
                ++m_rebinds;
            }
}

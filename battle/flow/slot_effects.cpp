#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

void FightTeam::DestroySlotEffects() {
    RW_PATCH(FightTeam, DestroySlotEffects);
    for (const auto& grid : slotTemplate) {
        engine::Transform* mesh = grid ? grid->slotMesh.Get() : nullptr;
        if (!mesh) continue;
        // The first child is the trigger box; everything after it is an effect.
        for (int i = mesh->ChildCount() - 1; i >= 1; --i)
            engine::Destroy(mesh->GetChild(i)->GetGameObject());
    }
}

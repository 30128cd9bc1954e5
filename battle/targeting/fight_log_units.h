#pragma once
// The units the battle log reads under a side's parent: the children in child order, each with
// its light behaviour (an own-side unit under the own parent, the others under the enemy parent).

#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace FightLogUnits {

template <class F>
void ForEach(engine::Transform* parent, bool enemySide, F&& take) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        auto* unit = FakeBehaviourManager::GetComponent<FakeCharacter>(child->GetGameObject());
        if (!unit || unit->IsNull()) continue;
        if (unit->BHero() == enemySide) continue;
        take(*unit);
    }
}

}  // namespace FightLogUnits

#include "battle/presentation/battle_presentation_startup.h"

#include <memory>

#include "battle/presentation/effect_types.h"
#include "battle/presentation/presentation_links.h"
#include "battle/units/battle_links.h"

namespace BattlePresentation {

void Startup() {
    RegisterEffectTypes();
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
}

void Reset() {
    BattleLinks::SetPresentation(nullptr);
}

}  // namespace BattlePresentation

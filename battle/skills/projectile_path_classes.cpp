#include "battle/skills/projectile_path_classes.h"

#include "battle/skills/projectile_tornado.h"
#include "platform/types/component_types.h"

namespace BattleSkills {

void RegisterProjectilePaths() {
    engine::ComponentTypes::Register<Tornado>("Tornado");
}

}  // namespace BattleSkills

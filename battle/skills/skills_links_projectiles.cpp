// The skills seam's projectile part: units, machines and hazards fire through the factory.
#include "battle/skills/projectile.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/skills_links.h"
#include "foundation/patch/patch_hook.h"

// Hands all arguments unchanged to the one ProjectileFactory and returns nothing, so the caller
// gets no handle to the projectile it asked for.
void SkillsLinks::SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender,
                              ICharacter* target, engine::Vector3 targetPosition, std::int32_t casterKind,
                              bool isCrit, bool spy) {
    RW_PATCH(SkillsLinks, SpawnBullet, skillId, bulletId, sender, target, targetPosition, casterKind, isCrit,
             spy);
    ProjectileFactory::Instance().SpawnBullet(skillId, bulletId, sender, target, targetPosition, casterKind,
                                              isCrit, spy);
}

// The projectile ends itself through its own DestroyThis; the factory is not called here.
void SkillsLinks::DestroyProjectile(Projectile& projectile) {
    RW_PATCH(SkillsLinks, DestroyProjectile, projectile);
    projectile.DestroyThis();
}

/*
 * Looks up two child pictures and their renderers, then fills the frame lists from built-in sprite
 * atlases, all in one OnAwake call; until it has run, the references and lists are empty.
 */
#include "modes/troopflow/troop_enemy_atlas.h"

#include "foundation/mono/my_timer.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/resources.h"

TroopEnemyAtlas::TroopEnemyAtlas() = default;
TroopEnemyAtlas::~TroopEnemyAtlas() = default;

namespace {

// A child that was not found gives a null renderer, so OnAwake goes on without it.
engine::SpriteRenderer* TroopAtlasRendererOf(engine::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void TroopEnemyAtlas::OnAwake() {
    RW_PATCH(TroopEnemyAtlas, OnAwake);
    engine::Transform* own = GetTransform();
    enemySprite = own->Find("TroopEnemy");
    enemySprite2 = own->Find("TroopEnemy2");
    spriteR = TroopAtlasRendererOf(enemySprite.Get());
    spriteR2 = TroopAtlasRendererOf(enemySprite2.Get());
    // A missing atlas is logged by the resources and reads as no frames.
    const engine::SpriteAtlas* gui2 = engine::Resources::Load<engine::SpriteAtlas>(kGui2Atlas);
    const engine::SpriteAtlas* gui1 = engine::Resources::Load<engine::SpriteAtlas>(kGui1Atlas);
    const engine::SpriteAtlas* attack = engine::Resources::Load<engine::SpriteAtlas>(kAttackAtlas);
    engine::Resources::Load<engine::SpriteAtlas>(kDieAtlas);  // loaded, not used
    // Assignment replaces the whole list, so a repeated call does not append frames twice.
    sprites = gui1 ? gui1->GetSprites() : Sprites{};
    sprites2 = gui2 ? gui2->GetSprites() : Sprites{};
    const std::size_t attackFrames = attack ? static_cast<std::size_t>(attack->SpriteCount()) : 0;
    // The places are null pointers, to be tested before use; without an attack atlas both lists
    // have length zero.
    sprites_attack.assign(attackFrames, nullptr);
    sprites_die.assign(attackFrames, nullptr);
}

#pragma once
// The game's own layers, named in the engine's layer table before anything reads them: the battle
// finders tell the sides apart by the layers "Soldier" and "Enemy", the projectiles by "Bullet"
// and "WorldObj", the HUD draws on "HUD". Naming them again changes nothing.

namespace gameclient {

void NameProjectLayers();

}  // namespace gameclient

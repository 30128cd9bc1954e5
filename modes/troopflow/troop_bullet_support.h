#pragma once
// What the wall machines' projectiles share: the hit-sphere radius drawn from a troop_bullet row's
// "a|b" range, the machine's power from the wall table, the enemy sprites inside a sphere on the
// "Enemy" layer, and the sounds they play by name. Main thread only.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/vector3.h"

class ICharacter;
class TroopEnemySprite;
class troop_bullet;

namespace TroopBullets {

// The two numbers of a row's range ("3|6"); none (and one error naming the row) when it is not
// two numbers.
std::optional<std::pair<float, float>> ParseRange(const ::troop_bullet& row);
// A random radius within the row's range, both ends included; 0 when the range is not usable.
float DrawRange(const ::troop_bullet* row);
// The wall power of a machine (wall type 2, its hero-table id and level); 0 when there is no row.
float MachinePower(ICharacter& machine);
// The living-or-dead enemy sprites of the colliders within radius of centre on the "Enemy"
// layer, in the physics' order; colliders without a sprite are left out.
std::vector<TroopEnemySprite*> EnemiesInSphere(engine::Vector3 centre, float radius);
// A sound by name at full volume.
void PlaySound(const char* name);

}  // namespace TroopBullets

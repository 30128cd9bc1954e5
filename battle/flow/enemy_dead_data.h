#pragma once
// What is kept of a spawned enemy hero so that a fallen one can be created again: the spawner
// writes it, the enemy's death marks it, the revive buff reads it, the tombstone reset empties
// the formation's map of them.

#include <cstdint>
#include <variant>

#include "config/data_manager_links.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"

class hero;
class monster;
namespace engine {
class Transform;
}

class EnemeyDeadData {
public:
    engine::Ref<engine::Transform> SpawnTran;
    // A hero row, or a monster row for a hero-like monster.
    std::variant<std::monostate, const ::hero*, const ::monster*> HeroConfig;
    std::int32_t Level = 0;
    std::int32_t SoltId = 0;
    std::int32_t Degree = 0;
    std::int32_t Quality = 0;
    std::int32_t Star = 0;
    std::int32_t Breach = 0;
    lua::LuaRef WeaponData;  // the god weapon's script table, or none
    HeroSkinCollection Skins;
    bool IsDead = false;
    engine::Vector3 DeadPos{};
};

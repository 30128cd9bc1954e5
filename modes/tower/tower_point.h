#pragma once
// The places of the map: a point heroes stand on (obstruct or area node) and a home (end node).

#include <cstdint>
#include <memory>

#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class UIWidget;
class TDefenseBaseNodeConfig;
class TDefenseEndNodeConfig;

class TowerEndPoint {
public:
    TowerEndPoint(std::int32_t index, UIWidget* widget, const TDefenseEndNodeConfig* node);
    void SetHp(std::int32_t hp) { this->hp = hp; }
    // Takes the home's object out of the scene.
    void Clear();
    void SetGuideStatus(bool isShow) { guideShown = isShow; }

    std::int32_t index = 0;
    engine::Ref<engine::GameObject> gameObject;
    std::int32_t nodeId = 0;
    std::int32_t hp = 0;
    bool guideShown = false;
};

class TowerPoint {
public:
    TowerPoint(UIWidget* widget, const TDefenseBaseNodeConfig* node);
    void SetIndex(std::int32_t index) { this->index = index; }
    bool HasHero() const { return hero != nullptr; }
    // Lets the hero go (the caller recycles it).
    std::unique_ptr<TowerHero> Release() { return std::move(hero); }
    // World position of the point's collider (its object).
    engine::Vector3 ColliderPosition() const;
    // The warning and boss-fire effects, and the test whether an enemy at pos is in reach of the
    // point's hero (0 none, 1 normal attack, 2 skill).
    void PlayWarning(bool) {}
    void PlayFire(std::int32_t, bool) {}
    std::int32_t CheckTarget(std::int32_t, float, float, engine::Vector3) const { return 0; }

    std::int32_t index = 0;
    std::int32_t nodeId = 0;
    engine::Ref<engine::GameObject> gameObject;
    std::unique_ptr<TowerHero> hero;
};

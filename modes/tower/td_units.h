#pragma once
// The tower-defence objects the mode manager builds and clears: the spawner of a born node, the
// home of an end node, the point of an obstruct or area node, the hero standing on a point, an
// enemy, a formation slot, and the token manager. Each holds what the manager's road needs.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class UIWidget;
class TDefenseBaseNodeConfig;
class TDefenseEndNodeConfig;

// A formation slot of the mode (hero id, and the token it carries).
struct TowerSlotData {
    std::int32_t soldierId = 0;
    std::int32_t tokenId = 0;
    std::int32_t tokenLevel = 0;
};

class TowerSpawner {
public:
    TowerSpawner(engine::Vector3 start, engine::Vector3 end) : start(start), end(end) {}
    engine::Vector3 start;
    engine::Vector3 end;
};

class TowerHero {
public:
    explicit TowerHero(std::int32_t modelId) : modelId(modelId) {}
    void Recycle() { recycled = true; }
    std::int32_t modelId = 0;
    bool recycled = false;
};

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

    std::int32_t index = 0;
    std::int32_t nodeId = 0;
    engine::Ref<engine::GameObject> gameObject;
    std::unique_ptr<TowerHero> hero;
};

class TowerEnemy {
public:
    engine::Ref<engine::GameObject> gameObject;
};

class TowerLingPaiManager {
public:
    static void LoadUserData(const std::vector<TowerSlotData>& teamData) { loadedSlots = teamData.size(); }
    static void InitTokens(std::size_t pointCount) { tokenPoints = pointCount; }
    static inline std::size_t loadedSlots = 0;
    static inline std::size_t tokenPoints = 0;
};

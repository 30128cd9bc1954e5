#pragma once
// The unit descriptions the map units are built from: one formation slot of a troop, the march
// army's description and its base, which fill the unit models (unit_model.h).

#include <cstdint>
#include <string>
#include <vector>

enum class SpriteType : std::int32_t {
    DEFAULT_SpriteType = 0,
    FightHeroSprite = 1,
    SoldierSprite = 2,
    CitySprite = 3,
    MoveSprite = 4,
    BossSprite = 5,
    NewFightHeroSprite = 6,
    CityBossSprite = 7,
    LittleSprite = 8,
    TowerCitySprite = 9,
};

struct FormationInfo {
    std::int32_t heroId = 0;
    std::string headIcon;
    std::int32_t soldierId = 0;
    std::int32_t soldierNum = 0;
    std::int64_t maxHp = 0;
};

class UnitModel;

class UnitInfo {
public:
    virtual ~UnitInfo() = default;
    virtual SpriteType UnitType() const = 0;
    // Fills a model with this description (nothing in the base).
    virtual void Unpack(UnitModel& model) const;

    std::int32_t index = 0;
};

class MarchArmyInfo : public UnitInfo {
public:
    SpriteType UnitType() const override { return spriteType; }
    // The army part of an army model (another model takes nothing).
    void Unpack(UnitModel& model) const override;

    std::int64_t roleId = 0;
    std::int32_t troopsId = 0;
    std::int32_t power = 0;
    float speed = 0.0f;
    std::int32_t status = 0;
    std::int64_t legionIndex = 0;
    std::int64_t maxHp = 0;
    std::int64_t initHp = 0;
    std::int32_t morale = 0;
    std::int32_t showHeroId = 0;
    std::vector<FormationInfo> formationInfo;
    SpriteType spriteType = SpriteType::FightHeroSprite;
    std::int32_t formationLevel = 0;
    std::string headIcon;
    std::int64_t fight = 0;
};

/*
 * Defines plain data records that differ by class and by an obstacleType tag. The base holds id,
 * tag and position; each concrete class passes its own tag in its default constructor, so a new
 * record carries the right one from the start. The intermediate classes add fields shared by
 * buildings and by moving ones and have no default constructor, so a subclass must choose the tag.
 */
#pragma once
// The obstacle records of a level: heroes, soldier groups, traps, gates, resist walls and gems.
// Every field is stored; the defaults are those of a new record.

#include <cstdint>
#include <vector>

#include "minigames/cutvx_enums.h"
#include "platform/math/vector3.h"

namespace CutVx {

class DObstacleBase {
public:
    explicit DObstacleBase(CutVxObstacleType type) : obstacleType(type) {}
    // Virtual so that deleting a record through a DObstacleBase pointer also frees the vectors of
    // the soldier and gem records.
    virtual ~DObstacleBase() = default;

    engine::Vector3 Position() const { return _Position; }
    // Virtual, so a subclass can react to a move; writing _Position directly bypasses that.
    virtual void SetPosition(engine::Vector3 world) { _Position = world; }

    std::int32_t obstacleId = 0;
    CutVxObstacleType obstacleType;
    engine::Vector3 _Position{};
};

class DHeroObstacle : public DObstacleBase {
public:
    DHeroObstacle() : DObstacleBase(CutVxObstacleType::Hero) {}
    std::int32_t heroId = 0;
    ColorCampType CampType = ColorCampType::MySelf;
    std::int32_t areaId = 0;
    bool isWinCondition = false;
};

class DSoldierObstacle : public DObstacleBase {
public:
    DSoldierObstacle() : DObstacleBase(CutVxObstacleType::Soldier) {}
    std::int32_t soldierId = 111;
    ColorCampType CampType = ColorCampType::MySelf;
    SoldierFormationType FormationType = SoldierFormationType::Circle;
    float disInterval = 0.35f;
    std::vector<engine::Vector3> formations;
    std::int32_t width = 6;
    std::int32_t height = 3;
    std::int32_t areaId = 0;
    bool isWinCondition = false;
};

class DBuildObstacle : public DObstacleBase {
public:
    std::int32_t buildId = 0;

protected:
    using DObstacleBase::DObstacleBase;
};

class DMoveBuildObstacle : public DBuildObstacle {
public:
    float MoveRange = 0.0f;
    float MoveSpeed = 0.5f;
    float Width = 2.0f;
    bool IsMovePlane = false;

protected:
    using DBuildObstacle::DBuildObstacle;
};

class DTrapObstacle : public DMoveBuildObstacle {
public:
    DTrapObstacle() : DMoveBuildObstacle(CutVxObstacleType::Trap) {}
};

class DTallyObstacle : public DMoveBuildObstacle {
public:
    DTallyObstacle() : DMoveBuildObstacle(CutVxObstacleType::Tally) {}
    std::int32_t Num = 2;
};

// Extends DBuildObstacle directly and so has no MoveRange, MoveSpeed, Width or IsMovePlane.
class DResistObstacle : public DBuildObstacle {
public:
    DResistObstacle() : DBuildObstacle(CutVxObstacleType::Resist) {}
    float Scale = 1.0f;
    float Angle = 0.0f;
};

// Repeats the soldier record's layout fields and defaults without a shared base, so a change to
// one does not reach the other.
class DGemObstacle : public DObstacleBase {
public:
    DGemObstacle() : DObstacleBase(CutVxObstacleType::Gem) {}
    GemFormationType FormationType = GemFormationType::Circle;
    float disInterval = 0.35f;
    std::vector<engine::Vector3> formations;
    std::int32_t width = 6;
    std::int32_t height = 3;
    float Scale = 1.0f;
};

}  // namespace CutVx

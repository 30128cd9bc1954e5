#pragma once
// One wall building of the troop-flow siege, as the scripts hold it: id, level, hit points, the
// end of the running upgrade and of the running repair (server ms; not positive: none), its
// config rows (read once each), and the derived type, site, model, maximum level, hit points and
// upgrade time. CallBack fires when one of the two end times changes. A row that is missing
// reads as nothing (type and site 0, no model, 0 hit points and time), reported once.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/event.h"

class ScriptBinder;
class hero;
class wall_weapon;
class wall_weapon_upgrade;

class WallBuildVo {
public:
    WallBuildVo() = default;
    WallBuildVo(const WallBuildVo&) = delete;
    WallBuildVo& operator=(const WallBuildVo&) = delete;

    static void BindScript(ScriptBinder& b);

    static std::shared_ptr<WallBuildVo> Create(std::int32_t id, std::int32_t level, std::int32_t hp,
                                               std::int64_t buildingTime, std::int64_t repairEndTime);

    std::int32_t level() const { return _lv; }
    // A new level drops the cached upgrade row.
    void SetLevel(std::int32_t value);
    std::int64_t buildingTime() const { return _buildingTime; }
    void SetBuildingTime(std::int64_t value);
    std::int64_t repairEndTime() const { return _repairEndTime; }
    void SetRepairEndTime(std::int64_t value);

    const wall_weapon* wallCfg();
    const wall_weapon_upgrade* lvCfg();
    const hero* heroCfg();

    std::int32_t type();
    std::int32_t site();
    // The hero's model name; empty without a hero row.
    std::string prefebName();
    bool IsMaxLV();
    // The upgrade time of the next level (of this one at the top level); 0 without a row.
    std::int32_t MaxTime();
    // floor(hpQualityAdd * the level table's value in the hero's hpBase column), in float32.
    std::int32_t MaxHp();
    // Drops every listener of CallBack.
    void Recycle();

    // ---- fields, in declaration order
    std::int32_t id = 0;
    std::int32_t hp = 0;
    engine::Event<> CallBack;

private:
    std::int32_t _lv = 0;
    std::int64_t _buildingTime = -1;
    std::int64_t _repairEndTime = -1;
    const wall_weapon* _wallCfg = nullptr;
    const wall_weapon_upgrade* _lvcfg = nullptr;
    const hero* _heroCfg = nullptr;
    // A miss is looked up (and reported) once.
    bool m_wallLooked = false;
    bool m_lvLooked = false;
    bool m_heroLooked = false;
    std::int32_t m_nextMissLevel = -1;
};

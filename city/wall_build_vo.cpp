/*
 * Holds a wall building's state and works out the rest from config rows fetched on first use. The
 * wall row comes first: it gives the type that selects the upgrade row and the heroId that selects
 * the hero row, so without it the others stay null. Looked flags stand beside the cached pointers
 * because null alone cannot tell a miss from a row not yet asked for.
 */
#include "city/wall_build_vo.h"

#include <cmath>

#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

std::shared_ptr<WallBuildVo> WallBuildVo::Create(std::int32_t id, std::int32_t level, std::int32_t hp,
                                                 std::int64_t buildingTime, std::int64_t repairEndTime) {
    RW_PATCH_STATIC(WallBuildVo, Create, id, level, hp, buildingTime, repairEndTime);
    auto vo = std::make_shared<WallBuildVo>();
    vo->id = id;
    // The setters run on a record nobody has subscribed to yet, so the CallBack they may fire
    // reaches no listener.
    vo->SetLevel(level);
    vo->hp = hp;
    vo->SetBuildingTime(buildingTime);
    vo->SetRepairEndTime(repairEndTime);
    return vo;
}

// Only the upgrade row depends on the level, so the wall and hero rows stay cached. Clearing the
// flag also lets a miss at the new level be reported. CallBack is not fired here.
void WallBuildVo::SetLevel(std::int32_t value) {
    RW_PATCH(WallBuildVo, SetLevel, value);
    if (value == _lv) return;
    _lv = value;
    _lvcfg = nullptr;
    m_lvLooked = false;
}

void WallBuildVo::SetBuildingTime(std::int64_t value) {
    RW_PATCH(WallBuildVo, SetBuildingTime, value);
    if (value == _buildingTime) return;
    // Stored before the event, so a listener that reads the record sees the new time. Setting an
    // equal value returns above without an event.
    _buildingTime = value;
    CallBack.Invoke();
}

void WallBuildVo::SetRepairEndTime(std::int64_t value) {
    RW_PATCH(WallBuildVo, SetRepairEndTime, value);
    if (value == _repairEndTime) return;
    _repairEndTime = value;
    CallBack.Invoke();
}

const wall_weapon* WallBuildVo::wallCfg() {
    RW_PATCH(WallBuildVo, wallCfg);
    if (!m_wallLooked) {
        // Set before the lookup so that a miss is not retried. The row belongs to the id at the
        // first call; a later change of id does not refresh it.
        m_wallLooked = true;
        _wallCfg = DataManager::Instance().GetWallWeaponById(id);
        if (!_wallCfg) P::LogError("wall_weapon has no row " + std::to_string(id));
    }
    return _wallCfg;
}

const wall_weapon_upgrade* WallBuildVo::lvCfg() {
    RW_PATCH(WallBuildVo, lvCfg);
    if (!m_lvLooked) {
        m_lvLooked = true;
        // Without its wall row the building has no type to ask for.
        if (wallCfg()) _lvcfg = DataManager::Instance().GetWallWeaponInfoByTypeLevel(type(), _lv);
        if (!_lvcfg)
            P::LogError("wall_weapon_upgrade has no row for wall building " + std::to_string(id) + " level " +
                        std::to_string(_lv));
    }
    return _lvcfg;
}

const hero* WallBuildVo::heroCfg() {
    RW_PATCH(WallBuildVo, heroCfg);
    if (!m_heroLooked) {
        m_heroLooked = true;
        if (const wall_weapon* wall = wallCfg()) {
            // Reached only with a wall row; when that is missing, wallCfg has already reported it
            // and nothing more is logged here.
            _heroCfg = DataManager::Instance().GetHeroById(wall->heroId, 0, false);
            if (!_heroCfg)
                P::LogError("hero has no row " + std::to_string(wall->heroId) + " for wall building " +
                            std::to_string(id));
        }
    }
    return _heroCfg;
}

std::int32_t WallBuildVo::type() {
    RW_PATCH(WallBuildVo, type);
    const wall_weapon* wall = wallCfg();
    return wall ? wall->type : 0;
}

std::int32_t WallBuildVo::site() {
    RW_PATCH(WallBuildVo, site);
    const wall_weapon* wall = wallCfg();
    return wall ? wall->site : 0;
}

std::string WallBuildVo::prefebName() {
    RW_PATCH(WallBuildVo, prefebName);
    const hero* row = heroCfg();
    return row ? row->model : std::string();
}

bool WallBuildVo::IsMaxLV() {
    RW_PATCH(WallBuildVo, IsMaxLV);
    // Without a wall row the type is unknown: one level, as DataManager answers for such a type.
    const std::int32_t maxLevel = wallCfg() ? DataManager::Instance().GetMaxLevel(type()) : 1;
    // A level above the table's maximum also counts as the top.
    return _lv >= maxLevel;
}

std::int32_t WallBuildVo::MaxTime() {
    RW_PATCH(WallBuildVo, MaxTime);
    if (!wallCfg()) return 0;
    // With a maximum of 5, a level 3 building reads the row of level 4, and a level 5 building
    // reads row 5 again.
    const std::int32_t level = IsMaxLV() ? _lv : _lv + 1;
    // The current level goes through the cached lvCfg, which reports its own miss; the next level
    // is looked up on each call.
    const wall_weapon_upgrade* row =
        level == _lv ? lvCfg() : DataManager::Instance().GetWallWeaponInfoByTypeLevel(type(), level);
    if (!row) {
        // A level the type lacks: no time to count down.
        if (level != _lv && level != m_nextMissLevel) {
            // Remembers the level last reported, so repeated calls log a missing next level once.
            // It is separate from m_lvLooked, which covers the current level only.
            m_nextMissLevel = level;
            P::LogError("wall_weapon_upgrade has no row for wall building " + std::to_string(id) + " level " +
                        std::to_string(level));
        }
        return 0;
    }
    return row->upgradeTime;
}

std::int32_t WallBuildVo::MaxHp() {
    RW_PATCH(WallBuildVo, MaxHp);
    const hero* row = heroCfg();
    if (!row) return 0;
    const float v = DataManager::Instance().GetAttrByName(row->Id, row->hpBase, _lv);
    // Both factors come from the tables: a product past the int range (or not a number) is no hp.
    const float product = std::floor(row->hpQualityAdd * v);
    // Written as a negated range test because NaN fails both comparisons and so lands here too.
    // The upper bound is exclusive: 2147483648 is one past the largest int32, and converting such
    // a float would be undefined.
    if (!(product >= -2147483648.0f && product < 2147483648.0f)) return 0;
    return static_cast<std::int32_t>(product);
}

// Only the listeners go; the times, level and cached rows stay readable, and a new listener may be
// added afterwards.
void WallBuildVo::Recycle() {
    RW_PATCH(WallBuildVo, Recycle);
    CallBack.RemoveAllListeners();
}

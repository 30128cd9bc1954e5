/*
 * Computes the frame limits of the lock step, answers small queries about zoom, camera area and
 * soldier count, and parses the siege-vehicle formation text. The state is static and shared:
 * SetFrameTime and SetZoomType each write a group of values that depend on one input, so writing
 * that input directly leaves the rest of the group as it was. A snapshot of the battle settings is
 * taken during static initialisation, and ResetDefaults copies it back.
 */
#include "worldmap/battle/map_battle_config.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "config/data_manager.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

// Keeps empty parts and returns at least one: "a||b" split at '|' gives "a", "" and "b", and an
// empty text gives a single empty part.
std::vector<std::string> MapBattleSplit(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// Adjacent literals join with nothing between them, so a number may run across a line break. The
// first group holds three points, beginning with x 0 and z 0.25. The pointer itself is
// constant-initialised, so it is already set when the initialiser of SiegeVehicleData reads it.
const char* const MBattleData::kDefaultSiegeVehicleData =
    "0&0.25|-0.349&-0.5|0.349&-0.5$-0.649&0.25|-1&-0.5|-0.299&-0.5|0.649&0.25|0.299&-0.5|1&-0.5$-0.649&1|-1&"
    "0.25|-0.299&0.25|0.649&1|0.299&0.25|1&0.25|0&-0.5|-0.349&-1.25|0.349&-1.25$-0.649&1|-1&0.25|-0.299&0.25|"
    "0.649&1|0.299&0.25|1&0.25|-0.649&-0.5|-1&-1.25|-0.299&-1.25|0.649&-0.5|0.299&-1.25|1&-1.25$-1.299&1|-1."
    "649&0.25|-0.949&0.25|0&1|-0.349&0.25|0.349&0.25|1.299&1|0.949&0.25|1.649&0.25|-0.649&-0.5|-1&-1.25|-0."
    "299&-1.25|0.649&-0.5|0.299&-1.25|1&-1.25$-1.299&1|-1.649&0.25|-0.949&0.25|0&1|-0.349&0.25|0.349&0.25|1."
    "299&1|0.949&0.25|1.649&0.25|-1.299&-0.5|-1.649&-1.25|-0.949&-1.25|0&-0.5|-0.349&-1.25|0.349&-1.25|1.299&"
    "-"
    "0.5|0.949&-1.25|1.649&-1.25";

void MapBattleConfig::SetFrameTime(std::int32_t frameTime) {
    RW_PATCH_STATIC(MapBattleConfig, SetFrameTime, frameTime);
    // Refused before anything is written, so the previous interval and limits stay in force
    // together.
    if (frameTime <= 0) {
        P::LogError("MapBattleConfig.SetFrameTime: frame time " + std::to_string(frameTime) +
                    " ms refused (must be above 0)");
        return;
    }
    SYNC_LOOP_INTERVAL = frameTime;
    LOOP_INTERVAL = static_cast<float>(frameTime) / 1000.0f;
    // Each quotient is stored as a float first: the limits are those of single precision.
    const float missing = 2.0f / LOOP_INTERVAL;
    // The maximums round down and the minimum rounds up, which keeps the minimum at one frame or
    // more. At 66 ms the quotients are about 30.3, 75.8, 45.5 and 3.03, giving limits of 30, 75,
    // 45 and 4.
    const float boss = 5.0f / LOOP_INTERVAL;
    const float valid = 3.0f / LOOP_INTERVAL;
    const float minValid = 0.2f / LOOP_INTERVAL;
    MaxMissingFrame = static_cast<std::int32_t>(missing);
    MaxBossMissingFrame = static_cast<std::int32_t>(boss);
    MaxValidFrame = static_cast<std::int32_t>(std::floor(valid));
    MinValidFrame = static_cast<std::int32_t>(std::ceil(minValid));
}

std::int64_t MBattleData::legionIndex() {
    RW_PATCH_STATIC(MBattleData, legionIndex);
    return BattleSceneType == Game::DB::SceneType::WorldMap ? mylegionIndex : kingdomIndex;
}

bool MBattleData::IsInCameraArea(engine::Vector3 pos) {
    RW_PATCH_STATIC(MBattleData, IsInCameraArea, pos);
    // The rectangle is flat: its y range holds world z, and the height pos.y plays no part.
    const engine::Rect& r = CameraBoundArea;
    return pos.x >= r.XMin() && pos.x <= r.XMax() && pos.z >= r.YMin() && pos.z <= r.YMax();
}

bool MBattleData::IsCanUsedSoldier() {
    RW_PATCH_STATIC(MBattleData, IsCanUsedSoldier);
    // Without an installed counter the use counts as 0. The limit itself still passes: at the
    // default of 700, a count of 700 gives true and 701 gives false.
    const std::int32_t used = UsedSoldierCount ? UsedSoldierCount() : 0;
    return UseSoldierLimitCount >= used;
}

// The flags are worked out from the thresholds as they stand now, so a script that changes
// GroundSimplifyZoomVal or ModelZoomVal sees the effect only at the next call. A zoom type without
// an entry in EffAngleOfView gets size 1; with the default table, type 2 gets 2.
void MBattleData::SetZoomType(std::int32_t zoomType) {
    RW_PATCH_STATIC(MBattleData, SetZoomType, zoomType);
    CurZoomType = zoomType;
    const auto it = EffAngleOfView.find(zoomType);
    EffBattleSize = it != EffAngleOfView.end() ? it->second : 1.0f;
    IsShowSkillEffect = zoomType < MapConstant::Out;
    IsGroundSimplifyRender = zoomType > GroundSimplifyZoomVal;
    IsShowModelZoom = zoomType <= ModelZoomVal;
}

void MBattleData::SetGroundZooms(const std::map<std::int32_t, std::int32_t>& GroundZooms_) {
    RW_PATCH_STATIC(MBattleData, SetGroundZooms, GroundZooms_);
    GroundZooms = GroundZooms_;
}

std::string MBattleData::GetArmyNickName(std::int32_t legionIndex, std::int32_t legionType,
                                         std::int32_t aiLv) {
    RW_PATCH_STATIC(MBattleData, GetArmyNickName, legionIndex, legionType, aiLv);
    return DataManager::Instance().GetMapPlayName(static_cast<std::int32_t>(BattleSceneType), legionIndex,
                                                  legionType, aiLv);
}

float MBattleData::GetArmyZoomSize(float size) {
    RW_PATCH_STATIC(MBattleData, GetArmyZoomSize, size);
    // A function set by the scripts replaces the formula entirely, including its lower bound of 1.
    if (HotfixGetArmyZoomSize) return HotfixGetArmyZoomSize(size);
    // Smaller sizes give a larger factor: 0.8 gives 1, 0.6 gives 2 and 0.4 gives 3. Above 0.8 the
    // line would fall below 1, so the maximum holds it there.
    return std::max(2.0f * (0.8f - size) / 0.4f + 1.0f, 1.0f);
}

std::map<std::int32_t, std::vector<engine::Vector3>> MBattleData::ParseSiegeVehicleData(
    const std::string& text) {
    RW_PATCH_STATIC(MBattleData, ParseSiegeVehicleData, text);
    std::map<std::int32_t, std::vector<engine::Vector3>> table;
    std::int32_t group = 0;
    for (const std::string& points : MapBattleSplit(text, '$')) {
        // The increment comes first, so keys start at 1. The entry is made before its points are
        // read, so a group with no usable point still has an empty list, and an empty text yields
        // key 1 alone.
        std::vector<engine::Vector3>& list = table[++group];
        for (const std::string& pair : MapBattleSplit(points, '|')) {
            const std::vector<std::string> xz = MapBattleSplit(pair, '&');
            if (xz.size() < 2) continue;
            // A number that fails to parse costs only its own point: the error is logged and the
            // loop goes on, leaving that group's list one shorter.
            try {
                list.push_back({Rw::Tool::ParseSingle(xz[0]), 0.0f, Rw::Tool::ParseSingle(xz[1])});
            } catch (const std::exception& e) {
                P::LogError("MBattleData.SiegeVehicleData: bad point \"" + pair + "\": " + e.what());
            }
        }
    }
    return table;
}

namespace {

// The settings a reset brings back: every static of MBattleData but those start-up fills
// (SortCullWars, UsedSoldierCount).
#define RW_MBATTLE_SETTINGS(X)   \
    X(ArmyHpZoomType)            \
    X(BlazersIconZoomType)       \
    X(TowerHpZoomType)           \
    X(CityHpZoomType)            \
    X(IsLocalName)               \
    X(ArmyOriginalSize)          \
    X(ShowSkillUIEffectMaxCount) \
    X(CurShowSkillUIEffectCount) \
    X(ShowUnitAreaRadius)        \
    X(ShowUnitMaxCount)          \
    X(UseSoldierLimitCount)      \
    X(IsShowUnitModel)           \
    X(RenderUnitMax)             \
    X(AllControlMaxCount)        \
    X(TemporaryControlMaxCount)  \
    X(BattleFloatingTextZoom)    \
    X(IsCheckLegionPlayer)       \
    X(IsOpenBranchControl)       \
    X(IsNewQuickenPlay)          \
    X(LegionGoMatchSqr)          \
    X(ArmyResetSqr)              \
    X(IsBattleArmyLine)          \
    X(SiegeVehicleData)          \
    X(EffAngleOfView)            \
    X(EffBattleSize)             \
    X(SiegeVehicleModelCount)    \
    X(DispersedZoomData)         \
    X(SkillParticleMaxCount)     \
    X(GroundZooms)               \
    X(IsShowSkillEffect)         \
    X(IsShowModelZoom)           \
    X(ArmyZoomSize)              \
    X(roleId)                    \
    X(BattleSceneType)           \
    X(IsGroundSimplifyRender)    \
    X(GroundSimplifyZoomVal)     \
    X(ModelZoomVal)              \
    X(ArmyZoomVal)               \
    X(HpZoomVal)                 \
    X(SkillParticleCount)        \
    X(GroundSkillZoomVal)        \
    X(CampSuffixName)            \
    X(RebelArmyName)             \
    X(SiegeVehiclePos)           \
    X(SiegeVehicleMaxCount)      \
    X(CurZoomType)               \
    X(mylegionIndex)             \
    X(kingdomIndex)              \
    X(focusFightRoomId)          \
    X(fightType)                 \
    X(slotId)                    \
    X(CityPosDic)                \
    X(CameraBoundArea)           \
    X(CameraCenterPos)           \
    X(HotfixGetArmyZoomSize)

// The header's initial values, copied before anything runs: the inline statics of the header are
// initialised before this object of the same unit.
struct MBattleDataDefaults {
// Stripping const and reference from the declared type makes each member an independent copy,
// which later changes to the static cannot reach.
#define RW_MBATTLE_DEFAULT(name) std::remove_cvref_t<decltype(MBattleData::name)> name = MBattleData::name;
    // The same list drives both the snapshot and the reset, so the two cannot drift apart. A
    // setting added to the header needs an entry in the list, or a reset leaves it at its last
    // value.
    RW_MBATTLE_SETTINGS(RW_MBATTLE_DEFAULT)
#undef RW_MBATTLE_DEFAULT
};
const MBattleDataDefaults kMBattleDataDefaults;

}  // namespace

// Running values go back as well as options: the zoom type, the identity indices and the particle
// counts, while SiegeVehiclePos becomes empty again. The timing in MapBattleConfig is not touched.
// The snapshot is const, so repeated resets give the same result.
void MBattleData::ResetDefaults() {
#define RW_MBATTLE_RESET(name) name = kMBattleDataDefaults.name;
    RW_MBATTLE_SETTINGS(RW_MBATTLE_RESET)
#undef RW_MBATTLE_RESET
}
#undef RW_MBATTLE_SETTINGS

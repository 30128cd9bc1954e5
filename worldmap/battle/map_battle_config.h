#pragma once
// The settings every map-battle class shares: the lock step's frame timing and the frame limits
// derived from it (MapBattleConfig), and the display settings, the player's identity, the focus
// room and the camera's view rectangle (MBattleData). All of it is static and bound for the
// scripts, which may change any value at run time; the initialisers are the defaults.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "config/area_data.h"
#include "foundation/base/delegate.h"
#include "net/proto/position_2d.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "worldmap/core/map_constant.h"

class ScriptBinder;
class ArmyBattlePanelInfo;

class MapBattleConfig {
public:
    MapBattleConfig() = delete;

    static inline std::int32_t SYNC_LOOP_INTERVAL = 50;  // milliseconds per logic frame
    static inline float LOOP_INTERVAL = 0.05f;           // seconds per logic frame
    // Derived by SetFrameTime; 0 before it.
    static inline std::int32_t MaxMissingFrame = 0;
    static inline std::int32_t MaxBossMissingFrame = 0;
    static inline std::int32_t MaxValidFrame = 0;
    static inline std::int32_t MinValidFrame = 0;
    static inline std::int32_t GameOver_CityEffectId = 10018;
    static inline std::int32_t GameOver_CityVictoryId = 10021;
    static inline std::int32_t GameOver_CityFailureId = 10022;

    // The server's frame length in milliseconds; the limits are 2 s, 5 s, 3 s and 0.2 s of frames,
    // divided in float32 (50 ms gives 40, 100, 60, 4). A length of 0 or less is refused (logged):
    // it would divide by zero.
    static void SetFrameTime(std::int32_t frameTime);

    static void BindScript(ScriptBinder& b);
};

class MBattleData {
public:
    MBattleData() = delete;

    static inline std::int32_t ArmyHpZoomType = MapConstant::Internal;
    static inline std::int32_t BlazersIconZoomType = MapConstant::Internal;
    static inline std::int32_t TowerHpZoomType = MapConstant::Out;
    static inline std::int32_t CityHpZoomType = MapConstant::EarthExtra;
    static inline bool IsLocalName = true;
    static inline float ArmyOriginalSize = 0.6f;
    static inline std::int32_t ShowSkillUIEffectMaxCount = 40;
    static inline std::int32_t CurShowSkillUIEffectCount = 0;
    static inline std::int32_t ShowUnitAreaRadius = 60;
    static inline std::int32_t ShowUnitMaxCount = 150;
    static inline std::int32_t UseSoldierLimitCount = 700;
    static inline bool IsShowUnitModel = true;
    static inline std::int32_t RenderUnitMax = 30;
    static inline std::int32_t AllControlMaxCount = 400;
    static inline std::int32_t TemporaryControlMaxCount = 100;
    static inline std::int32_t BattleFloatingTextZoom = MapConstant::OutExtra;
    static inline bool IsCheckLegionPlayer = true;
    static inline bool IsOpenBranchControl = true;
    static inline bool IsNewQuickenPlay = true;
    static inline std::int32_t LegionGoMatchSqr = 25;
    static inline std::int32_t ArmyResetSqr = 16;
    static inline bool IsBattleArmyLine = false;
    static const char* const kDefaultSiegeVehicleData;
    static inline std::string SiegeVehicleData = kDefaultSiegeVehicleData;
    static inline std::map<std::int32_t, float> EffAngleOfView = {
        {0, 1.0f}, {1, 1.5f}, {2, 2.0f}, {3, 2.5f}, {4, 3.0f}, {5, 3.0f}, {6, 3.0f}, {7, 3.0f}, {8, 3.0f}};
    static inline float EffBattleSize = 1.0f;
    static inline std::map<std::int32_t, std::int32_t> SiegeVehicleModelCount = {{0, 0}, {1, 1}, {2, 1},
                                                                                 {3, 2}, {4, 2}, {5, 3}};
    static inline std::map<std::int32_t, engine::Vector2> DispersedZoomData = {
        {MapConstant::InternalExtra, {22, 50}}, {MapConstant::Internal, {22, 50}},
        {MapConstant::Territory, {41, 93}},     {MapConstant::OutExtra, {64, 146}},
        {MapConstant::Out, {111, 255}},         {MapConstant::World, {168, 338}},
        {MapConstant::WorldExtra, {333, 446}},  {MapConstant::Earth, {336, 778}},
        {MapConstant::EarthExtra, {394, 912}}};
    static inline std::map<std::string, std::int32_t> SkillParticleMaxCount = {
        {"Assets/Art/Effect/Prefab/eff_jianyu.prefab", 100},
        {"Assets/Art/Effect/Prefab/eff_jinzhan.prefab", 50},
        {"Assets/Art/Effect/Prefab/Eff_catapult_fly.prefab", 30}};
    static inline std::map<std::int32_t, std::int32_t> GroundZooms = {
        {2, MapConstant::EarthExtra}, {3, MapConstant::EarthExtra}, {4, MapConstant::EarthExtra},
        {5, MapConstant::EarthExtra}, {6, MapConstant::EarthExtra}, {7, MapConstant::EarthExtra}};
    // Room classes whose control registry is the sorted or branched one (only the key counts);
    // filled with the boss room at start-up.
    static inline std::map<std::type_index, bool> SortCullWars;
    static inline bool IsShowSkillEffect = false;
    static inline bool IsShowModelZoom = false;
    static inline float ArmyZoomSize = 1.0f;
    static inline std::int64_t roleId = 0;
    static inline Game::DB::SceneType BattleSceneType = Game::DB::SceneType::WorldMap;
    static inline bool IsGroundSimplifyRender = false;
    static inline std::int32_t GroundSimplifyZoomVal = MapConstant::Out;
    static inline std::int32_t ModelZoomVal = MapConstant::Territory;
    static inline std::int32_t ArmyZoomVal = MapConstant::Out;
    static inline std::int32_t HpZoomVal = MapConstant::Internal;
    static inline std::map<std::string, std::int32_t> SkillParticleCount;
    // SkillHandleType to the farthest zoom type at which that kind of skill effect shows; a type
    // without an entry (Curve) shows at every zoom.
    static inline std::map<std::int32_t, std::int32_t> GroundSkillZoomVal = {{1, MapConstant::Internal},
                                                                             {2, MapConstant::Internal},
                                                                             {3, MapConstant::Internal},
                                                                             {4, MapConstant::Internal}};
    static inline std::string CampSuffixName = "阵营";
    static inline std::string RebelArmyName;
    // Formation points by vehicle count; none until the controller's first start.
    static inline std::optional<std::map<std::int32_t, std::vector<engine::Vector3>>> SiegeVehiclePos;
    static inline std::int32_t SiegeVehicleMaxCount = 5;
    static inline std::int32_t CurZoomType = 0;
    static inline std::int64_t mylegionIndex = 0;
    static inline std::int64_t kingdomIndex = 0;
    static inline std::int64_t focusFightRoomId = 0;
    static inline std::int32_t fightType = 2;  // eFightType of the last room that played its end
    static inline std::int32_t slotId = 0;
    // Slot to city position, for the scripts (the system does not read it).
    static inline std::map<std::int32_t, Position2D> CityPosDic;
    static inline engine::Rect CameraBoundArea{};
    static inline engine::Vector3 CameraCenterPos{};
    // A script function crosses as itself both ways (the scripts read back what they set).
    static inline Delegate<float(float)> HotfixGetArmyZoomSize;
    // Soldier models in use; the soldier pool reports them (none before it exists).
    static inline std::function<std::int32_t()> UsedSoldierCount;

    // The focused battle's panel record, one for the process.
    static ArmyBattlePanelInfo& armyPanelInfo();
    // mylegionIndex on the world map, kingdomIndex in every other scene.
    static std::int64_t legionIndex();
    // Within CameraBoundArea in the x-z plane, bounds included.
    static bool IsInCameraArea(engine::Vector3 pos);
    static bool IsCanUsedSoldier();
    static void SetZoomType(std::int32_t zoomType);
    static void SetGroundZooms(const std::map<std::int32_t, std::int32_t>& GroundZooms_);
    static std::string GetArmyNickName(std::int32_t legionIndex, std::int32_t legionType, std::int32_t aiLv);
    static float GetArmyZoomSize(float size);
    // The siege-vehicle table of a text: groups by '$' (group k is entry k), points by '|', x and
    // z by '&'; a point of fewer than two parts is skipped.
    static std::map<std::int32_t, std::vector<engine::Vector3>> ParseSiegeVehicleData(
        const std::string& text);

    // Every field back to its default (tests).
    static void ResetDefaults();

    static void BindScript(ScriptBinder& b);
};

#pragma once
// The battle controller: one component (GameCtrl::instance, the first that wakes), kept across
// scene loads. It holds the battle mode and its page, the game status, the size of the formation's
// slot grid that mode selects, the anchors of the stage layout, the scene names, the game speed
// and the mode flags; and the per-mode rules other battle code asks of it: slot capacity, model
// scale, attribute correction and model variant names. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/caster_ref.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_manager.h"
#include "util/abs_com_mono.h"

class FightTeam;
class GridTemplate;
class ModeEntry;
struct ModeHeroOptions;
namespace lua {
class LuaRef;
}
class HeroSkinCollection;
class Hero;
class Enemy;
class ICaster;
class ICharacter;
class ScriptBinder;
class fb;
class hero;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameCtrl : public AbsComMono {
public:
    // The battle modes (16 and 17 are not defined).
    enum class GameType : std::int32_t {
        None = 0,
        PVE = 1,
        PVP = 2,
        Boss = 3,
        AtkCity = 4,
        RobCity = 5,
        GridCity = 6,
        SecretArea = 7,
        TroopFlow = 8,
        WorldMap_RobCity = 9,
        WorldMap_PVE = 10,
        NeutralCity_PVE = 11,
        NeutralCity_PVP = 12,
        NeutralCityBattle = 13,
        MainCityBattle = 14,
        SuperPVP = 15,
        Babel = 18,
        PeakPVP = 19,
        Replay = 20,
        Record = 21,
        TowerDefense = 22,
        Snake = 23,
    };
    // Every defined GameType, in value order.
    static const std::vector<GameType>& AllGameTypes();

    enum class GameStatus : std::int32_t { Menu = 0, Fighting = 1, EndFail = 2, EndWin = 3 };
    enum class enFireSkillPanelStyle : std::int32_t { Normal = 0, Progress = 1 };
    enum class WeatherType : std::int32_t {
        Sun = 1,
        Tailwind = 2,
        Headwind = 3,
        Rain = 4,
        Snow = 5,
        BackTheSun = 6,
        FaceTheSun = 7,
    };
    enum class EnvironmentalType : std::int32_t {
        None = 0,
        Quicksand = 1,
        Bramble = 2,
        Tornado = 3,
        Spider = 4,
        Blizzard = 5,
        Poison = 6,
        Mud = 7,
        River = 8,
        ArrowTower = 9,
        Thunder = 10,
    };

    GameCtrl();
    ~GameCtrl() override;

    static void BindScript(ScriptBinder& b);

    // ---- statics
    static inline std::int32_t mFrameInterval = 0;
    // The one controller: the first that wakes (a destroyed one reads null).
    static inline engine::Ref<GameCtrl> instance;
    // The battle debug log's switch (DebugMgr reads it).
    static inline bool LogDebug = false;
    static inline std::int32_t PlayScreenCGHeroId = -1;
    // The controller, or null.
    static GameCtrl* Instance() { return instance.Get(); }

    // ---- component steps
    void Awake() override;
    void Start() override;

    // ---- properties
    GameType gameType() const { return mGameType; }
    bool isHavWall() const { return m_isHavWall; }
    // False also clears WallEnemy and isHavWallApparatus.
    void SetisHavWall(bool value);
    bool CtrlStageCameraFOV() const { return ctrlStageCameraFOV; }
    void SetCtrlStageCameraFOV(bool value) { ctrlStageCameraFOV = value; }
    bool StageCameraFOVState() const { return stageCameraFOVState; }
    void SetStageCameraFOVState(bool value) { stageCameraFOVState = value; }
    const std::string& sceneName() const { return m_sceneName; }
    void SetsceneName(std::string value) { m_sceneName = std::move(value); }
    // pri_newSkinInfo, built from the scripts' player data first when there is none yet (null
    // while the scripts have none either; new_skin.cpp).
    std::vector<HeroSkinCollection>* newSkinInfo();

    // ---- the game type and the slot grid
    void SetGameType(GameType type, std::int32_t page);
    // Sizes the grid from the soldierBagConfig row of (type, page): 5 x 5 without one.
    void ExtendSlotNum(std::vector<std::shared_ptr<GridTemplate>>* grids,
                       const std::vector<std::int32_t>* godSlotIds, GameType type, std::int32_t page);
    // Stores the size and lays the templates out (FightTeam's slotTemplate when there is a team).
    void OnExtendSlotNum(std::vector<std::shared_ptr<GridTemplate>>* grids,
                         const std::vector<std::int32_t>* godSlotIds, std::int32_t h, std::int32_t v);
    std::int32_t CanUseSlotNum() const;
    bool IsValiateSlotIndex(std::int32_t index) const;
    // Units one slot holds: the mode's slotMaxUnitNum clamped to 1..9, else 9.
    std::int32_t SlotMaxUnitNum();
    // The 0-based grid index mirroring the slot on the enemy side, and the depth offset.
    std::int32_t GetSlotIdPlayerToEnemy(std::int32_t soltId, float& offset) const;
    std::int32_t GetSlotIdRowIndex(std::int32_t soltId) const;
    void ExtendSlotHeroScale(ICaster& caster, const ::hero* tbHero, bool isHeroWuJiang, GameType type,
                             std::int32_t page, bool isSelf);
    enFireSkillPanelStyle GetFireSkillPanelStyle();
    void _InitGodPosData(std::vector<engine::Vector3>& godPos, std::int32_t i, float minX, float minY,
                         float minZ, float xySpace);
    static bool IsWorldMapFight(GameType type);
    static std::int32_t GetGameTypeToInt(GameType type);
    bool IsPveOpenSlot(std::int32_t slotId) const;
    // Whether the player may start play: a client-side switch from the stored preferences.
    bool isAllowPlayGame();
    bool CanPostOnlineReward() const;
    engine::Transform* getEnemySpawn() const;

    // ---- per-mode attribute correction and model variants
    // Scales the unit's live attributes by the factors of the current mode's
    // type_soldierBagConfig_Attr row (generals and exempt units unchanged).
    void UpdateGameTypeAttrCorrect(ICaster* _caster, const ::hero* _tbHero, bool isWuJiang);
    // The battle variant of a soldier model name (every other name maps to itself).
    static std::string ModelVariantName(const std::string& modelName);

    // ---- scene loading, stage entry and game speed (game_ctrl_scene/stage/speed/waves.cpp)
    // Loads the battle scene (after clearing the last battle) and runs callBack in the after-load
    // sequence; the scene last loaded is not loaded again unless resetSameScene. A failed load or
    // unload is reported, closes the loading screens and runs onFailure instead.
    void LoadingScene(const std::string& sceneName, std::function<void()> callBack, bool resetSameScene,
                      std::function<void()> onFailure = {});
    // Loads an extra scene additively; callBack runs one frame after it is loaded (onFailure when
    // it fails).
    void LoadSceneInMain(const std::string& sceneName, std::function<void()> callBack,
                         std::function<void()> onFailure = {});
    void UnloadSceneAsync(const std::string& sceneName);
    engine::LoadedScene GetSceneByName(const std::string& sceneName);
    void SetActiveScene(engine::LoadedScene scene);
    engine::LoadedScene GetActiveScene();
    void resetLastSceneName();
    void setSceneName(const ::fb& row);
    bool IsUnloadSceneCache();
    void OnLoadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e);
    void OnLoadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& e);
    void OnUnloadSceneSuccess(engine::EventSender sender, const engine::GameEventArgs& e);
    void OnUnloadSceneFailure(engine::EventSender sender, const engine::GameEventArgs& e);
    void LoadBundleSceneSingle(const std::string& sceneName);
    engine::Coroutine LoadEditorSceneSingle(std::string sceneName);
    engine::Coroutine LoadEditorSceneAdditive(std::string sceneName);
    engine::Coroutine ExcuteCallback(std::string sceneName, std::function<void()> callBack);
    engine::Coroutine CallNextFrame(std::function<void()> action);
    engine::Coroutine CloseLightingSetting(engine::LoadedScene scene);
    engine::Coroutine DestroyResidual(engine::LoadedScene scene);
    void OnDestroyInFightingRootUnit();
    // A pending single (mode 0) or additive (1) load failed: its steps are dropped, the loading
    // screens closed and its failure step run.
    void FailSceneLoad(int mode);
    // Subscribes the four scene events on GameEntry's event component (once; again after the
    // component was replaced) and takes them off again.
    void SubscribeSceneEvents();
    void UnsubscribeSceneEvents();
    void OnDestroy() override;

    void InitGame();
    void EnterGuanQia(std::function<void()> action, bool isMapFight);
    void ExitFightTeam();
    void InitEnvironment();
    engine::Coroutine LoadSceneOver(std::function<void()> action, bool isMapFight, std::int32_t guanId,
                                    const ::fb* tbFb, std::string sceneName);
    // The current stage id (FightTeam's randomGuan while endless, else curGuan; 0 without a
    // team) and its row (null when the id is not 1..the number of stage rows).
    std::int32_t CurStageId() const;
    const ::fb* StageRow(std::int32_t stageId) const;
    // The stage layout once the stage scene is ready (sections, anchors, team and first wave).
    void LayoutStage(const std::function<void()>& action, bool isMapFight);
    // The timer step of a normal entry: the stage scene loaded with the layout as its callback.
    void LoadStageScene();
    // The layout's last steps: the loading bar full, the stage reported, statistics and logs started.
    void StageBattleStarted(FightTeam* team, std::int32_t combatNum);
    // The timer step that closes the start-up loading screen.
    void CloseStartLoading();
    // A battle constant read as a whole number; one that is not is reported once and gives fallback.
    std::int32_t StageConstant(const std::string& name, std::int32_t fallback);
    // Places the sections of the stage map for combatNum waves and the anchors after the last one;
    // false (reported) when the scene lacks "Map", "MapFinal" or a section asked for.
    bool PlaceMapSections(std::int32_t combatNum);

    // The enemy spawner's calls for the stage (EnemyManager.instance): the first wave at once, and
    // spread over frames; done runs once the wave stands.
    void SpawnStageEnemies(std::int32_t stageId, std::function<void()> done);
    void SpawnStageEnemiesE(std::int32_t stageId, std::function<void()> done);

    void SetGameSpeed(float speed, bool isSaveLastSpeed);
    float GetGameSpeed() const;
    void PauseGameSpeed();
    void ResumeGameSpeed();
    void ResetGameSpeed();
    void ResetLastSaveGameSpeed();
    // The engine time scale of a speed level.
    static float SpeedToTimeScale(float speed);
    void HideFight();
    void ShowFight();
    void ShowOrHideSoldier(bool flag);
    void SetHpPanelIsShow(bool bShow);
    void DelAllHpPanel();
    engine::Vector3 GetRecyclePanelPosition();
    void ReadyHangUp();
    void StartHangUp();
    void SetHuangUpTime(float time);
    void resetCamera();
    void ShowUpgreadSoliderEff();
    bool getModuleIsOpenByID(std::int32_t moduleID);

    // ---- fields, in declaration order
    engine::Vector3 rayPos{};
    bool startFighted = false;
    bool m_troopAllFight = true;
    std::vector<LiveRef<Hero>> mHeroTroopFlows;
    std::unordered_map<std::int32_t, engine::Ref<engine::Transform>> mBullets;
    std::unordered_map<std::int32_t, LiveRef<Hero>> mHeroBullets;
    std::unordered_map<std::int32_t, engine::Vector3> mBulletTargetPos;
    std::int32_t ratationInterval = 5;
    std::int32_t tmp_timecnt = 0;
    std::int32_t wallLevel = 0;
    engine::Vector3 mBeforeFightCameraPosition{0.0f, 82.0f, -4.0f};
    engine::Vector3 mBeforeFightCameraForward{70.0f, 0.0f, 0.0f};
    engine::Vector3 mAfterFightCameraPosition{0.0f, 82.0f, -4.0f};
    engine::Vector3 mAfterFightCameraForward{70.0f, 0.0f, 0.0f};
    float mFieldOfView = 75.0f;
    std::int32_t GodSlotPos_47 = 47;
    std::int32_t GodSlotPos_48 = 48;
    std::int32_t GodSlotPos_49 = 49;
    GameType mGameType = GameType::None;
    std::int32_t gameTypePage = 0;
    float mXYSpace = 4.2f;
    std::int32_t horizontalSlotNum = 0;
    std::int32_t verticalSlotNum = 0;
    std::int32_t defaultHorizontalSlotNum = 5;
    std::int32_t defaultVerticalSlotNum = 5;
    std::vector<engine::Vector3> godPos;
    std::vector<engine::Vector3> enmeygodPos;
    std::unique_ptr<std::vector<HeroSkinCollection>> pri_newSkinInfo;
    std::int32_t reportGuanId = 0;
    bool bEnterGame = false;
    bool muteSkillAudio = false;
    engine::Ref<engine::Transform> enemySpawn;
    engine::Ref<engine::GameObject> hpPannel;
    std::int32_t WallIsBroken = 0;
    bool NeutralIsPVP = false;
    bool IsFromWorldMapScene = false;
    bool IsInWorldMapScene = false;
    bool m_isHavWall = false;  // isHavWall
    engine::Ref<engine::Transform> curWallTran;
    std::vector<engine::Ref<engine::Transform>> troopWallls;
    LiveRef<Enemy> WallEnemy;
    bool isHavWallApparatus = false;
    engine::Ref<engine::Transform> curRoadTran;
    std::unique_ptr<std::vector<engine::Ref<engine::Transform>>> roadObjectPool;
    std::vector<engine::Ref<engine::GameObject>> wallArcherList;
    engine::Ref<engine::Transform> barrierSpawn;
    engine::Ref<engine::Transform> environmentTrans;
    std::function<void()> prgCB;
    std::function<void()> prgCB1;
    engine::Ref<engine::GameObject> weatherEffect;
    engine::Ref<engine::GameObject> boxAward;
    std::int32_t atkCitySkipParam = 0;
    engine::Vector3 teamInitPos{};
    GameStatus curGameStatus = GameStatus::Menu;
    EnvironmentalType environmentalType = EnvironmentalType::None;
    std::int32_t environmentalBuffId = 0;
    std::unique_ptr<std::vector<std::vector<std::vector<std::int32_t>>>> environmentalRule;
    float gameSpeed = 1.0f;
    float gameTimeScale = 1.0f;
    float lastGameTimeScale = 1.0f;
    float heightNotchPx = 0.0f;
    bool bEnvironmentTriggleEable = false;
    bool isBossReport = false;
    bool shakeOnce = true;
    bool isEnterGame = false;
    std::int32_t heroNum = 0;
    std::int32_t createNum = 0;
    bool isCurrentInGoldBoss = false;
    bool isCurrentInGridCity = false;
    bool ctrlStageCameraFOV = true;
    bool stageCameraFOVState = false;
    bool homeFightIsNeedEnterGuanQia = false;
    float lastHideSoldierTime = 0.0f;
    GameType lastGameType = GameType::None;
    bool IsNotUnloadScene = false;
    std::set<GameType> NotUnloadSceneGameTypes{GameType::Boss, GameType::AtkCity, GameType::RobCity,
                                               GameType::GridCity, GameType::SecretArea};
    std::int32_t lastWeather = 1;
    std::unique_ptr<std::vector<engine::Ref<engine::Transform>>> mapPeriods;
    std::int32_t m_checkpointId = 1;
    std::string m_sceneName = "Map2";
    std::string m_lastSceneName;
    std::string m_lastAddSceneName;
    const ::fb* CurTbFb = nullptr;
    bool isStartAutoGame = false;
    std::int32_t Session = 1;
    // ---- scene loading and stage entry
    std::function<void()> prgFailCB;                  // the pending single load's failure step
    std::function<void()> prgFailCB1;                 // the pending additive load's failure step
    engine::EventComponent* m_sceneEvents = nullptr;  // where the scene events are subscribed
    std::string m_stageSceneName;                     // the scene a normal stage entry loads
    std::function<void()> m_stageAction;              // its caller's action, for the layout
    bool m_stageMapFight = false;
    std::set<std::string> m_reportedConstants;  // constants reported as not whole numbers

    // ---- the mode entries (mode_entry.cpp, game_ctrl_mode_pvp/boss/town/map.cpp)
    struct ModeEntryRow;
    // The set-up steps of the row (last type, hang-up, units shown, type and page, speed, wall)
    // and the call's context, kept until its last callback ran.
    std::shared_ptr<ModeEntry> BeginModeEntry(const ModeEntryRow& row, GameType type, std::int32_t page,
                                              std::function<void()> callback);
    // Loads the scene with the load step; a failed load ends the entry (ModeEntryFailed).
    void LoadModeScene(const std::shared_ptr<ModeEntry>& entry, const std::string& sceneName,
                       std::function<void(ModeEntry&)> loadStep);
    // The row's load-step placement: "EnemySpawn" (and "BarrierSpawn") found and placed, the team
    // start, the environment, music, loading view and camera. False (the entry ended) when the
    // scene lacks "EnemySpawn" or the row's script table is missing.
    bool PlaceModeSides(ModeEntry& entry);
    // A script team into the slot templates, entry i to template i; done runs once when every
    // placed unit reported (at once when none was placed).
    void PlaceModeHeroes(const std::shared_ptr<ModeEntry>& entry, const lua::LuaRef& heroes,
                         const ModeHeroOptions& options, std::function<void()> done);
    // Reported (naming the entry, the scene and what is missing), the loading view closed; the
    // caller's callback does not run.
    void ModeEntryFailed(ModeEntry& entry, const std::string& what);
    // The caller's callback after `delay` seconds of game time (at once for 0).
    void FinishModeEntry(const std::shared_ptr<ModeEntry>& entry, float delay);
    // The road of the town scene: "Map"'s sections "Map1".."Map5" 79.1 apart, walls hidden, into
    // mapPeriods. False when "Map" or (with requireAll) a section is missing.
    bool LayRoad(bool requireAll);
    // The opponent id as the logs take it.
    std::string OpponentIdText() const;
    // Resets statistics and starts the task log and battle report of an entry.
    void StartModeLogs(std::int32_t guanId, bool taskLog, std::int32_t gameRound, std::int32_t maxRound,
                       const std::string& mapId, const std::string& opponent, std::int32_t round,
                       bool keepId);

    void EnterPVP(std::function<void()> callback, GameType gtype, std::int32_t pvpround);
    void UpdatePvpRoundData(std::int32_t round, std::function<void()> callback);
    void creatEnemies(std::int32_t round, std::function<void()> callback);
    void EnterReplay(const std::string& sceneName, std::function<void()> callback);
    void EnterPeakPVP(std::function<void()> callback, GameType gtype);
    void EnterBossFight(std::int32_t bossFbId, std::function<void()> callback);
    void EnterBabelFight(std::int32_t fbId, std::function<void()> callback);
    void InitBabelFightData(std::int32_t fbId, std::function<void()> callback);
    void CreateBabelEnemies(std::int32_t fbId, std::function<void()> callback);
    void EnterNeutralPlayerTownFight(std::int32_t townId, std::int32_t modelLv,
                                     const lua::LuaRef& fightTeamData, const std::string& roleId,
                                     const lua::LuaRef& _players, std::function<void()> callback);
    void InitNeutralPlayerTownData(engine::Transform* section, std::int32_t townId, std::int32_t modelLv,
                                   const lua::LuaRef& fightTeamData, const lua::LuaRef& _players);
    void EnterNeutralTownFight(std::int32_t neutralTownFbId, std::int32_t townId, std::int32_t modelLv,
                               std::int32_t enemyLv, const lua::LuaRef& players,
                               std::function<void()> callback);
    void InitNeutralTownData(engine::Transform* section, std::int32_t guanId, std::int32_t townId,
                             std::int32_t modelLv, std::int32_t enemyLv, const lua::LuaRef& players);
    void EnterAttackTownFight(std::int32_t attackTownFbId, std::int32_t attackCityId, std::int32_t modelLv,
                              std::int32_t id, std::function<void()> callback);
    void AfterEnterAttackTownFight(const ::fb* row, std::int32_t guanId, std::int32_t atkCityId,
                                   std::int32_t modelLv, std::function<void()> callback);
    void InitAtkCityData(std::int32_t guanId, std::int32_t cityId, std::int32_t modelLv,
                         bool loadWallMonster);
    void CityDie();
    void AddSkillByNeutralPlayerTown();
    void EnterWorldPVE(std::int32_t fbId, std::int32_t round, std::function<void()> callback);
    void EnterGridCityFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t gateLevel,
                            std::function<void()> callback);
    void AfterEnterGridCityFight(const ::fb* row, std::int32_t fbId, std::int32_t modelLv,
                                 std::function<void()> step);
    void EnterSecretAreaFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t Id,
                              std::int32_t exploreCopyId, std::function<void()> callback);
    void EnterRobCity();
    void RobCityHideEnvironment();
    void EnterTownerDefense(const std::string& sceneName, std::function<void()> callback, GameType gtype);
    void EnterWorldMap(const std::string& SceneName, std::function<void()> action);
    void LeaveWorldMap(std::function<void()> action, bool isMapFight);

    std::vector<std::shared_ptr<ModeEntry>> m_modeEntries;  // calls whose last callback is pending

    // ---- the new-skin list and the stage reward box (new_skin.cpp, reward_box.cpp)
    // Rebuilds pri_newSkinInfo from "Player"."NewSkinInfo" (left as it is without that table).
    void UpdateNewSkinActiveInfo();
    // Replaces the list with an empty one.
    void NewSkinInfo();
    // The pooled "BoxAwardModel" under this object's parent, 16 ahead of it at height 1.2; its
    // world position (the zero vector when the pool did not hand it over during the call).
    engine::Vector3 AddBoxAward();
    void DelBoxAward();

    RW_PATCH_BASE_DECLARE(GameCtrl, AbsComMono, Awake, void());
    RW_PATCH_BASE_DECLARE(GameCtrl, AbsComMono, Start, void());
};

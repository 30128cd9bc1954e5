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
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class GridTemplate;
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
    // pri_newSkinInfo (null until a mode entry fills it).
    std::vector<HeroSkinCollection>* newSkinInfo() { return pri_newSkinInfo.get(); }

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
    engine::Ref<engine::GameObject> wallArcherList;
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

    RW_PATCH_BASE(GameCtrl, AbsComMono, Awake, void());
    RW_PATCH_BASE(GameCtrl, AbsComMono, Start, void());
};

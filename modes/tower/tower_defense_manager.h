#pragma once
// Runs one tower-defence battle: the map's spawners, homes and points, the battle's counters, the
// synthesis and limit tables, card levels, the per-frame registrations, quitting and the memory
// routine. All class state; StartPlay resets what the previous battle left.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/fight_team.h"
#include "foundation/mono/locks.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "modes/tower/tower_point.h"
#include "modes/tower/tower_spawner.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class FightDataCollection;
class TableDataBase;
class TDefenseMapConfig;
class monster_tower;
namespace lua {
class LuaRef;
}
class TDSynthesis;
class TDLimited;
class HeroSkinCollection;
class hero;
namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class TowerDefenseManager {
public:
    TowerDefenseManager() = delete;

    enum class TouchState : std::int32_t { Idle = 0, Hold = 1, Drag = 2 };

    static constexpr const char* kWindowName = "TowerDefenseWindow";
    static constexpr const char* kMapFolder = "Assets/Art/Art_Towerdefense/Data/";
    static constexpr const char* kHomeTemplate = "Assets/Art/Art_Towerdefense/Prefabs/type_shuijing.prefab";
    static constexpr const char* kPointTemplate = "Assets/Art/Art_Towerdefense/Prefabs/tower.prefab";

    // --- state, in declaration order
    static inline std::vector<std::unique_ptr<TowerSpawner>> spawners;
    static inline std::vector<std::unique_ptr<TowerPoint>> towers;
    static inline std::vector<std::unique_ptr<TowerEndPoint>> endpoints;
    static inline bool hasSpawners = false, hasTowers = false, hasEndpoints = false;  // not null
    static inline engine::Ref<engine::Camera> camera;
    static inline std::vector<TowerSlotData> teamData;
    static inline std::vector<std::shared_ptr<TowerEnemy>> enemys;
    static inline const int update_group_key = 0;  // its address is the group key
    static inline std::map<std::int32_t, std::int32_t> dic_card_id;
    static inline std::int32_t Max_Level_Merge = 1;
    static inline std::int32_t curr_spawn_fail = 0;
    static inline std::map<std::int32_t, const TDSynthesis*> table_synthesis;
    static inline std::map<std::int32_t, const TDLimited*> table_limited;
    static inline TouchState touch_state = TouchState::Idle;
    static inline TowerPoint* tp_select = nullptr;
    static inline std::int32_t hold_time = 0;
    static inline engine::Vector2 drag_vec{};
    static inline float Drag_Const = 10.0f;
    static inline engine::CoroutineHandle coroutine_merge{};
    static inline engine::Ref<engine::Transform> trans_merge;
    static inline std::vector<engine::Vector3> point_skills;
    static inline std::int32_t home_hp = 0;
    static inline std::int32_t curr_seq = 0;
    static inline std::vector<std::int32_t> curr_seq_kill;
    static inline std::vector<std::int32_t> curr_seq_escape;
    static inline std::vector<std::int32_t> curr_spawn;
    static inline bool is_last_wave = false;
    static inline std::int32_t next_wave_interval = 0;
    static inline std::int32_t HP_Max = 3;
    static inline float damage_wave = 0.0f;
    static inline float damage_total = 0.0f;
    static inline std::int32_t Layer_Tower = 0;  // the mask of the layer "Tower", set up on first use
    static inline float time_total = 0.0f;
    static inline std::vector<std::int32_t> tp_empty;
    static inline Rw::Logic::Locks locks;
    static inline std::vector<std::any> lock_operations;
    static inline engine::Vector2 VEC_INVAILD{9999.0f, 9999.0f};

    static const void* update_group() { return &update_group_key; }
    // Every field back to its initial value; the tables are read again on the next use.
    static void ResetState();
    // Class set-up on first use: LoadTables once.
    static void EnsureSetUp();
    static inline bool setUp = false;

    // --- the road
    static void StartPlay(const std::vector<TowerSlotData>& teamData, const std::string& scene,
                          const std::string& asset, std::int32_t seq, std::int32_t hp,
                          const std::string& data);
    static void StartFight();
    // Opens the battle window; once it is open the map is loaded and built, then `loadtpover` runs.
    static void OnLoadOver(const std::string& assetName, std::function<void()> loadtpover);
    // Waits 1 s, then polls every 0.1 s for the window and starts the fight.
    static engine::Coroutine StartFightAnim();
    static void DisableInput();
    // The map built from a loaded map (steps after the asset load): spawners, then homes and
    // points from their templates (a null point template keeps the previous points).
    static void BuildSpawners(const TDefenseMapConfig& map);
    static void BuildHomes(const TDefenseMapConfig& map, const engine::GameObject* homeTemplate);
    static void BuildPoints(const TDefenseMapConfig& map, const engine::GameObject* pointTemplate);
    // Loads the map text under its path and builds the map; `loaded` runs once the points are in.
    static void LoadMap(const std::string& assetName, std::function<void()> loaded);
    static std::string MapPath(const std::string& assetName) { return kMapFolder + assetName + ".asset"; }

    // --- the per-frame actions (their bodies come with touch input and waves)
    static void UpdateTouch();
    static void UpdateSpawn();
    // --- the sync text and the script requests
    // {"towers": [...], "sp_tokens": [[...]], "fightlog": {id: text}}, in this order.
    static std::string SyncData();
    // The heroes standing on the points, in point order.
    static nlohmann::ordered_json SyncTowers();
    // The own side's fight statistics: fighter id in decimal -> the record's JSON text.
    static nlohmann::ordered_json SaveLogs();
    // The battle state handed to StartPlay put back: card levels, the fight log, the cards (each
    // re-created hero with the HP and morale it was synced with). A malformed state or entry is
    // logged and left out.
    static void LoadSyncData(const std::string& data);
    // A collection of the members of v whose name is a fighter id and whose text is a record.
    static FightDataCollection LoadLog(const nlohmann::ordered_json& v);
    static void SyncBattle(const std::string& data);
    static void RequestArrangingBattleArray();
    static void RequestTowerDefenceInfo(std::int32_t id);
    // --- end of the sync text and the script requests

    // --- cards on the board: placing, replacing and removing heroes, card levels, point tokens.
    // A card's model is fetched from the pool; the board is locked until it arrives.
    using CardTokens = std::vector<std::shared_ptr<TokenInfoSP>>;
    static constexpr const char* kTombModel = "Assets/Art/Art_Towerdefense/Prefabs/tower_tomb.prefab";
    static constexpr const char* kHeroVariant = "Hero";
    static bool HasSlot();
    // The point's index at once (the hero stands there when its model arrives); -1 without an
    // empty point or for an index outside the points.
    static std::int32_t PlaceCard(const std::string& cardId, std::int32_t heroId, std::int32_t level,
                                  std::int32_t index, CardTokens tokens, bool tomb, std::int32_t bossId);
    static void PlaceCardTP(const std::string& cardId, std::int32_t heroId, std::int32_t level,
                            TowerPoint* new_tp, std::function<void(TowerHero*)> callback, CardTokens tokens,
                            bool tomb);
    static void ReplaceHero(TowerPoint* tp, const std::string& cardId, const FightTeam::SlotData& slot,
                            std::int32_t tower_level, CardTokens tokens, bool tomb, std::int32_t bossId);
    static void removeHeroByIndex(std::int32_t index, std::int32_t bossId);
    static void OnHeroIntensify(std::int32_t heroId, std::int32_t level);
    static void AddBuff(std::int32_t tkId, std::int32_t tkLevel, std::int32_t index,
                        std::int32_t superposition);
    static void RemoveBuff(std::int32_t tkId, std::int32_t tkLevel, std::int32_t index);
    static std::string GetModelName(bool tomb, const ::hero* tbHero, std::int32_t& skinId);
    static void OnCreateSoldierCallback(engine::GameObject* soldier, const std::string& modelName,
                                        const ::hero* tbHero, std::shared_ptr<HeroSkinCollection> skins,
                                        const FightTeam::SlotData& data, const std::string& card_id,
                                        std::int32_t tower_level, bool tomb,
                                        const std::function<void(std::int32_t, TowerHero*)>& callback);
    static engine::Coroutine TowerHeroStart();
    // ReplaceHero calls so far: a merge the scripts answer within their own request needs no
    // put-back.
    static inline std::uint64_t replace_count = 0;
    // The formation slot of a mode slot: the slot without its token (SlotOf takes a hero outside the
    // mode's formation as the battle formation has it).
    static FightTeam::SlotData FormationSlot(const TowerSlotData& slot);
    static FightTeam::SlotData SlotOf(std::int32_t heroId);
    // The point at that position of `towers`, or null (an index outside is logged with its value).
    static TowerPoint* PointAt(std::int32_t index, const char* operation);

    // --- touch input: one finger taps a hero (its active skill), drags it to move, swap or merge
    static bool IsLock();
    static bool GetInputDown(engine::Vector2& p);
    static bool GetInputHold(engine::Vector2& p);
    static bool GetInputUp(engine::Vector2& p);
    // The ray from the camera through the screen point: whether it hit the tower layers, and the
    // point whose collider it hit (null for none).
    static bool RayTest(engine::Vector2 p, TowerPoint*& point);
    static void CheckHeroMerge(TowerHero* hero);
    static void CheckHeroMerge();
    static void UpdateTPState(TowerPoint* tt);
    static void ProcessPlace(TowerPoint* new_tp, TowerPoint* selected);
    static engine::Coroutine ResetTPSelect(TowerPoint* selected, TowerHero* place_hero);
    static bool CanSwap(TowerPoint* new_tp, TowerPoint* selected);
    static constexpr float kRayLength = 1000.0f;
    static constexpr float kDragDepth = 40.0f;
    static constexpr float kMergeWait = 1.0f;

    // --- queries
    static bool IsPlaying();
    static std::vector<TowerSlotData>& GetTeam();
    static bool TeamIsContentHero(std::int32_t heroId);
    static std::vector<std::int32_t> GetCurrFightHeros();
    static std::vector<engine::Vector3> GetGuideHeroPostions();
    static void SetShuijingGuide(bool isShow);
    static const std::vector<std::shared_ptr<TowerEnemy>>& GetEnemys();
    static void OnChallengeEnd(const std::function<void()>& callBack);
    static void OnChallengeQuit();
    static engine::Coroutine DoGC();

    // --- tables and card levels
    static void LoadTables();
    // The tables' rows taken from these two (either may be null).
    static void LoadTables(const TableDataBase* synthesis, const TableDataBase* limited);
    static void CheckHealth();
    static const TDSynthesis* GetAttr(std::int32_t tower_level);
    static const TDSynthesis* GetAttr2(std::int32_t level);
    static std::int32_t GetCardLevel(std::int32_t id);
    static const TDSynthesis* GetCardAttr(std::int32_t id);
    static const TDSynthesis* GetNextCardAttr(std::int32_t id);
    static const TDLimited* GetLimited(std::int32_t id);

    // --- what the tower units ask: the empty points (tp_empty: a point taken, a point freed) and
    // a hero's death with its killer's model id (the scripts are told, the merge partners
    // recomputed)
    static void SetPlace(TowerPoint* tp);
    static void SetEmpty(TowerPoint* tp);
    static void OnHeroDied(TowerHero* towerHero, std::int32_t monsterID);
    // --- waves, enemies, home HP and the end of the battle
    // A wave text "id|interval|level&...": an interval 0 and a level 1 where the field is missing.
    struct WaveText {
        std::vector<std::int32_t> ids;
        std::vector<float> intervals;
        std::vector<std::int32_t> levels;
    };
    static WaveText ParseWave(const std::string& monsters);
    static void OnWaveStart(std::int32_t time, const std::string& monsters, std::int32_t level,
                            std::int32_t interval, std::int32_t bossId, std::int32_t bossLevel,
                            const std::string& bosses);
    static void SpawnBoss();
    static void PushEnemy(TowerEnemy* towerEnemy);
    static void PushEnemyFail();
    // Counts a monster once: killed (dead) or at the home.
    static void PopEnemy(TowerEnemy* towerEnemy, bool dead);
    static void AnylaticDamage(float realDamage);
    // The kill counter the window shows (32-bit arithmetic).
    static std::int32_t KillCounter();
    static void UpdateWaveProgress();
    static void RequestWaveEnd();
    static bool AllSpawnOver();
    static void OnHomeHp(std::int32_t hp);
    static void PlayGameVictory();
    static void PlayGameFail();
    static void PlayBossWarning(const lua::LuaRef& luaTable);
    static void GetNearestTowner(engine::Vector3 position, const ::monster_tower* mt, float range_normal,
                                 float range_skill, TowerHero*& th, std::int32_t& type);
    // The two requests the enemy makes of the scripts.
    static void RequestWaveMonsterKilled(std::int32_t seq, std::int32_t id, std::int32_t heroId,
                                         std::int64_t damage);
    static void RequestBossSkill(TowerEnemy* towerEnemy, std::int32_t bossId);

    // The quit's steps after input stops (each guarded on its own; tests inject a failing step).
    static inline std::function<void()> quitStepHook;
};

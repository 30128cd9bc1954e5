#pragma once
// The enemy spawner: one component of the battle scene (EnemyManager::instance, the first that
// wakes). It puts the enemy side under the scene's enemy spawn root, one enemy per cell of a
// 15-column grid, each model taken from the model pool, and keeps what later battle code asks
// about that side: the wave's boss, the enemy front, the world position of each spawn index.
// The stage rows (fb) drive the waves: round columns of enemy groups and round dialogues. The
// stage waves and the other grid spawns are in enemy_manager_waves.cpp. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/flow/skin_records.h"
#include "battle/units/caster_ref.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/skill_level.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "util/attr_enum.h"

class Enemy;
class EnemyBornPoint;
class HeroSkinCollection;
class ScriptBinder;
class fb;
class hero;
class monster;
namespace lua {
class LuaRef;
}
namespace engine {
class Material;
class Object;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class EnemyManager : public AbsComMono {
public:
    // One [monster id, level, spawn index, spawn index, ...] array per enemy group.
    using WaveRows = std::vector<std::vector<std::int32_t>>;
    // An enemy placed (or none when its model could not be had) at a spawn index.
    using SpawnCallback = std::function<void(Enemy* enemy, std::int32_t index)>;

    // The dialog ids of one monster of a round.
    struct DiaLog {
        std::int32_t mId = 0;
        std::vector<std::int32_t> mDialogIds;
    };
    // One parsed stage wave.
    struct MonsterInfo {
        std::vector<DiaLog> fightDialogInfos;
        WaveRows PosList;
    };

    // Cells per row of the enemy grid, and the first index the search for the smallest starts at.
    static constexpr std::int32_t kGridColumns = 15;
    static constexpr std::int32_t kNoSpawnIndex = 225;

    EnemyManager();
    ~EnemyManager() override;

    static void BindScript(ScriptBinder& b);

    static inline engine::Ref<EnemyManager> instance;
    // The spawner, or null.
    static EnemyManager* Instance() { return instance.Get(); }

    void Awake() override;

    // ---- stage waves and grid spawns (enemy_manager_waves.cpp)
    // The wave of `round` (1 to 5) of stage `curGuan` (a fb row id in Boss, a layer in Babel).
    // The callback runs whenever the arrivals catch up with the spawns issued so far (so once per
    // enemy when every model is pooled); a wave that places nothing calls it once, at once.
    WaveRows* SpawnEnemies(engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t round,
                           std::function<void()> _callback);
    // The scripts' form: the given row's round, every enemy at `level`, no callback.
    WaveRows* SpawnEnemies(engine::Transform* trSpawn, const ::fb* tbFb, std::int32_t round,
                           std::int32_t level);
    // The stage wave spread over frames: one step a frame, and a frame's wait before every 20th
    // dialog entry or spawn position. The caller runs it.
    engine::Coroutine SpawnEnemiesE(engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t round,
                                    std::function<void()> _callback);
    void SpawnTroopFlowEnemies(engine::Transform* _enemySpawn, std::int32_t _curGuan, std::int32_t _modelLv);
    void SpawnNeutralTownEnemies(engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t modelLv);
    // The callback runs once, when the last model answered.
    void SpawnAtkCityEnemies(engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t modelLv,
                             std::function<void()> callback);
    // Recycles the enemies under the root (last child first) and destroys its other children.
    static void DestroyAllEnemy(engine::Transform* trSpawn);
    // The local position of a spawn index under the spawn root (y from localPos).
    engine::Vector3 GridLocalPosition(std::int32_t index) const;
    // The grid column of a spawn index (1 to 15).
    static std::int32_t GridColumn(std::int32_t index);

    // ---- opponent player teams (enemy_manager_opponents.cpp)
    // The PVP opponent of the round from "PVPMgr"."pvpMatchData"; the callback runs once, when
    // every counted unit is done (also when none is counted).
    void SpawnPVPEnemies(engine::Transform* trSpawn, std::int32_t round, std::function<void()> callback);
    void SpawnRobCityEnemies(engine::Transform* trSpawn);
    void SpawnWorldRobCityEnemies(engine::Transform* trSpawn, const lua::LuaRef& battleData);
    void SpawnNeutralPlayerTownEnemies(engine::Transform* trSpawn, std::int32_t modelLv,
                                       const lua::LuaRef& fightTeamData);
    // The squad of one opponent slot, mirrored onto the enemy side; callback once per unit
    // (with its transform, or none).
    using PVPSoldierCallback = std::function<void(engine::Transform*)>;
    void CreatePVPSoldier(engine::Transform* trSpawn, const ::hero* tbHero, std::int32_t modelLv,
                          std::int32_t soltId, std::int32_t degree, std::int32_t qualityLv,
                          std::int32_t starLv, std::int32_t breachLv, const lua::LuaRef& weaponData,
                          const HeroSkinCollection& skins, PVPSoldierCallback callback, float hp_percent);
    // The squad offsets of n units (1 to 9; none otherwise).
    static const std::vector<engine::Vector3>& SquadOffsets(std::int32_t n);
    // The local position of an opponent slot on the enemy side (god slots from 47).
    engine::Vector3 OpponentSlotPosition(std::int32_t soltId) const;
    // "EnhanceDataMgr"'s queries, called at once, their results unchanged.
    lua::LuaRef GetEnemyPlayerGodWeaponData(std::int32_t weaponId, std::int32_t weaponLv,
                                            const std::string& weaponUpInfo);
    lua::LuaRef GetEnemyAIGodWeaponData(std::int32_t modelId, const std::string& weaponLv,
                                        std::int32_t entryNum, const std::string& entryId);
    float GetEnemyGodWeaponAttrs(std::int32_t modelId, AttrEnum attr, const lua::LuaRef& weaponData);
    std::optional<std::vector<SkillLevel>> GetEnemyAddSkill(std::int32_t modelId, std::int32_t starOrDegree,
                                                            std::int32_t qualityLv,
                                                            const lua::LuaRef& weaponData,
                                                            std::int32_t showId);

    // ---- walls, wall monsters and archers, small spiders (enemy_manager_walls.cpp)
    void SpawnAtkCityWallEnemies(engine::Transform* trSpawn, engine::Transform* curCity, std::int32_t lv,
                                 std::int32_t fbId, bool loadWallMonster);
    void SpawnNeutralTownWallEnemies(engine::Transform* trSpawn, std::int32_t townId, std::int32_t modelLv,
                                     engine::Transform* curCity);
    void SpawnNeutralPlayerTownWallEnemies(engine::Transform* trSpawn, std::int32_t townId,
                                           std::int32_t modelLv, engine::Transform* curCity);
    void CreateWallMonster(Enemy* enemyScript, engine::Transform* trSpawn, std::int32_t monsterId,
                           std::int32_t i, std::int32_t monsterLv);
    void CreateWallArcher(engine::Transform* trSpawn, engine::Vector3 pos, engine::Vector3 offset,
                          std::int32_t index);
    void SpawnSpiderMini(std::int32_t monsterId, engine::Vector3 pos);
    // The local place of wall monster place number p.
    static engine::Vector3 WallMonsterPlace(std::int32_t p);

    // ---- tower-climb layer enemies and born enemies (enemy_manager_babel.cpp)
    void SpawnBabelEnemies(engine::Transform* trSpawn, std::int32_t fbId, std::function<void()> callback);
    void CreateBornEnemy(engine::Transform* trBorn, const EnemyBornPoint_EnemyBornModel& currentModel);
    bool IsEnemyBornOver();
    void ClearEnemyBornPoints();
    std::unique_ptr<std::vector<engine::Ref<EnemyBornPoint>>> enemyBornPoints;

    // ---- fields, in declaration order
    float RowOneZPositon = 9.5f;
    engine::Vector3 furthestEnemyPos{};
    LiveRef<Enemy> monsterBoss;
    std::int32_t monsterBossId = 0;
    std::int32_t m_opponentUserId = 0;
    std::unique_ptr<WaveRows> monsterList;
    std::int32_t pvpEnemyNum = 0;
    std::int32_t pvpEnemyOverNum = 0;
    std::function<void()> creatEnmeyBack;
    std::unordered_map<std::int32_t, std::int32_t> PvpheroLeaderLevDic;
    std::unordered_map<std::int32_t, engine::Vector3> dicPoses;
    engine::Vector3 defAngles{0.0f, 180.0f, 0.0f};
    engine::Vector3 localPos{0.0f, 1.02f, 0.0f};

    // ---- stage rows (enemy_manager.cpp); kept for the scripts' patches
    // The fb row of a stage number: by id in Boss, else the row at number - 1 (none outside).
    const ::fb* getTbFb(std::int32_t curGuan);
    // The round's wave rows and dialogs (round 4 and 5 have no dialogs; other rounds nothing).
    MonsterInfo praseConfig(std::int32_t round, const ::fb* tbFb);
    std::vector<DiaLog> praseDiaLog(const std::string& fightDialogInfoStr);
    WaveRows praseMonsterPos(const std::string& info);
    // One wave without clearing anything and without a callback.
    void initMonsterOriginal(engine::Transform* trSpawn, std::int32_t round, std::int32_t curGuan);

    // ---- the test run's enemy side (enemy_manager_run.cpp)
    // One enemy row of a test-run session: monster id, spawn index, model level.
    struct RunEnemy {
        std::int32_t monsterId = 0;
        std::int32_t index = 0;
        std::int32_t modelLv = 0;
    };
    // The enemy rows of a session in table order, none for an unknown session (the test run's).
    static inline std::function<std::optional<std::vector<RunEnemy>>(std::int32_t session)> runEnemies;
    // Replaces the enemy side with the rows of the session numbered like the stage (round unused).
    void SpawnEnemiesRun(engine::Transform* spawnRoot, std::int32_t stageId, std::int32_t round);
    void recycleMonster(engine::Transform* spawnRoot);
    void hideSceneThings();
    // No session or no rows: nothing spawned and furthestEnemyPos kept (logged).
    void initMonster(engine::Transform* spawnRoot, std::int32_t stageId, std::int32_t round);
    void genSceneThings();

    // ---- enemy skin caches (enemy_manager_skins.cpp)
    // How the caches load one asset by path: `done` gets the asset (null when the load failed),
    // once, on the main thread. Defaults to the resource manager (textures with SceneCache,
    // materials with PermanentCache).
    using SkinAssetDone = std::function<void(std::shared_ptr<engine::Object>)>;
    using SkinAssetLoad = std::function<void(const std::string& path, bool isMaterial, SkinAssetDone done)>;
    // Stores (or replaces) the merged material of a model.
    void SaveMaterial(const std::string& _key, std::shared_ptr<engine::Material> _material);
    bool TryGetMaterial(const std::string& _key, std::shared_ptr<engine::Material>& material);
    // Records the texture change for replays, then SetMainTexture on the renderer's own material.
    void SetMainTextureR(engine::Renderer* renderer, const std::string& key);
    // The texture of `key` as main texture and "_EmissionMap": now when loaded, else when its load
    // completes and the material still asks for it last. Each path is loaded once.
    void SetMainTexture(const std::shared_ptr<engine::Material>& material, const std::string& key);
    // Records the change, then the material of `key` (copied into the renderer's own material
    // with isCopyMaterial, else as its shared material), now or when loaded.
    void SetMaterial(engine::SkinnedMeshRenderer* renderer, const std::string& key, bool isCopyMaterial);

    // The looks soldiers and hero variants are dressed in (OnChangeSkin, OnChangeTexture): the
    // material arrays by degree, and the texture-key lists by their names ("key_texturesNvWa", ...).
    using Materials = std::vector<std::shared_ptr<engine::Material>>;
    Materials materialsInfantry, materialsPikeman, materialsArcher, materialsCavalry, materialsBird;
    std::map<std::string, std::vector<std::string>, std::less<>> keyTextures;
    // A material array by its field name ("materialsInfantry", ...); null for another name.
    const Materials* MaterialsNamed(std::string_view name) const;
    Materials* MaterialsNamed(std::string_view name);
    // The battle scenes' rows set the look sources: each array as a list of material names (a
    // material of the shader of that name), and "keyTextures" as an object of key lists whose
    // names begin with "key_textures". Registered once, before a scene is read.
    static void RegisterSceneProperties();

    SkinAssetLoad skinAssetLoader;
    std::unordered_map<std::string, std::shared_ptr<engine::Material>> Dic_ReLoadMaterial;
    std::unordered_map<std::string, SkinTexture> mModelTextures;
    std::unordered_map<std::int32_t, ChangeSkinTexture> mChangeTextures;
    std::unordered_map<std::string, SkinMaterial> mModelMaterials;
    std::unordered_map<std::int32_t, ChangeSkinMaterial> mChangeMaterials;

    RW_PATCH_BASE(EnemyManager, AbsComMono, Awake, void());

private:
    // The counter of one wave spawn: the callback runs whenever the arrivals catch up.
    struct WaveCounter {
        std::int32_t emyLoadCount = 0;
        std::int32_t emyTotalCount = 0;
        std::function<void()> callback;
        void Step();
    };
    // The dialog lists of a wave by monster id.
    using DialogMap = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

    void SpawnEnemy(engine::Transform* trSpawn, std::int32_t monsterId, std::int32_t index,
                    std::int32_t modelLv, const std::vector<std::int32_t>* mDialogIds,
                    SpawnCallback _callback);
    // The round's wave rows and dialog column of the stage (Babel: the layer's rows, no dialogs).
    struct WaveSource {
        WaveRows rows;
        std::string dialogs;
        BattleCells::CellSource source;
    };
    WaveSource StageWave(std::int32_t curGuan, std::int32_t round);
    static WaveSource RowWave(const ::fb* tbFb, std::int32_t round);
    // The dialogs of the entries, last entry first (an earlier entry of one monster wins).
    static DialogMap BuildDialogMap(const std::vector<DiaLog>& dialogs, bool skipZero);
    // Dialog lists by position of the array (index 2 ...), drawn from the shared generator.
    static std::unordered_map<std::int32_t, std::vector<std::int32_t>> PlaceDialogs(
        const std::vector<std::int32_t>& group, const DialogMap& dialogs);
    // Empties the root; a failure is reported and the wave goes on.
    static void ClearSpawnRoot(engine::Transform* trSpawn);
    // A pooled enemy model placed under `parent` at `local`, turned to the spawner's angles, shown
    // and recorded; its unit cleared for its new use (null when the model has none).
    static Enemy* PlaceSpawnedEnemy(engine::GameObject* go, engine::Transform* parent, engine::Vector3 local,
                                    engine::Vector3 angles);
    static void HideBarriers();
    void StartWave();
    void SetFurthestFrom(std::int32_t minIndex);
    // One stage-wave group: its spawns counted by `counter`.
    // Both stage forms' placement: the last wave cleared from the root, the scene things hidden,
    // every group of the wave placed (at its own level, or at `level` when given); answers the
    // smallest grid index placed.
    std::int32_t PlaceWave(engine::Transform* trSpawn, const WaveSource& wave,
                           std::optional<std::int32_t> level, const std::shared_ptr<WaveCounter>& counter);
    // The skin loads (the loader or the resource manager), and their completions.
    void LoadSkinAsset(const std::string& path, bool isMaterial, SkinAssetDone done);
    void OnSkinTextureLoaded(const std::string& key, const std::shared_ptr<engine::Object>& asset);
    void OnSkinMaterialLoaded(const std::string& key, const std::shared_ptr<engine::Object>& asset);
    // One opponent team's entries (rob city, world rob city, neutral player town).
    void SpawnTeamEntries(engine::Transform* trSpawn, const lua::LuaRef& entries, bool wornSkin);
    // One unit of an opponent squad at its offset.
    void OnCreateSoldier(engine::Vector3 _pos, engine::Transform* trSpawn, const ::hero* tbHero,
                         std::int32_t modelLv, std::int32_t soltId, std::int32_t degree,
                         std::int32_t qualityLv, std::int32_t starLv, std::int32_t breachLv,
                         const lua::LuaRef& weaponData, const HeroSkinCollection& skins,
                         const PVPSoldierCallback& callback, float hp_percent);
    void checkCreatAll(engine::Transform* _tran);
    // The wall unit and (from the list) its wall monsters: both wall spawns' one step.
    void SpawnWall(engine::Transform* trSpawn, engine::Transform* wall, const ::monster* wallRow,
                   std::int32_t modelLv, bool isPvPMonster, const std::string& wallList);
    // Finds, activates and returns a town's wall; the spawn root moved 25 beyond it.
    static engine::Transform* FindWall(engine::Transform* curCity);
    void SpawnGroup(engine::Transform* trSpawn, const std::vector<std::int32_t>& group, std::int32_t level,
                    const DialogMap& dialogs, const std::shared_ptr<WaveCounter>& counter,
                    std::int32_t& minIndex);
};

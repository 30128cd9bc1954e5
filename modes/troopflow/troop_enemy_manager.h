#pragma once
// The single manager behind the troop-flow enemies: the lane map (a column of cells per lane),
// the per-lane queues of living and dying enemies and their attack flags, the lane geometry read
// from the troop constants, the correction for time spent in the background, the explosions and
// the loading of the enemy animation frames. Main thread only; the queue walks work on copies,
// so an enemy joining or leaving a queue during another's step does not disturb them.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/troopflow/map_slot.h"
#include "platform/base/deferred.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class TroopEnemySprite;
namespace engine {
class GameObject;
}

class TroopEnemyManager {
public:
    using EnemyList = std::vector<TroopEnemySprite*>;
    // One animation's frames in frame order: the loaded image paths (empty where a frame failed),
    // or the sprite names of its atlas.
    using SpriteArray = std::vector<std::string>;
    // Loads one frame image; calls back with false when it could not be loaded.
    using FrameLoader = std::function<void(const std::string& path, std::function<void(bool)> done)>;

    static TroopEnemyManager& GetInstance();
    // Forgets the instance and the live counts (tests): the next GetInstance reads the constants anew.
    static void ResetInstance();

    // The bounds of the troop constants that size the lane map (lanes x lines cells) and of the
    // distances and speeds.
    static constexpr std::int32_t kMaxMapSlotIdx = 1000;
    static constexpr std::int32_t kMaxMapLine = 1000;
    static constexpr float kMaxDistance = 1.0e6f;

    std::map<std::int32_t, EnemyList> m_slotFrontEnemys;
    std::map<std::int32_t, EnemyList> m_slotDieEnemys;
    std::map<std::int32_t, bool> m_slotPauseEnemys;
    std::vector<std::vector<MapSlot>> m_slots;

    float lineWidth = 5.0f;
    std::int32_t maxMapLine = 200;
    std::int32_t maxMapSlotIdx = 80;
    std::int32_t midAttackPos = 14;
    std::int32_t lfAttackPos = 26;
    float originMidPos = 1.0f;
    float originLRPos = 16.0f;
    std::int32_t maxEnemyCount = 1200;
    float speedOffset = -0.0f;
    float moveSpeed = -0.36f;
    std::int32_t speedCnt = 5;
    float damageCnt = 0.0f;
    // What the wall machines did this battle: bolts and stones started, explosions shown, enemies
    // killed by their strikes.
    std::int32_t boltCount = 0;
    std::int32_t stoneCount = 0;
    std::int32_t boomCount = 0;
    std::int32_t killCount = 0;
    std::optional<std::vector<float>> addSpeedPos;
    std::array<float, 5> moveAScales{6.72f, 7.0f, 7.28f, 7.56f, 7.84f};
    std::int64_t applicationTime = 0;
    std::int64_t applicationIntervalTime = 0;
    engine::Vector2 lastBoomPos{};
    std::array<engine::Vector3, 10> boomPos{};
    std::vector<SpriteArray> sprites_damages;
    std::vector<SpriteArray> sprites_anims;
    std::array<std::int32_t, 7> maxFrams{13, 13, 8, 8, 8, 8, 8};
    std::array<std::string, 7> anim_names{"run1", "run2", "attack", "die", "attack2", "run4", "run3"};
    std::array<std::int32_t, 7> animSpeeds{2, 2, 5, 5, 5, 3, 3};
    std::vector<std::string> anim_usenames;
    std::function<void()> loadSpriteCallBack;
    std::int32_t count = 0;
    static inline std::int32_t enemySpriteNum = 0;
    static inline std::int32_t animBoomNum = 0;

    // The constants, geometry and background bookkeeping.
    void SetConstData();
    float GetFloatConst(const std::string& name);
    std::int32_t GetIntConst(const std::string& name);
    void initMapSlot();
    void initStaticData() {}
    void OnApplicationDisable();
    void OnApplicationEnable();

    // The queues.
    void addFrontQueueEnemy(TroopEnemySprite* item);
    TroopEnemySprite* removeFrontQueueEnemy(std::int32_t slotIdx);
    bool removeFrontQueueEnemyItem(std::int32_t slotIdx, TroopEnemySprite* item);
    EnemyList& getFrontEnemyQueue(std::int32_t slotIdx);
    std::int32_t getFrontEnemyQueueLen(std::int32_t slotIdx);
    void addDieEnemy(TroopEnemySprite* item);
    bool removeDieEnemyItem(TroopEnemySprite* item);
    EnemyList& getDieEnemyList(std::int32_t slotIdx);
    // Takes a destroyed enemy out of its lane's front queue (those behind it move up a cell) and
    // die list without a word; true when it was still in the front queue (it had not been recycled).
    bool forgetEnemy(TroopEnemySprite* item);
    bool needDefspeed(TroopEnemySprite* item);
    bool pauseEnemy(std::int32_t slotIdx) const;
    void UpdateEnemyState(std::int32_t slotIdx, bool pause);

    // The lane map. A lane or line outside it has no cell (null).
    std::vector<MapSlot>* GetMapSlots(std::int32_t slotIdx);
    MapSlot* GetMapSlot(std::int32_t slotIdx, std::int32_t line);
    // The cell at the line of the lane's queue length; null when the lane is full.
    MapSlot* getTargetPos(std::int32_t slotIdx);
    void bundleBornPos(std::int32_t slotIdx, TroopEnemySprite* item);
    std::int32_t GetMinEnemySlotIdx();
    std::int32_t getWallDirection(std::int32_t slotIdx) const;
    float getMapSlotZeroZ(std::int32_t slotIdx) const;
    std::int32_t getAttackPos(std::int32_t slotIdx) const;

    // The walks over a lane's queue.
    void moveDownStep(std::int32_t slotIdx, TroopEnemySprite* item);
    bool CanDelPause(std::int32_t slotIdx, TroopEnemySprite* item);
    void defSpeed(std::int32_t slotIdx, TroopEnemySprite* item, bool isPause);
    void correctionNextSpeed(std::int32_t slotIdx, TroopEnemySprite* item, float moveZ);

    // Explosions and frames. The explosion is a pooled "TroopBoom" on the "Enemy" layer at the
    // position last stored under its index, scale 5; type 1 also plays it (its TroopBoomAnimation, or the
    // boom player when one is set).
    void PlayBoomAnimWithPos(std::int32_t animIdx, engine::Vector3 pos, std::int32_t type);
    // TroopBoomAnimation.PlayBulletAnim of an explosion object (its position, its index).
    using BoomPlayer =
        std::function<void(engine::GameObject* boom, engine::Vector3 pos, std::int32_t animIdx)>;
    void SetBoomPlayer(BoomPlayer player);
    std::vector<SpriteArray>& GetAnimSprites(std::function<void()> callBack);
    std::vector<SpriteArray>& GetBulletSprites();
    void loadSprites_Art();
    // The frames from the built-in atlases "Troop/sprites_gui_<name>_atlas", one array per
    // animation name in name order, sorted by the number their sprite names end in.
    void loadSprites();
    static std::string AtlasPath(const std::string& name);
    // Sorts sprite names by the number after their last "_" (before "(Clone)"), then by name.
    static void SortSpriteNames(std::vector<std::string>& names);
    std::int32_t GetRunIdx();
    std::int32_t GetAttackIdx();

    void Clear();
    void printMap();
    void printEnemyList(std::int32_t slotIdx);

    // Where frame images come from (the resource manager by default); tests put a recorder here.
    static void SetFrameLoader(FrameLoader loader);
    // The frame image path: "Assets/Art/Anim/Troop01/sprites_gui_<name>/0<k>.png".
    static std::string FramePath(const std::string& name, std::int32_t k);

private:
    TroopEnemyManager();
    static std::unique_ptr<TroopEnemyManager>& InstanceSlot();
    static FrameLoader& LoaderSlot();
    void FrameArrived(const std::string& path, bool loaded);
    void FinishFrameLoad();
    // The named constant into field when it parses and lies in low..high; else logged and kept.
    template <typename T>
    void ReadConst(const char* key, T& field, T low, T high);

    std::map<std::string, SpriteArray> m_frameArrays;
    BoomPlayer m_boomPlayer;
    // Watches this manager for the explosions still being taken from the pool.
    engine::LifeToken m_life;
    bool m_pauseRegistered = false;
};

#pragma once
// The unit registry of one mini-game level: turns the level's hero and soldier records into
// fighters, keeps them by index and by camp, drives their frame and physics steps, answers the
// castle's questions (own units on the steps, how many reached the castle, all win-condition
// enemies dead) and leaves a residue mark where a fighter died. Own soldiers of a record are
// born BornNum at a time every 0.05 s of game time (checked each frame), scattered around the
// record's position.
//
// CutVxRegistryLinks forwards the units' registry calls to the controller of the running level.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "assets/pooled_class_object.h"
#include "minigames/cutvx_enums.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/obstacle_records.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "util/iter_dictionary.h"

class IResCache;
class TriggerAreaService;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace CutVx {

class CutVx_Player;
class CutVx_ObstacleBase;
class CutVx_Gem;

// The coloured mark left where a fighter died: shown for ResidueTime seconds of real time, then
// faded out over 1 s and given back to its pool. The mark is loaded once per pooled residue.
class CutVxDeathResidue : public Pool::PooledClassObject {
public:
    static constexpr float kFadeTime = 1.0f;

    CutVxDeathResidue() = default;
    ~CutVxDeathResidue() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;

    void Show();
    void OnLoadComplete(IResCache* cache);
    void SetData(engine::Vector3 position, bool isEnemy);
    void SetColor(engine::Color color);
    void OnDisappear();

    IResCache* resCache = nullptr;
    bool IsShowing = false;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isEnemy = false;
    engine::Vector3 position{};
    float endTime = 0.0f;
    engine::Color CurColor{};

private:
    engine::LifeToken m_life;  // outlived by late loads; revoked by Dispose
};

class CutVxPlayerController {
public:
    using Players = IterDictionary<std::int32_t, CutVx_Player*>;

    CutVxPlayerController();
    ~CutVxPlayerController();
    CutVxPlayerController(const CutVxPlayerController&) = delete;
    CutVxPlayerController& operator=(const CutVxPlayerController&) = delete;

    // Builds the level's fighters; enemy groups are registered with the areas service when given.
    void InitPlayers(const std::vector<std::shared_ptr<DObstacleBase>>& list,
                     TriggerAreaService* areas = nullptr);
    void AddPlayer(CutVx_Player* player);
    void RemovePlayer(CutVx_Player* player);
    void RemovePlayer(std::int32_t index);
    CutVx_Player* GetPlayerById(std::int32_t index);
    bool TryGetPlayerById(std::int32_t index, CutVx_Player*& player);
    std::map<std::int32_t, CutVx_Player*>* GetEntityDomain(ColorCampType camp);
    void SwapPlayerDomain(CutVx_Player* player, CutVx_Player* targetPlayer);
    // Only soldier records are cloned; the shared record's camp becomes MySelf.
    void ClonePlayer(const std::shared_ptr<DObstacleBase>& obstacle, engine::Vector3 pos,
                     std::int32_t cloneId);
    CutVx_Player* GetAreaPosLatelyEnemy(ColorCampType camp, engine::Vector3 pos, float far);
    void AddDeathResidue(CutVx_Player* player);
    // Releases the building obstacle of that index, when registered.
    void RemoveOther(std::int32_t index);
    CutVx_Gem* GetGemById(std::int32_t index);
    void RemoveGem(std::int32_t index);
    // The hop delay and pause of the k-th gem of a record (points taken last to first).
    static float GemDelay(int k, int width);
    static float GemLoop(int count, int width, int height);
    void DoUpdate();
    void DoFixedUpdate();
    void ChangedPhysicsParam();
    bool IsGoSteping();
    std::int32_t InCastleNum();
    bool IsWinAllKill() const { return WinKills.empty(); }
    void Release();

    std::map<ColorCampType, std::map<std::int32_t, CutVx_Player*>> allEntitysByDomain;
    Players mPlayers;
    Players mSelfPlayers;
    IterDictionary<std::int32_t, CutVx_ObstacleBase*> mOthers;
    IterDictionary<std::int32_t, CutVx_Gem*> mGems;
    std::deque<CutVxDeathResidue*> deathResidues;
    std::unordered_set<std::int32_t> WinKills;

    static constexpr float kMinBornDelay = 0.001f;

private:
    // An own soldier waiting for its birth time (game time).
    struct Birth {
        float at;
        CutVx_Player* player;
        std::shared_ptr<DSoldierObstacle> record;
    };

    CutVx_Player* TakePlayer();
    // Own soldiers whose time has come are set up, made actionable and registered.
    void RunBirths();

    std::vector<Birth> m_births;
    // Shared (aliased) with the camera rig's view of mSelfPlayers, which lapses with the registry.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// The registry half of the level seam, answered by a controller.
class CutVxRegistryLinks : public CutVxLevelLinks {
public:
    CutVx_Player* FindPlayer(std::int32_t index) override;
    void AddDeathResidue(CutVx_Player* player) override;
    void RemovePlayer(std::int32_t index) override;
    void SwapPlayerDomain(CutVx_Player* neutral, CutVx_Player* own) override;
    void RemoveGem(std::int32_t index) override;
    void ClonePlayer(const std::shared_ptr<DObstacleBase>& record, engine::Vector3 pos,
                     std::int32_t cloneId) override;
    void RemoveOther(std::int32_t index) override;

    CutVxPlayerController* controller = nullptr;  // the running level's (not owned)
};

}  // namespace CutVx

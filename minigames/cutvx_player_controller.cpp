/*
 * Turns level records into pooled fighters, buildings and gems and keeps them in tables keyed by
 * index until they are released. InitPlayers fills the tables at once, except for own soldiers:
 * they wait in m_births until RunBirths, the first step of DoUpdate, sets them up and registers
 * them. mPlayers is the full table of fighters, while allEntitysByDomain and mSelfPlayers hold the
 * same pointers by camp, so code that adds, removes or converts a fighter has to keep them in
 * step. Death residues take a path of their own: queued with an end time, taken off the queue by
 * DoUpdate, then faded by a tween that returns them to the pool.
 */
#include "minigames/cutvx_player_controller.h"

#include <algorithm>

#include "assets/class_obj_pool.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_gem.h"
#include "minigames/cutvx_obstacles.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_tally.h"
#include "minigames/trigger_area.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/tween/tween_manager.h"

namespace CutVx {

namespace {

// One block serves all residues; it carries nothing between calls, because SetColor refills it
// from the renderer first.
engine::MaterialPropertyBlock& CutVxResidueBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

int CutVxResidueColorKey() {
    static const int key = engine::Shader::PropertyToID("_Color");
    return key;
}

}  // namespace

// ---- CutVxDeathResidue

CutVxDeathResidue::~CutVxDeathResidue() = default;

void CutVxDeathResidue::OnInit() {
    RW_PATCH(CutVxDeathResidue, OnInit);
    IsShowing = true;
    // Real time, the same clock DoUpdate compares endTime with, so slowing or pausing game time
    // does not prolong the mark.
    endTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) + CutVxGameConfig::ResidueTime;
    // A reused residue that already holds its cache skips the load. If that load has not yet
    // produced an instance, neither branch runs and OnLoadComplete shows the mark later.
    if (!resCache) {
        // The mark is kept across uses, so a late one is still taken; after Dispose it goes back.
        resCache = ResCacheManager::LoadPrefab(
            CutVxGameConfig::DeathResUrl,
            [self = engine::Watched<CutVxDeathResidue>(this, m_life)](IResCache* cache) {
                if (CutVxDeathResidue* residue = self.Get())
                    residue->OnLoadComplete(cache);
                else
                    cache->Recycle(true);
            },
            nullptr, eResCachePolicy::ReferenceCache, 60.0f);
    } else if (gameObject) {
        Show();
    }
}

// Activates the mark and hangs it under the level's model container. Passing false keeps the local
// transform, which fits SetColor writing a local position. Without an instance nothing happens,
// and without a container the parent stays as it is.
void CutVxDeathResidue::Show() {
    RW_PATCH(CutVxDeathResidue, Show);
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    go->SetActive(true);
    if (engine::Transform* container = CutVxLevelLinks::Get().ModelContainer())
        go->GetTransform()->SetParent(container, false);
}

// Finishes a load that can arrive after the residue was given its data, or even after it was
// released. IsShowing, set by OnInit and cleared by OnRelease, decides whether the new instance is
// shown or hidden.
void CutVxDeathResidue::OnLoadComplete(IResCache* cache) {
    RW_PATCH(CutVxDeathResidue, OnLoadComplete, cache);
    if (!cache || !cache->IsUsable()) return;
    if (!resCache) {
        cache->Recycle(false);
        return;
    }
    gameObject = resCache->Instanc();
    if (engine::GameObject* go = gameObject.Get())
        meshRenderer = go->GetComponentInChildren<engine::MeshRenderer>(true);
    if (IsShowing) {
        Show();
        // Applies the position and camp that an earlier SetData could only store, as there was no
        // instance yet.
        SetData(position, isEnemy);
    } else if (engine::GameObject* go = gameObject.Get()) {
        go->SetActive(false);
    }
}

// Stores first and applies second, so a call made while the mark is loading is not lost. With an
// instance, CurColor starts again from the configured colour, which also undoes the alpha of 0
// left by an earlier fade.
void CutVxDeathResidue::SetData(engine::Vector3 position_, bool isEnemy_) {
    RW_PATCH(CutVxDeathResidue, SetData, position_, isEnemy_);
    position = position_;
    isEnemy = isEnemy_;
    if (!gameObject) return;
    CurColor = isEnemy ? CutVxGameConfig::EnemyDeathColor : CutVxGameConfig::MyDeathColor;
    SetColor(CurColor);
}

// Tints through a property block, so the material itself is not changed and marks sharing it can
// differ in colour. The stored position is written as well, on each call, fade steps included.
void CutVxDeathResidue::SetColor(engine::Color color) {
    RW_PATCH(CutVxDeathResidue, SetColor, color);
    if (engine::MeshRenderer* r = meshRenderer.Get()) {
        engine::MaterialPropertyBlock& block = CutVxResidueBlock();
        r->GetPropertyBlock(block);
        block.SetColor(CutVxResidueColorKey(), color);
        r->SetPropertyBlock(block);
    }
    if (engine::GameObject* go = gameObject.Get()) go->GetTransform()->SetLocalPosition(position);
}

// Runs the alpha from 1 to 0 over kFadeTime; completion of the tween is what releases the residue.
void CutVxDeathResidue::OnDisappear() {
    RW_PATCH(CutVxDeathResidue, OnDisappear);
    // The fade belongs to this use: it ends with it.
    const Pool::PoolRef<CutVxDeathResidue> use(this);
    // The faded value lives on the heap because the getter and setter both need it after this
    // method has returned.
    auto value = std::make_shared<float>(1.0f);
    auto tween = engine::DOTween::To([value] { return *value; },
                                     [use, value](const float& v) {
                                         *value = v;
                                         CutVxDeathResidue* residue = use.Get();
                                         // A fade step does nothing once the use has ended or the
                                         // instance is gone, so it cannot recolour a mark that is
                                         // already serving another death.
                                         if (!residue || !residue->gameObject) return;
                                         residue->CurColor.a = v;
                                         residue->SetColor(residue->CurColor);
                                     },
                                     0.0f, kFadeTime);
    if (tween) tween->OnComplete(engine::Owned(use, [use] { use->Release(); }));
}

// Hides the mark but keeps the cache and the instance, so the next use can show it without loading
// again.
void CutVxDeathResidue::OnRelease() {
    RW_PATCH(CutVxDeathResidue, OnRelease);
    IsShowing = false;
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
}

void CutVxDeathResidue::Dispose() {
    RW_PATCH(CutVxDeathResidue, Dispose);
    m_life.Revoke();
    if (resCache) ResCacheManager::Recycle(resCache, true);
    gameObject = nullptr;
    meshRenderer = nullptr;
}

// ---- CutVxPlayerController

CutVxPlayerController::CutVxPlayerController() {
    // Indexing alone creates the empty table for each camp. GetEntityDomain only looks tables up,
    // so without this it would return null for a camp that has had no fighter yet.
    for (ColorCampType camp : {ColorCampType::MySelf, ColorCampType::Neutral, ColorCampType::Enemy})
        allEntitysByDomain[camp];
}

CutVxPlayerController::~CutVxPlayerController() = default;

CutVx_Player* CutVxPlayerController::TakePlayer() {
    CutVx_Player* p = Pool::ClassObjPool<CutVx_Player>::Get();
    return p;
}

// Chooses by the record's runtime type: a hero gives one fighter, a soldier record one per
// formation point, a building one obstacle, a gem record one gem per point. Null records and other
// types are skipped. Without an areas service the enemies are still made, but no trigger is
// registered.
void CutVxPlayerController::InitPlayers(const std::vector<std::shared_ptr<DObstacleBase>>& list,
                                        TriggerAreaService* areas) {
    RW_PATCH(CutVxPlayerController, InitPlayers, list, areas);
    // The camera gets a pointer to the live table, not a copy, so own units added later show up in
    // it too. That is why it can be handed over before there are any.
    if (CutVxCameraController* camera = CutVxLevelLinks::Get().CameraController())
        camera->SetCameraFollows(std::shared_ptr<const Players>(m_life, &mSelfPlayers));
    for (const auto& record : list) {
        if (!record) continue;
        if (auto hero = std::dynamic_pointer_cast<DHeroObstacle>(record)) {
            // An id below 1 means no fighter. The test stands before TakePlayer so that no pooled
            // object is taken and then left without an owner.
            if (hero->heroId < 1) continue;
            CutVx_Player* p = TakePlayer();
            p->SetData(hero, {hero->CampType});
            // Registered only after SetData, since AddPlayer files the fighter under the camp it
            // reports.
            AddPlayer(p);
            if (hero->CampType == ColorCampType::Enemy) {
                // WinKills holds the enemies that still have to go. RemovePlayer erases them one
                // by one, and IsWinAllKill is true when the set is empty, which is also the case
                // in a level without such enemies.
                if (hero->isWinCondition) WinKills.insert(p->index);
                if (areas) areas->RegisterTrigger(hero->obstacleId, hero->areaId, {{p->index, p}});
            }
        } else if (auto soldier = std::dynamic_pointer_cast<DSoldierObstacle>(record)) {
            if (soldier->soldierId < 1) continue;
            const int n = static_cast<int>(soldier->formations.size());
            // Fighters of the other camps are placed on their formation points at once. Own
            // soldiers use only the number of points, as RunBirths scatters them around the
            // record's position instead.
            if (soldier->CampType != ColorCampType::MySelf) {
                TriggerArea::Heros group;
                for (int i = 0; i < n; ++i) {
                    CutVx_Player* p = TakePlayer();
                    p->SetData(soldier,
                               {soldier->CampType, soldier->formations[static_cast<std::size_t>(i)]});
                    AddPlayer(p);
                    group.emplace(p->index, p);
                    if (soldier->CampType == ColorCampType::Enemy && soldier->isWinCondition)
                        WinKills.insert(p->index);
                }
                // Registered once, after the loop, so all fighters of the record share one trigger
                // group; a hero forms a group of one.
                if (soldier->CampType == ColorCampType::Enemy && areas)
                    areas->RegisterTrigger(soldier->obstacleId, soldier->areaId, group);
                continue;
            }
            // A configured batch size of zero or less becomes 1, as the loop below divides by it.
            const int bornNum = CutVxGameConfig::BornNum > 0 ? CutVxGameConfig::BornNum : 1;
            const float now = engine::Time::GetTime();
            for (int i = 0; i < n; ++i) {
                // A one-shot delay as the timers have it: 0 becomes 0.001 s.
                const float delay = std::max(static_cast<float>(i / bornNum) * 0.05f, kMinBornDelay);
                // The fighter leaves the pool now but gets its data and registration at birth.
                // Until then m_births alone holds it, so lookups by index do not find it.
                m_births.push_back({now + delay, TakePlayer(), soldier});
            }
        } else if (std::dynamic_pointer_cast<DBuildObstacle>(record)) {
            CutVx_ObstacleBase* other = nullptr;
            if (std::dynamic_pointer_cast<DTallyObstacle>(record))
                other = Pool::ClassObjPool<CutVx_Tally>::Get();
            else if (std::dynamic_pointer_cast<DTrapObstacle>(record))
                other = Pool::ClassObjPool<CutVx_Trap>::Get();
            else if (std::dynamic_pointer_cast<DResistObstacle>(record))
                other = Pool::ClassObjPool<CutVx_Resist>::Get();
            else
                continue;
            other->SetData(record, {});
            if (!other->cfg) {  // no building row: nothing is made
                other->Release();
                continue;
            }
            mOthers.Add(other->index, other);
        } else if (auto gems = std::dynamic_pointer_cast<DGemObstacle>(record)) {
            const int count = static_cast<int>(gems->formations.size());
            int k = 0;
            // Points run from last to first while k counts up, so the last points hop first. With
            // 6 points and width 3, points 5, 4 and 3 get delay 0 and points 2, 1 and 0 get 0.1.
            for (int i = count - 1; i >= 0; --i, ++k) {
                CutVx_Gem* gem = Pool::ClassObjPool<CutVx_Gem>::Get();
                gem->SetData(gems, GemDelay(k, gems->width), GemLoop(count, gems->width, gems->height),
                             {gems->formations[static_cast<std::size_t>(i)]});
                mGems.Add(gem->index, gem);
            }
        }
    }
}

// Enters the fighter in the full table, its camp's table and, for an own one, mSelfPlayers. Null
// or an index that is already registered changes nothing.
void CutVxPlayerController::AddPlayer(CutVx_Player* player) {
    RW_PATCH(CutVxPlayerController, AddPlayer, player);
    CutVx_Player* known = nullptr;
    if (!player || mPlayers.TryGetValue(player->index, known)) return;
    allEntitysByDomain[player->CampType()].emplace(player->index, player);
    mPlayers.Add(player->index, player);
    if (player->CampType() == ColorCampType::MySelf && !mSelfPlayers.TryGetValue(player->index, known))
        mSelfPlayers.Add(player->index, player);
}

// Takes the fighter out of every table while its index and camp can still be read, and releases it
// last, because a released object may be handed out again by the pool. Null or an unregistered
// index is ignored, so a second removal does not release twice.
void CutVxPlayerController::RemovePlayer(CutVx_Player* player) {
    RW_PATCH_OVERLOAD(CutVxPlayerController, RemovePlayer, 0, player);
    CutVx_Player* known = nullptr;
    if (!player || !mPlayers.TryGetValue(player->index, known)) return;
    if (auto* domain = GetEntityDomain(player->CampType())) domain->erase(player->index);
    mPlayers.Remove(player->index);
    mSelfPlayers.Remove(player->index);
    WinKills.erase(player->index);
    player->Release();
}

void CutVxPlayerController::RemovePlayer(std::int32_t index) {
    RW_PATCH_OVERLOAD(CutVxPlayerController, RemovePlayer, 1, index);
    // An unknown index becomes null here, which the other overload ignores.
    RemovePlayer(GetPlayerById(index));
}

CutVx_Player* CutVxPlayerController::GetPlayerById(std::int32_t index) {
    RW_PATCH(CutVxPlayerController, GetPlayerById, index);
    CutVx_Player* p = nullptr;
    return mPlayers.TryGetValue(index, p) ? p : nullptr;
}

bool CutVxPlayerController::TryGetPlayerById(std::int32_t index, CutVx_Player*& player) {
    RW_PATCH(CutVxPlayerController, TryGetPlayerById, index, player);
    player = GetPlayerById(index);
    return player != nullptr;
}

std::map<std::int32_t, CutVx_Player*>* CutVxPlayerController::GetEntityDomain(ColorCampType camp) {
    auto it = allEntitysByDomain.find(camp);
    return it == allEntitysByDomain.end() ? nullptr : &it->second;
}

// Moves player into the camp of targetPlayer; mPlayers needs no change, as the index stays the
// same. Nothing happens when either is null or both already share a camp.
void CutVxPlayerController::SwapPlayerDomain(CutVx_Player* player, CutVx_Player* targetPlayer) {
    RW_PATCH(CutVxPlayerController, SwapPlayerDomain, player, targetPlayer);
    if (!player || !targetPlayer || player->CampType() == targetPlayer->CampType()) return;
    // Has to come before ChangeCamp: the old table is found by the camp the player still reports.
    if (auto* from = GetEntityDomain(player->CampType())) from->erase(player->index);
    if (auto* to = GetEntityDomain(targetPlayer->CampType())) to->emplace(player->index, player);
    player->ChangeCamp(targetPlayer);
    CutVx_Player* known = nullptr;
    // The target's camp is not checked here, so the caller has to pass an own unit as
    // targetPlayer; otherwise a fighter of another camp would be counted among the own ones.
    if (!mSelfPlayers.TryGetValue(player->index, known)) mSelfPlayers.Add(player->index, player);
}

// Goes round the birth queue: the clone is set up at pos, made actionable and registered within
// this call.
void CutVxPlayerController::ClonePlayer(const std::shared_ptr<DObstacleBase>& obstacle, engine::Vector3 pos,
                                        std::int32_t cloneId) {
    RW_PATCH(CutVxPlayerController, ClonePlayer, obstacle, pos, cloneId);
    auto soldier = std::dynamic_pointer_cast<DSoldierObstacle>(obstacle);
    if (!soldier) return;
    soldier->CampType = ColorCampType::MySelf;
    CutVx_Player* p = TakePlayer();
    p->SetData(soldier, {ColorCampType::MySelf, pos});
    p->CloneId = cloneId;
    p->SetActionable(true);
    AddPlayer(p);
}

// Finds the nearest actionable fighter of the given camp, which is the camp searched and not the
// asker's. Distance is measured on the ground plane and height is ignored. With far 5 the limit
// starts at 25: an offset of (3, 9, 4) gives 25 and is rejected, while (3, 9, 3) gives 18, is
// taken and becomes the new limit. On a tie the lower index wins.
CutVx_Player* CutVxPlayerController::GetAreaPosLatelyEnemy(ColorCampType camp, engine::Vector3 pos,
                                                           float far) {
    RW_PATCH(CutVxPlayerController, GetAreaPosLatelyEnemy, camp, pos, far);
    auto* domain = GetEntityDomain(camp);
    if (!domain) return nullptr;
    CutVx_Player* best = nullptr;
    float bestSqr = far * far;
    for (const auto& [index, p] : *domain) {
        if (!p->IsActionable) continue;
        const engine::Vector3 d = p->Position() - pos;
        const float sqr = d.x * d.x + d.z * d.z;
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = p;
        }
    }
    return best;
}

// Reads position and camp from the fighter during the call and keeps no pointer to it, so it has
// to be called before the fighter is removed.
void CutVxPlayerController::AddDeathResidue(CutVx_Player* player) {
    RW_PATCH(CutVxPlayerController, AddDeathResidue, player);
    if (!player) return;
    CutVxDeathResidue* residue = Pool::ClassObjPool<CutVxDeathResidue>::Get();
    residue->SetData(player->Position(), player->CampType() == ColorCampType::Enemy);
    deathResidues.push_back(residue);
}

void CutVxPlayerController::RunBirths() {
    const float now = engine::Time::GetTime();
    // The index moves on only past births that are not due; after an erase the next entry already
    // sits at i.
    for (std::size_t i = 0; i < m_births.size();) {
        if (m_births[i].at > now) {
            ++i;
            continue;
        }
        // Copied before the erase destroys the entry; the copy also keeps the record alive for the
        // calls below.
        const Birth birth = m_births[i];
        m_births.erase(m_births.begin() + static_cast<std::ptrdiff_t>(i));
        // For a record at (2, 0, 10) the soldiers appear with x between 1.6 and 2.4 and z between
        // 9.7 and 10.6.
        const float r1 = engine::Random::Range(-0.4f, 0.4f);
        const float r2 = engine::Random::Range(-0.3f, 0.6f);
        birth.player->SetData(
            birth.record, {ColorCampType::MySelf, birth.record->Position() + engine::Vector3{r1, 0.0f, r2}});
        birth.player->SetActionable(true);
        AddPlayer(birth.player);
    }
}

void CutVxPlayerController::RemoveOther(std::int32_t index) {
    RW_PATCH(CutVxPlayerController, RemoveOther, index);
    CutVx_ObstacleBase* other = nullptr;
    if (!mOthers.TryGetValue(index, other)) return;
    // Out of the table before Release, so a lookup made during the release no longer finds the
    // obstacle.
    mOthers.Remove(index);
    other->Release();
}

// Each full row of width gems waits 0.1 longer than the one before: k = 7 with width 3 is row 2,
// so 0.2. Width 0 gives no delay instead of a division by zero.
float CutVxPlayerController::GemDelay(int k, int width) {
    return width == 0 ? 0.0f : static_cast<float>(k / width) * 0.1f;
}

// Counts full rows only: 7 gems with width 3 and height 2 give 2 × 0.1 × 2 = 0.4, and the seventh
// gem adds nothing. Width 0 gives 0.
float CutVxPlayerController::GemLoop(int count, int width, int height) {
    return static_cast<float>(height) * 0.1f * static_cast<float>(width == 0 ? 0 : count / width);
}

CutVx_Gem* CutVxPlayerController::GetGemById(std::int32_t index) {
    RW_PATCH(CutVxPlayerController, GetGemById, index);
    CutVx_Gem* gem = nullptr;
    return mGems.TryGetValue(index, gem) ? gem : nullptr;
}

void CutVxPlayerController::RemoveGem(std::int32_t index) {
    RW_PATCH(CutVxPlayerController, RemoveGem, index);
    CutVx_Gem* gem = GetGemById(index);
    if (!gem) return;
    gem->Release();
    mGems.Remove(index);
}

void CutVxPlayerController::DoUpdate() {
    RW_PATCH(CutVxPlayerController, DoUpdate);
    // Births come first, so a soldier born in this frame is also updated in it.
    RunBirths();
    mPlayers.Foreach([](const std::int32_t&, CutVx_Player* p) { p->DoUpdate(); });
    const float t = static_cast<float>(engine::Time::RealtimeSinceStartup());
    for (auto it = deathResidues.begin(); it != deathResidues.end();) {
        if ((*it)->endTime <= t) {
            CutVxDeathResidue* residue = *it;
            // Taken off the queue before the fade starts. Release walks this queue, so a mark that
            // is already fading is left to its tween and not released a second time.
            it = deathResidues.erase(it);
            residue->OnDisappear();
        } else {
            ++it;
        }
    }
}

void CutVxPlayerController::DoFixedUpdate() {
    RW_PATCH(CutVxPlayerController, DoFixedUpdate);
    mPlayers.Foreach([](const std::int32_t&, CutVx_Player* p) { p->DoFixedUpdate(); });
}

void CutVxPlayerController::ChangedPhysicsParam() {
    RW_PATCH(CutVxPlayerController, ChangedPhysicsParam);
    mPlayers.Foreach([](const std::int32_t&, CutVx_Player* p) { p->ChangedPhysicsParam(); });
}

bool CutVxPlayerController::IsGoSteping() {
    RW_PATCH(CutVxPlayerController, IsGoSteping);
    bool any = false;
    mSelfPlayers.Foreach([&any](const std::int32_t&, CutVx_Player* p) {
        any = any || p->PlayerState == CVPlayerState::GoStep;
    });
    return any;
}

std::int32_t CutVxPlayerController::InCastleNum() {
    RW_PATCH(CutVxPlayerController, InCastleNum);
    std::int32_t n = 0;
    mSelfPlayers.Foreach([&n](const std::int32_t&, CutVx_Player* p) {
        // Units still on the steps count as well as those inside, so the number rises as soon as a
        // unit starts the steps.
        if (p->PlayerState == CVPlayerState::GoStep || p->PlayerState == CVPlayerState::InCastle) ++n;
    });
    return n;
}

void CutVxPlayerController::Release() {
    RW_PATCH(CutVxPlayerController, Release);
    // Indices are copied first, because RemovePlayer takes entries out of mPlayers and would
    // disturb a walk over it. Going through RemovePlayer also empties the camp tables, which are
    // not cleared separately below.
    std::vector<std::int32_t> keys;
    for (const auto& [index, p] : mPlayers.Coms())
        keys.push_back(index);
    for (std::int32_t index : keys)
        RemovePlayer(index);
    // Pointers are gathered first so that no walk over the table is under way while the obstacles
    // run their Release; gems are handled the same way.
    std::vector<CutVx_ObstacleBase*> others;
    for (const auto& [index, other] : mOthers.Coms())
        others.push_back(other);
    for (CutVx_ObstacleBase* other : others)
        other->Release();
    mOthers.Clear();
    std::vector<CutVx_Gem*> gems;
    for (const auto& [index, gem] : mGems.Coms())
        gems.push_back(gem);
    for (CutVx_Gem* gem : gems)
        gem->Release();
    mGems.Clear();
    mPlayers.Clear();
    mSelfPlayers.Clear();
    for (CutVxDeathResidue* residue : deathResidues)
        residue->Release();
    deathResidues.clear();
    WinKills.clear();
    // These fighters were not yet in mPlayers, so the removal loop above did not reach them.
    for (const Birth& birth : m_births)
        birth.player->Release();  // own births still pending
    m_births.clear();
}

// ---- CutVxRegistryLinks

CutVx_Player* CutVxRegistryLinks::FindPlayer(std::int32_t index) {
    // With no controller set, the links return null or do nothing.
    return controller ? controller->GetPlayerById(index) : nullptr;
}

void CutVxRegistryLinks::AddDeathResidue(CutVx_Player* player) {
    if (controller) controller->AddDeathResidue(player);
}

void CutVxRegistryLinks::RemovePlayer(std::int32_t index) {
    if (controller) controller->RemovePlayer(index);
}

void CutVxRegistryLinks::RemoveGem(std::int32_t index) {
    if (controller) controller->RemoveGem(index);
}

void CutVxRegistryLinks::ClonePlayer(const std::shared_ptr<DObstacleBase>& record, engine::Vector3 pos,
                                     std::int32_t cloneId) {
    if (controller) controller->ClonePlayer(record, pos, cloneId);
}

void CutVxRegistryLinks::RemoveOther(std::int32_t index) {
    if (controller) controller->RemoveOther(index);
}

// The first unit changes camp, the second supplies the camp it takes on.
void CutVxRegistryLinks::SwapPlayerDomain(CutVx_Player* neutral, CutVx_Player* own) {
    if (controller) controller->SwapPlayerDomain(neutral, own);
}

}  // namespace CutVx

#include "app/gameclient/hangup_demo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/units/fake_character.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "modes/troopflow/hang_up_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace gameclient {

namespace {

constexpr double kHangUpDemoSeconds = 100.0;
constexpr float kHangUpDemoGround = 30.0f;  // side of the square ground

struct HangUpDemoRun {
    std::FILE* out = nullptr;
    engine::Ref<HangUpManager> mgr;
    double startedAt = 0.0;
    bool modelsAsked = false;
    bool modelsRead = false;
    bool started = false;
    bool rewardTaken = false;
    bool rewardCleared = false;
    bool done = false;
    // The living enemies on the field at the last count, by instance. A pooled object comes back
    // under the same instance, so arrivals and departures are counted, not instances: an enemy
    // that left the field or died since the last count was killed (the refill removes none, and a
    // dead enemy in the idle battle leaves its parent at once).
    std::set<int> enemiesPresent;
    std::int32_t enemiesSpawned = 0;
    std::int32_t enemiesKilled = 0;
    HangUpDemoCounts counts;
};

std::optional<HangUpDemoRun>& HangUpDemoState() {
    static std::optional<HangUpDemoRun> run;
    return run;
}

engine::Transform* HangUpDemoNode(const std::string& name, engine::Transform* parent,
                                  engine::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(at);
    return go->GetTransform();
}

// The rig as its template lays it out: camera, ground, background plane, three squad points, two
// enemy points, two player-hero points, the reward box and the unit and coin parents.
HangUpManager* BuildHangUpRig() {
    engine::GameObject* rig = engine::GameObject::Create(HangUpManager::kRigName);
    rig->SetActive(false);
    engine::Transform* r = rig->GetTransform();
    engine::Transform* cam = HangUpDemoNode("HangUpCamera", r, {0, 10, -12});
    cam->GetGameObject()->AddComponent<engine::Camera>()->SetAspect(16.0f / 9.0f);
    HangUpManager* mgr = rig->AddComponent<HangUpManager>();
    const auto points = [r](const char* name, std::initializer_list<engine::Vector3> at) {
        engine::Transform* p = HangUpDemoNode(name, r);
        int i = 0;
        for (engine::Vector3 v : at)
            HangUpDemoNode(fmt::format("{}{}", name, i++), p, v);
        return engine::Ref<engine::Transform>(p);
    };
    mgr->heroPoints = points("heroPoints", {{-2, 0, -3}, {0, 0, -4}, {2, 0, -3}});
    mgr->enemyPoints = points("enemyPoints", {{-2, 0, 5}, {2, 0, 5}});
    mgr->heroPoints2 = points("heroPoints2", {{-4, 0, -5}, {4, 0, -5}});
    mgr->bossPoints = engine::Ref<engine::Transform>(HangUpDemoNode("bossPoints", r, {0, 0, 8}));
    mgr->herosParent = engine::Ref<engine::Transform>(HangUpDemoNode("heros", r));
    mgr->enemysParent = engine::Ref<engine::Transform>(HangUpDemoNode("enemys", r));
    mgr->coinParent = engine::Ref<engine::Transform>(HangUpDemoNode("BoxAward", r));
    mgr->rewardBoxPoints = engine::Ref<engine::Transform>(HangUpDemoNode("rewardBoxPoints", r, {6, 0, 0}));
    mgr->rewardBox = engine::Ref<engine::Transform>(HangUpDemoNode("rewardBox", r, {6, 0, 0}));
    mgr->newHangupBoxPos = engine::Ref<engine::Transform>(HangUpDemoNode("newHangupBoxPos", r, {6, 1, 0}));
    mgr->HangUpObstacle =
        engine::Ref<engine::GameObject>(HangUpDemoNode("HangUpObstacle", r)->GetGameObject());
    // The ground: what the stand positions' rays hit, and the walkable area Recast builds on waking.
    engine::GameObject* ground = HangUpDemoNode("HangUpPlane", r)->GetGameObject();
    ground->AddComponent<engine::BoxCollider>()->SetSize({kHangUpDemoGround, 0.1f, kHangUpDemoGround});
    engine::LocalNavMeshBuilder* nav = ground->AddComponent<engine::LocalNavMeshBuilder>();
    nav->AddGroundRect({}, {kHangUpDemoGround, 0, kHangUpDemoGround});
    mgr->HangUpPlane = engine::Ref<engine::GameObject>(ground);
    mgr->mLocalNavMeshBuilder = engine::Ref<engine::LocalNavMeshBuilder>(nav);
    engine::Transform* plane = HangUpDemoNode("bgPlane", r, {0, 0, 20});
    plane->SetLocalScale({1, 1, 3});
    plane->GetGameObject()->AddComponent<engine::MeshRenderer>();
    mgr->bgPlane = engine::Ref<engine::GameObject>(plane->GetGameObject());
    mgr->newHangUpMaterials = {std::make_shared<engine::Material>(nullptr)};
    mgr->bgDayEft = engine::Ref<engine::Transform>(HangUpDemoNode("bgDayEft", r));
    mgr->bgNightEft = engine::Ref<engine::Transform>(HangUpDemoNode("bgNightEft", r));
    rig->SetActive(true);
    return mgr;
}

// The field as it stands: soldiers and player heroes under herosParent, the enemies seen so far,
// the coins lying under coinParent.
void CountHangUpField(HangUpDemoRun& run) {
    HangUpManager* mgr = run.mgr.Get();
    if (!mgr) return;
    HangUpDemoCounts& c = run.counts;
    c.soldiers = 0;
    c.heroes = 0;
    if (engine::Transform* heros = mgr->herosParent.Get())
        for (int i = 0; i < heros->ChildCount(); ++i) {
            engine::GameObject* go = heros->GetChild(i)->GetGameObject();
            if (!go->ActiveSelf()) continue;
            Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(go);
            if (!hero || hero->BDead()) continue;
            // The squad's ids are the rig's; every other hero is one of the player's.
            const std::int32_t id = hero->tbHero ? hero->tbHero->Id : 0;
            const auto squad = [id](const std::vector<std::int32_t>& ids) {
                return std::find(ids.begin(), ids.end(), id) != ids.end();
            };
            if (squad(mgr->heroMeleeId) || squad(mgr->heroRemoteId))
                ++c.soldiers;
            else
                ++c.heroes;
        }
    std::set<int> present;
    if (engine::Transform* enemies = mgr->enemysParent.Get())
        for (int i = 0; i < enemies->ChildCount(); ++i) {
            engine::GameObject* go = enemies->GetChild(i)->GetGameObject();
            if (!go->ActiveSelf()) continue;
            FakeCharacter* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(go);
            if (unit && unit->BDead()) continue;
            present.insert(go->InstanceId());
            if (!run.enemiesPresent.contains(go->InstanceId())) ++run.enemiesSpawned;
        }
    for (const int id : run.enemiesPresent)
        if (!present.contains(id)) ++run.enemiesKilled;
    run.enemiesPresent = std::move(present);
    c.enemies = run.enemiesSpawned;
    c.kills = run.enemiesKilled;
    std::int32_t lying = 0;
    if (engine::Transform* coins = mgr->coinParent.Get())
        for (int i = 0; i < coins->ChildCount(); ++i)
            if (coins->GetChild(i)->GetGameObject()->ActiveSelf()) ++lying;
    c.flights = mgr->FlightCount();
    c.coinsFlown = mgr->FlownCoins();
    c.coinsDropped = c.coinsFlown + lying;
    const engine::Texture2D* picture = mgr->ShownPicture();
    c.picture = picture ? picture->Name() : std::string();
}

void StartHangUpWhenReady(HangUpDemoRun& run) {
    HangUpManager* mgr = run.mgr.Get();
    if (run.started || !mgr) return;
    // The units' models are asked for by their keys: the battle starts once the model pool (the
    // client makes it after the modes have started) has read them.
    if (!run.modelsAsked) {
        PoolManager* pool = PoolManager::Instance.Get();
        if (!pool) return;
        run.modelsAsked = true;
        pool->PreLoadEntityConfig([] {
            if (std::optional<HangUpDemoRun>& state = HangUpDemoState()) state->modelsRead = true;
        });
    }
    if (!run.modelsRead) return;
    run.started = true;
    run.startedAt = engine::Time::TimeAsDouble();
    mgr->InitHangUp();
    mgr->StartHangUp();
}

}  // namespace

void StartHangUpDemo(std::FILE* out) {
    std::optional<HangUpDemoRun>& state = HangUpDemoState();
    state.emplace();
    state->out = out;
    HangUpManager* mgr = HangUpManager::instance.Get();
    if (!mgr) {
        mgr = BuildHangUpRig();
        // The rig stands in the scene the game loads, and that load ends by building the target
        // search trees over the navigation mesh, the rig's ground (built as it woke) included.
        // Without them no unit of the idle battle ever finds another.
        FastFindTargetMgr::BuildGridTreeByNavMesh();
    }
    state->mgr = engine::Ref<HangUpManager>(mgr);
    StartHangUpWhenReady(*state);
}

bool HangUpDemoStarted() {
    const std::optional<HangUpDemoRun>& state = HangUpDemoState();
    return state && state->started;
}

bool HangUpDemoFrame() {
    std::optional<HangUpDemoRun>& state = HangUpDemoState();
    if (!state) return false;
    HangUpDemoRun& run = *state;
    if (run.done) return true;
    HangUpManager* mgr = run.mgr.Get();
    if (!mgr) {
        run.done = true;
        return true;
    }
    StartHangUpWhenReady(run);
    if (!run.started) return false;
    // The field as it stood when the reward was taken (the reward clears the coins).
    if (!run.rewardTaken) CountHangUpField(run);
    if (engine::Time::TimeAsDouble() - run.startedAt < kHangUpDemoSeconds - 1e-6) return false;
    if (!run.rewardTaken) {
        // The reward window's two steps: its callback, a frame, then the coins cleared.
        run.rewardTaken = true;
        mgr->StartCoroutine(mgr->AfterGetHuangUpRewardTwoStep([] {}));
        return false;
    }
    if (!run.rewardCleared) {
        run.rewardCleared = true;
        return false;
    }
    mgr->StopHangUp();
    run.counts.running = mgr->GetHangUpState();
    run.done = true;
    if (run.out) {
        std::fprintf(run.out, "%s\n", HangUpDemoLine(run.counts).c_str());
        std::fflush(run.out);
    }
    return true;
}

HangUpDemoCounts HangUpDemoResult() {
    const std::optional<HangUpDemoRun>& state = HangUpDemoState();
    return state ? state->counts : HangUpDemoCounts{};
}

std::string HangUpDemoLine(const HangUpDemoCounts& c) {
    return fmt::format(
        "hangup: soldiers={} heroes={} enemies={} kills={} coins={}/{} flights={} picture={} running={}",
        c.soldiers, c.heroes, c.enemies, c.kills, c.coinsDropped, c.coinsFlown, c.flights,
        c.picture.empty() ? "none" : c.picture, c.running ? "true" : "false");
}

}  // namespace gameclient

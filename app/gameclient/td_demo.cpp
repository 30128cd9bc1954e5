#include "app/gameclient/td_demo.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/td_demo_sync.h"
#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/skin.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "util/p.h"

namespace gameclient {

namespace {

constexpr const char* kScene = "TD_demo";
constexpr const char* kMap = "td_demo";
constexpr const char* kService = "TowerDefenseService";
constexpr const char* kHeroVariant = "Hero";
constexpr std::int32_t kTotalWaves = 3;
// The demo's cards that stand on the map from the start: a spearman and an archer.
constexpr std::int32_t kPlacedHeroes[] = {1001, 1002};
constexpr std::int32_t kDemoLevel = 5;
// A hard stop, should the scripts never decide.
constexpr float kMaxSeconds = 240.0f;

struct TdDemoState {
    std::FILE* out = nullptr;
    bool active = false;
    bool printed = false;
    bool begun = false;
    bool quit = false;
    double builtAt = 0.0;
    std::int32_t waves = 0;
};

TdDemoState& State() {
    static TdDemoState state;
    return state;
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t bar = text.find(';', at);
        out.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    return out;
}

// One answer of the demo service: "wave;seq;monsters;bossId", "boss" or "hp;n".
void Apply(const std::string& answer, TdDemoState& s) {
    using TDM = TowerDefenseManager;
    const std::vector<std::string> f = Fields(answer);
    if (f[0] == "wave" && f.size() >= 4) {
        const std::int32_t seq = std::stoi(f[1]);
        s.waves = seq - 1;
        TDM::curr_seq = seq;
        TDM::OnWaveStart(0, f[2], 1, 0, std::stoi(f[3]), 1, "");
    } else if (f[0] == "boss") {
        TDM::SpawnBoss();
    } else if (f[0] == "hp" && f.size() >= 2) {
        TDM::OnHomeHp(std::stoi(f[1]));
    }
}

// A card's model: its god model when it has one, else its camp model.
std::string ModelName(const ::hero& row) {
    if (const ::skin* god = DataManager::Instance().GetGodModelNameById(row.Id)) return god->model;
    std::string camp;
    try {
        if (FightTeam* team = FightTeam::Instance()) camp = team->GetHeroCampModel(row.model, row.Id, false);
    } catch (const std::exception& e) {
        P::LogException(e);  // the scripts could not say: the row's own model
    }
    return camp.empty() ? row.model : camp;
}

// The hero of a card from its pooled model, as the board makes it: detached, at rest, shown,
// set up and put on its point.
void OnDemoHeroModel(engine::GameObject* model, const std::string& modelName, const ::hero& row,
                     TowerPoint& point) {
    engine::Transform* t = model->GetTransform();
    t->SetParent(nullptr, false);
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalEulerAngles(engine::Vector3{});
    TowerHero* hero = FastCasterCacheExtend::FastGetOrAddCaster<TowerHero>(model);
    if (!hero) {
        TowerDefenseManager::SetEmpty(&point);
        return;
    }
    model->SetActive(true);
    hero->Clear();
    hero->SetCard("demo_" + std::to_string(row.Id), 1);
    hero->InitData(
        &row, modelName, PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, kHeroVariant)),
        kDemoLevel, 1, row.heroQuality, 1, 0, 0, engine::Vector3{},
        std::make_shared<HeroSkinCollection>(row.Id), nullptr, nullptr, 1.0f, CharacterHpType::None);
    hero->SetTomb(false);
    point.PlaceHero(hero, true, false);
}

// A point neither holding a hero nor waiting for one's model.
bool IsFree(const TowerPoint& point) {
    const auto& empty = TowerDefenseManager::tp_empty;
    return std::find(empty.begin(), empty.end(), point.index) != empty.end();
}

// A hero card on the first free point that takes it; "<id>@<point>" or "<id>@-" when none does.
// The point is taken at once; the hero stands on it when its model arrives, and a model the pool
// cannot give frees the point again.
std::string PlaceDemoHero(std::int32_t heroId) {
    using TDM = TowerDefenseManager;
    DataManager& dm = DataManager::Instance();
    const ::hero* row = dm.SelfGetHeroById(heroId);
    const hero_tower* tower = dm.GetHeroTowerById(heroId);
    PoolManager* pool = PoolManager::Instance.Get();
    const std::string none = std::to_string(heroId) + "@-";
    if (!row || !tower || !pool) return none;
    const std::string modelName = ModelName(*row);
    for (std::size_t at = 0; at < TDM::towers.size(); ++at) {
        TowerPoint* point = TDM::towers[at].get();
        if (!point || point->HasHero() || !point->CanPlace(tower, 1) || !IsFree(*point)) continue;
        TDM::SetPlace(point);
        // The board may be rebuilt before a late model arrives: the point is looked up again.
        pool->GetModelFromPoolSync(
            modelName, kHeroVariant,
            [row, modelName, at, point](engine::GameObject* model) {
                if (at >= TDM::towers.size() || TDM::towers[at].get() != point) {
                    if (model) engine::Destroy(model);
                    return;
                }
                if (!model) {
                    TDM::SetEmpty(point);
                    return;
                }
                OnDemoHeroModel(model, modelName, *row, *point);
            },
            ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
        return std::to_string(heroId) + "@" + std::to_string(point->index);
    }
    return none;
}

std::size_t StandingHeroes() {
    std::size_t n = 0;
    for (const auto& point : TowerDefenseManager::towers)
        n += point && point->HasHero();
    return n;
}

}  // namespace

void StartTdDemo(std::FILE* out) {
    // Without an output (the simulator's JSON lines) the board line goes to standard error.
    State() = TdDemoState{out ? out : stderr, true};
    // Each demo battle starts from the class's first use, as in a fresh process.
    TowerDefenseManager::ResetState();
    ResetTdDemoSync();
    // The spearman carries the demo's attack token (token 1, level 1).
    const std::vector<TowerSlotData> team = {{1001, 1, 1}, {1002}, {1003}};
    TowerDefenseManager::StartPlay(team, kScene, kMap, 1, TowerDefenseManager::HP_Max, "");
}

bool TdDemoFrame() {
    TdDemoState& s = State();
    if (!s.active || s.quit) return s.quit;
    using TDM = TowerDefenseManager;
    const double now = engine::Time::TimeAsDouble();
    if (!s.printed && TDM::hasTowers) {
        s.printed = true;
        s.builtAt = now;
        std::string ids;
        for (const auto& point : TDM::towers)
            ids += (ids.empty() ? "" : " ") + std::to_string(point->nodeId);
        const GameCtrl* ctrl = GameCtrl::Instance();
        std::fprintf(s.out, "td: spawners %zu, homes %zu, points %zu [%s], status %s\n", TDM::spawners.size(),
                     TDM::endpoints.size(), TDM::towers.size(), ids.c_str(),
                     ctrl ? StatusName(ctrl->curGameStatus) : "Menu");
        std::string placed;
        for (std::int32_t id : kPlacedHeroes)
            placed += (placed.empty() ? "" : " ") + PlaceDemoHero(id);
        std::fprintf(s.out, "td: heroes %s\n", placed.c_str());
        std::fflush(s.out);
        TDM::StartFight();
    }
    if (!s.printed) return false;
    if (TdDemoSyncFrame(s.out, kScene, kMap)) return false;  // resumed from its sync text after wave 2
    const GameCtrl* ctrl = GameCtrl::Instance();
    const bool fighting = ctrl && ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
    try {
        if (!s.begun && fighting && ScriptCall::Has(kService, "Begin")) {
            s.begun = true;
            ScriptCall::Call(kService, "Begin", TDM::home_hp);
        }
        if (s.begun && ScriptCall::Has(kService, "Next"))
            for (std::string answer = ScriptCall::Call<std::string>(kService, "Next"); !answer.empty();
                 answer = ScriptCall::Call<std::string>(kService, "Next"))
                Apply(answer, s);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    const bool decided = ctrl && (ctrl->curGameStatus == GameCtrl::GameStatus::EndWin ||
                                  ctrl->curGameStatus == GameCtrl::GameStatus::EndFail);
    if (decided || now - s.builtAt >= kMaxSeconds) {
        std::fprintf(s.out, "td: heroes standing %zu\n", StandingHeroes());
        std::fflush(s.out);
        if (!decided) TDM::OnChallengeQuit();
        s.quit = true;
    }
    return s.quit;
}

TdDemoCounts TdDemoResult() {
    TdDemoCounts c;
    const TdDemoState& s = State();
    c.totalWaves = kTotalWaves;
    c.homeHp = TowerDefenseManager::home_hp;
    c.waves = s.waves;
    if (!ScriptCall::Has(kService, "Kills")) return c;
    try {
        c.kills = ScriptCall::Call<std::int32_t>(kService, "Kills");
        c.escapes = ScriptCall::Call<std::int32_t>(kService, "Escapes");
        c.waves = ScriptCall::Call<std::int32_t>(kService, "Ended");
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    return c;
}

}  // namespace gameclient

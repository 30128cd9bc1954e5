#include "app/gameclient/td_demo.h"

#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace gameclient {

namespace {

constexpr const char* kScene = "TD_demo";
constexpr const char* kMap = "td_demo";
constexpr float kFightSeconds = 2.0f;
// The demo's cards that stand on the map from the start: a spearman and an archer.
constexpr std::int32_t kPlacedHeroes[] = {1001, 1002};
constexpr std::int32_t kDemoLevel = 5;

struct TdDemoState {
    std::FILE* out = nullptr;
    bool active = false;
    bool printed = false;
    bool quit = false;
    double builtAt = 0.0;
};

TdDemoState& State() {
    static TdDemoState state;
    return state;
}

const char* StatusName(GameCtrl::GameStatus s) {
    switch (s) {
        case GameCtrl::GameStatus::Menu:
            return "Menu";
        case GameCtrl::GameStatus::Fighting:
            return "Fighting";
        case GameCtrl::GameStatus::EndFail:
            return "EndFail";
        case GameCtrl::GameStatus::EndWin:
            return "EndWin";
    }
    return "?";
}

// A hero card on the first free point that takes it; "<id>@<point>" or "<id>@-" when none does.
std::string PlaceDemoHero(std::int32_t heroId) {
    using TDM = TowerDefenseManager;
    DataManager& dm = DataManager::Instance();
    const ::hero* row = dm.SelfGetHeroById(heroId);
    const hero_tower* tower = dm.GetHeroTowerById(heroId);
    const std::string none = std::to_string(heroId) + "@-";
    if (!row || !tower) return none;
    for (const auto& point : TDM::towers) {
        if (!point || point->HasHero() || !point->CanPlace(tower, 1)) continue;
        engine::GameObject* go = engine::GameObject::Create("TowerHero_" + std::to_string(heroId));
        auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(go);
        hero->InitData(row, row->model, 0, kDemoLevel, 1, row->heroQuality, 1, 1, 0, {},
                       std::make_shared<HeroSkinCollection>(row->Id), nullptr, nullptr, 1.0f,
                       CharacterHpType::None);
        hero->SetCard("demo_" + std::to_string(heroId), 1);
        point->PlaceHero(hero, true, false);
        TDM::SetPlace(point.get());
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
    TowerDefenseManager::StartPlay({{1001}, {1002}, {1003}}, kScene, kMap, 1, TowerDefenseManager::HP_Max,
                                   "");
}

bool TdDemoFrame() {
    TdDemoState& s = State();
    if (!s.active || s.quit) return s.quit;
    using TDM = TowerDefenseManager;
    if (!s.printed && TDM::hasTowers) {
        s.printed = true;
        s.builtAt = engine::Time::TimeAsDouble();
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
    if (s.printed && engine::Time::TimeAsDouble() - s.builtAt >= kFightSeconds - 1e-6) {
        std::fprintf(s.out, "td: heroes standing %zu\n", StandingHeroes());
        std::fflush(s.out);
        TDM::OnChallengeQuit();
        s.quit = true;
    }
    return s.quit;
}

}  // namespace gameclient

// The tower defence's waves: the wave start, the per-frame spawn, counting every monster of a wave
// once (killed, at the home or failed), the progress shown by the window, the wave end, the home's
// HP, the battle's victory and failure, and the enemy's two requests of the scripts.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <string_view>

#include "battle/flow/game_ctrl.h"
#include "config/generated/records/monster_tower.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_detail.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/lua_ref.h"
#include "script/script_call.h"
#include "util/p.h"

namespace {

using Manager = TowerDefenseManager;

using tower_defense_detail::kService;
constexpr const char* kWindow = "TowerDefenseWindow";

// Spaces at both ends are ignored and an empty field gives the fallback, but the rest must be a
// number to the last character: " 12 " is 12, while "12x" and "+5" throw. OnWaveStart catches the
// exception.
template <class T>
T Number(std::string_view text, T fallback) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return fallback;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("wave text: '" + std::string(text) + "' is not a number");
    return value;
}

// Empty parts are kept and the result has at least one part, so ParseWave may read fields[0]
// unchecked: "7||2" gives three parts, "" gives one. The parts are views and last only as long as
// the text.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find(sep, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return parts;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Without a controller the status is Menu, so PopEnemy counts nothing then.
GameCtrl::GameStatus Status() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl ? ctrl->curGameStatus : GameCtrl::GameStatus::Menu;
}

void SetStatus(GameCtrl::GameStatus status) {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->curGameStatus = status;
}

// Signed, so that the counts can be compared with the spawners' signed totals and passed to the
// scripts as int32.
std::int32_t Size(const auto& list) {
    return static_cast<std::int32_t>(list.size());
}

}  // namespace

// Monsters are separated by '&' and their fields by '|': id, interval, level. "7|0.5|3&8" gives
// the ids 7 and 8, the intervals 0.5 and 0, and the levels 3 and 1. The three lists stay equally
// long, entry i of each describing the same monster.
TowerDefenseManager::WaveText TowerDefenseManager::ParseWave(const std::string& monsters) {
    WaveText wave;
    for (std::string_view entry : Split(monsters, '&')) {
        const std::vector<std::string_view> fields = Split(entry, '|');
        wave.ids.push_back(Number<std::int32_t>(fields[0], 0));
        wave.intervals.push_back(fields.size() > 1 ? Number<float>(fields[1], 0.0f) : 0.0f);
        wave.levels.push_back(fields.size() > 2 ? Number<std::int32_t>(fields[2], 1) : 1);
    }
    return wave;
}

void TowerDefenseManager::OnWaveStart(std::int32_t time, const std::string& monsters, std::int32_t level,
                                      std::int32_t interval, std::int32_t bossId, std::int32_t bossLevel,
                                      const std::string& bosses) {
    RW_PATCH_STATIC(TowerDefenseManager, OnWaveStart, time, monsters, level, interval, bossId, bossLevel,
                    bosses);
    (void)level;
    // An empty monster text is the signal that no wave is left: the battle is won at once and no
    // task is added.
    if (monsters.empty()) {
        is_last_wave = true;
        PlayGameVictory();
        return;
    }
    next_wave_interval = interval;
    WaveText wave;
    try {
        // A bad number drops the whole wave before any counter is touched, so no half-read wave
        // reaches the spawner. The new interval set above stays.
        wave = ParseWave(monsters);
    } catch (const std::exception& e) {
        P::LogError("TowerDefenseManager.OnWaveStart: " + std::string(e.what()));
        return;
    }
    // Waves go to the first spawner alone, though progress adds up the totals of all of them. The
    // lists are moved out, so wave must not be read after this.
    if (!spawners.empty() && spawners[0])
        spawners[0]->AddTask(
            std::make_shared<TowerSpawner::Task>(curr_seq, std::move(wave.ids), std::move(wave.intervals),
                                                 std::move(wave.levels), bossId, bossLevel, bosses));
    engine::Debug::Log(fmt::format("EMSAA OnWaveStart={},time={},{}", curr_seq, time, monsters));
    // The previous wave's counts have to be gone before UpdateWaveProgress runs; otherwise they
    // would be held against the new total and could end the wave right after its start.
    curr_seq_kill.clear();
    curr_seq_escape.clear();
    curr_spawn.clear();
    curr_spawn_fail = 0;
    UpdateWaveProgress();
}

void TowerDefenseManager::SpawnBoss() {
    RW_PATCH_STATIC(TowerDefenseManager, SpawnBoss);
    if (!spawners.empty() && spawners[0]) spawners[0]->SpawnBoss();
}

void TowerDefenseManager::UpdateSpawn() {
    RW_PATCH_STATIC(TowerDefenseManager, UpdateSpawn);
    // The battle time grows here frame by frame and is reported in milliseconds by RequestWaveEnd.
    time_total += engine::Time::DeltaTime();
    for (const auto& spawner : spawners)
        if (spawner) spawner->Update();
    // The merge icons of the standing heroes pulse with the scale of "tween_merge".
    if (engine::Transform* pulse = trans_merge.Get())
        for (const auto& point : towers)
            if (point && point->HasHero()) point->Hero()->UpdateMergeable(pulse->LocalScale());
}

// Pushing the same enemy twice is harmless to the counts: its index enters curr_spawn once and the
// enemy enters the list once.
void TowerDefenseManager::PushEnemy(TowerEnemy* towerEnemy) {
    RW_PATCH_STATIC(TowerDefenseManager, PushEnemy, towerEnemy);
    if (!towerEnemy) return;
    const std::int32_t position = towerEnemy->tower_index();
    if (!Contains(curr_spawn, position)) curr_spawn.push_back(position);
    const bool listed = std::any_of(enemys.begin(), enemys.end(),
                                    [towerEnemy](const auto& e) { return e.get() == towerEnemy; });
    // The list shares ownership of the enemy, so it must already be held by a shared_ptr when it
    // is pushed; shared_from_this throws otherwise.
    if (!listed) enemys.push_back(std::static_pointer_cast<TowerEnemy>(towerEnemy->shared_from_this()));
    engine::Debug::Log(fmt::format("EMSAA PushEnemy={},Index={},Spawn={},Kill={},Enemys={},Escape={}",
                                   curr_seq, position, curr_spawn.size(), curr_seq_kill.size(), enemys.size(),
                                   curr_seq_escape.size()));
}

// A monster that couldn't be spawned can be neither killed nor let through, so it is counted
// separately; without it the sum in UpdateWaveProgress would stay below the total.
void TowerDefenseManager::PushEnemyFail() {
    RW_PATCH_STATIC(TowerDefenseManager, PushEnemyFail);
    ++curr_spawn_fail;
}

// Takes an enemy off the board and counts its index once, as killed or as having reached the home.
// Calls outside the Fighting status are ignored, so enemies removed after victory or failure
// change nothing.
void TowerDefenseManager::PopEnemy(TowerEnemy* towerEnemy, bool dead) {
    RW_PATCH_STATIC(TowerDefenseManager, PopEnemy, towerEnemy, dead);
    if (!towerEnemy || Status() != GameCtrl::GameStatus::Fighting) return;
    const std::int32_t position = towerEnemy->tower_index();
    // The index is set to -1 at the end of the first count, which makes a second call for the same
    // enemy stop here.
    if (position < 0) return;
    // Held while it is counted: leaving the list may be its last reference.
    std::shared_ptr<TowerEnemy> keep;
    const auto it = std::find_if(enemys.begin(), enemys.end(),
                                 [towerEnemy](const auto& e) { return e.get() == towerEnemy; });
    if (it != enemys.end()) {
        keep = *it;
        enemys.erase(it);
    } else {
        // An enemy missing from the list is reported but still counted, so the wave can reach its
        // total.
        engine::Debug::LogError(fmt::format("EMSAA PopEnemy Error={},{},{}", position, dead, enemys.size()));
    }
    bool broken = false;
    if (dead) {
        if (Contains(curr_seq_kill, position))
            engine::Debug::Log(fmt::format("EMSAA PopEnemy Contain={},{},{},{},{},{}", position, dead,
                                           enemys.size(), curr_seq_kill.size(), curr_seq_escape.size(),
                                           curr_spawn.size()));
        else
            curr_seq_kill.push_back(position);
    } else if (!Contains(curr_seq_escape, position)) {
        // The home's HP is lowered here at once, next to the request to the scripts; OnHomeHp
        // later overwrites it with the value it is given.
        curr_seq_escape.push_back(position);
        ScriptCall::CallLogged(kService, "RequestHomeHp", towerEnemy->ModelId());
        --home_hp;
        // The home breaks below zero, not at zero: going from 1 to 0 continues the wave, going
        // from 0 to -1 doesn't.
        broken = home_hp < 0;
    }
    engine::Debug::Log(fmt::format("EMSAA PopEnemy={},index={},{},{},{},{},{}", curr_seq, position, dead,
                                   enemys.size(), curr_seq_kill.size(), curr_seq_escape.size(),
                                   curr_spawn.size()));
    towerEnemy->SetTowerIndex(-1);
    // After a broken home or an escaped boss the progress isn't updated, so this call can't
    // request the end of the wave.
    if (broken || (!dead && towerEnemy->BBoss())) return;
    UpdateWaveProgress();
}

// Collects the damage of the current wave; RequestWaveEnd reports it, adds it to damage_total and
// starts again from zero.
void TowerDefenseManager::AnylaticDamage(float realDamage) {
    RW_PATCH_STATIC(TowerDefenseManager, AnylaticDamage, realDamage);
    damage_wave += realDamage;
}

std::int32_t TowerDefenseManager::KillCounter() {
    // Unsigned sums wrap as the 32-bit integers of the window's counter do.
    const auto u = [](auto v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); };
    // Each earlier wave counts 60, plus one for every five of them. In wave 7 with 10 kills, 2
    // escapes and a home at 18 of 20 HP: 6 * 60 + 6 / 5 + 2 + 10 + 18 - 20 = 371. An escape adds
    // one and its lost HP takes one away.
    const std::int32_t before = curr_seq - 1;
    const std::uint32_t k = u(before) * 60u + u(before / 5) + u(curr_seq_escape.size()) +
                            u(curr_seq_kill.size()) + u(home_hp) - u(HP_Max);
    return static_cast<std::int32_t>(k);
}

// Sends the progress to the window and then decides whether the wave is over, so it has to run
// after each change of the counts.
void TowerDefenseManager::UpdateWaveProgress() {
    RW_PATCH_STATIC(TowerDefenseManager, UpdateWaveProgress);
    std::int32_t total = 0;
    for (const auto& spawner : spawners)
        if (spawner) total += spawner->GetTotal();
    ScriptCall::CallLogged(kWindow, "UpdateWaveProgress", curr_seq, Size(curr_seq_kill), total);
    ScriptCall::CallLogged(kWindow, "UpdateKillMonster", KillCounter());
    // No wave is over while there is nothing to spawn or an enemy still stands, whatever the
    // counts say.
    if (total < 1 || !enemys.empty()) return;
    // Killed, escaped and failed monsters together must reach the total: of 10 monsters, 7 killed,
    // 2 escaped and 1 failed end the wave.
    if (Size(curr_seq_kill) + Size(curr_seq_escape) + curr_spawn_fail < total) return;
    engine::Debug::Log(
        fmt::format("EMSAA RequestWaveEnd={},Enemys={},Kill={},Escape={},Spawn={},Spawn_Fail={},Total={}",
                    curr_seq, enemys.size(), curr_seq_kill.size(), curr_seq_escape.size(), curr_spawn.size(),
                    curr_spawn_fail, total));
    // A boss id below 1, or no first spawner, means a wave without a boss, which ends at once.
    // With a boss the window is asked to play its animation instead, and the end isn't requested
    // here.
    const std::int32_t boss = spawners.empty() || !spawners[0] ? -1 : spawners[0]->GetBoss();
    if (boss < 1)
        RequestWaveEnd();
    else
        ScriptCall::CallLogged(kWindow, "PlayBossAnim", boss);
}

void TowerDefenseManager::RequestWaveEnd() {
    RW_PATCH_STATIC(TowerDefenseManager, RequestWaveEnd);
    // The report goes out before the wave's damage is reset below. Both values are cut to whole
    // numbers, 12.5 seconds being sent as 12500; the time is that of the whole battle, not of the
    // wave.
    ScriptCall::CallLogged(kService, "RequestWaveMonsterEnd", curr_seq, std::int32_t{1},
                           static_cast<std::int64_t>(time_total * 1000.0f),
                           static_cast<std::int64_t>(damage_wave));
    damage_total += damage_wave;
    damage_wave = 0.0f;
    // With the counts back at zero, another UpdateWaveProgress before the next wave finds them
    // below the total and doesn't request the end twice.
    curr_seq_kill.clear();
    curr_seq_escape.clear();
    curr_spawn_fail = 0;
    for (const auto& point : towers)
        if (TowerHero* hero = point ? point->Hero() : nullptr) hero->ChangeStateIdle();
    // DoGC is started after waves 5, 10, 15 and so on, between waves rather than during the fight,
    // and is skipped when there is no coroutine host.
    if (curr_seq % 5 == 0)
        if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance()) host->StartCoroutine(DoGC());
}

bool TowerDefenseManager::AllSpawnOver() {
    RW_PATCH_STATIC(TowerDefenseManager, AllSpawnOver);
    // Empty slots count as finished, and so does a board without spawners.
    return std::all_of(spawners.begin(), spawners.end(), [](const auto& s) { return !s || s->IsEnd(); });
}

void TowerDefenseManager::OnHomeHp(std::int32_t hp) {
    RW_PATCH_STATIC(TowerDefenseManager, OnHomeHp, hp);
    // The value is kept even when the endpoints don't exist yet; KillCounter and PopEnemy work
    // from it.
    home_hp = hp;
    if (!hasEndpoints) return;
    for (const auto& home : endpoints)
        if (home) home->SetHp(hp);
}

void TowerDefenseManager::PlayGameVictory() {
    RW_PATCH_STATIC(TowerDefenseManager, PlayGameVictory);
    // The status changes before the heroes do, so PopEnemy already ignores any enemy removed by
    // what follows.
    SetStatus(GameCtrl::GameStatus::EndWin);
    DisableInput();
    try {
        for (const auto& point : towers)
            if (TowerHero* hero = point ? point->Hero() : nullptr) hero->ChangeStateVictory();
    } catch (const std::exception& e) {
        P::LogError("TowerDefenseManager.PlayGameVictory: " + std::string(e.what()));
    }
}

void TowerDefenseManager::PlayGameFail() {
    RW_PATCH_STATIC(TowerDefenseManager, PlayGameFail);
    // As with victory, the status and the input come first, so they hold even if a state change
    // throws.
    SetStatus(GameCtrl::GameStatus::EndFail);
    DisableInput();
    try {
        // A copy: a state change may take an enemy out of the list.
        const std::vector<std::shared_ptr<TowerEnemy>> list = enemys;
        for (const auto& enemy : list)
            if (enemy) enemy->ChangeStateVictory();
        for (const auto& point : towers)
            if (TowerHero* hero = point ? point->Hero() : nullptr) hero->ChangeStateFail();
    } catch (const std::exception& e) {
        P::LogError("TowerDefenseManager.PlayGameFail: " + std::string(e.what()));
    }
}

void TowerDefenseManager::PlayBossWarning(const lua::LuaRef& luaTable) {
    RW_PATCH_STATIC(TowerDefenseManager, PlayBossWarning, luaTable);
    if (!luaTable.IsTable()) return;
    const lua::LuaRef indexes = luaTable.Get("indexes");
    for (const lua::LuaRef& value : indexes.Values()) {
        std::int64_t at = -1;
        try {
            // A value that can't be read as an integer is passed over, and the other indexes still
            // get their warning.
            at = value.As<std::int64_t>();
        } catch (const std::exception&) {
            continue;
        }
        // The indexes count from 0, as towers does. Negative ones are refused before the cast,
        // which would turn them into huge positions.
        if (at >= 0 && static_cast<std::size_t>(at) < towers.size() && towers[static_cast<std::size_t>(at)])
            towers[static_cast<std::size_t>(at)]->PlayWarning(true);
    }
}

// Finds the target for an enemy at the given position. The first point in board order with a
// nonzero CheckTarget answer wins; distances aren't compared here. The answer itself is returned
// in type, and without a match th is null and type 0.
void TowerDefenseManager::GetNearestTowner(engine::Vector3 position, const ::monster_tower* mt,
                                           float range_normal, float range_skill, TowerHero*& th,
                                           std::int32_t& type) {
    RW_PATCH_STATIC(TowerDefenseManager, GetNearestTowner, position, mt, range_normal, range_skill, th, type);
    th = nullptr;
    type = 0;
    if (!mt) return;
    for (const auto& point : towers) {
        if (!point) continue;
        const std::int32_t answer =
            point->CheckTarget(static_cast<std::int32_t>(mt->target), range_normal, range_skill, position);
        if (answer != 0) {
            type = answer;
            th = point->Hero();
            return;
        }
    }
}

void TowerDefenseManager::RequestWaveMonsterKilled(std::int32_t seq, std::int32_t id, std::int32_t heroId,
                                                   std::int64_t damage) {
    RW_PATCH_STATIC(TowerDefenseManager, RequestWaveMonsterKilled, seq, id, heroId, damage);
    ScriptCall::CallLogged(kService, "RequestWaveMonsterKilled", seq, id, heroId, damage);
}

void TowerDefenseManager::RequestBossSkill(TowerEnemy* towerEnemy, std::int32_t bossId) {
    RW_PATCH_STATIC(TowerDefenseManager, RequestBossSkill, towerEnemy, bossId);
    ScriptCall::CallLogged(kService, "RequestBossSkill", towerEnemy, bossId);
}

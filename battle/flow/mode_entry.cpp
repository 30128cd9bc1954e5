// The mode entries' shared steps: the set-up, the scene load and its failure, the placement of
// the two sides' anchors, a script team into the slot templates, the delayed callback, the town
// road and the battle logs.
#include "battle/flow/mode_entry.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/mode_scripts.h"
#include "battle/flow/slot_model.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/global_data.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

using flow_detail::kRoadSectionGap;
constexpr std::int32_t kBattleMusic = 100002;
constexpr float kBattleMusicVolume = 0.65f;

using flow_detail::FindTransform;

}  // namespace

// Runs the callback at most once. The flag is set before anything else, so a second call, or one
// made from inside the callback, returns at the top.
void ModeEntry::Finish() {
    if (finished) return;
    finished = true;
    std::function<void()> cb = std::move(callback);
    if (GameCtrl* ctrl = GameCtrl::Instance()) {
        auto& list = ctrl->m_modeEntries;
        // Keep this context alive until the callback returned.
        std::shared_ptr<ModeEntry> self;
        // The context leaves the list before its callback runs: a callback that begins another
        // entry changes m_modeEntries itself, and by then this loop is over. The break is needed
        // because erase has invalidated the iterator.
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                self = *it;
                list.erase(it);
                break;
            }
        if (cb) cb();
        return;
    }
    if (cb) cb();
}

std::shared_ptr<ModeEntry> GameCtrl::BeginModeEntry(const ModeEntryRow& row, GameType type, std::int32_t page,
                                                    std::function<void()> callback) {
    RW_PATCH(GameCtrl, BeginModeEntry, row, type, page, callback);
    auto entry = std::make_shared<ModeEntry>();
    // Only the address is kept, so the row has to outlive the context; later steps such as
    // PlaceModeSides read it again.
    entry->row = &row;
    entry->callback = std::move(callback);
    entry->page = page;
    // Has to come before SetGameType below, or the type being left would already be replaced.
    if (row.setLastGameType) lastGameType = mGameType;
    if (row.stopHangUp && BattleLinks::TroopFlow().HasHangUpManager()) BattleLinks::TroopFlow().StopHangUp();
    if (row.showSoldier) ShowOrHideSoldier(*row.showSoldier);
    SetGameType(row.type == GameType::None ? type : row.type, page);
    if (row.resetSpeed) SetGameSpeed(1.0f, false);
    if (row.clearWall) SetisHavWall(false);
    // Contexts of calls that finished without their callback (a failed load) are dropped here.
    std::erase_if(m_modeEntries, [](const std::shared_ptr<ModeEntry>& e) { return e->finished; });
    // This list is what keeps the context alive between steps, since the load and timer callbacks
    // hold it weakly.
    m_modeEntries.push_back(entry);
    return entry;
}

void GameCtrl::LoadModeScene(const std::shared_ptr<ModeEntry>& entry, const std::string& sceneName,
                             std::function<void(ModeEntry&)> loadStep) {
    RW_PATCH(GameCtrl, LoadModeScene, entry, sceneName, loadStep);
    entry->sceneName = sceneName;
    // Neither load callback owns the context. If it has been dropped by the time the load ends,
    // lock fails and both the load step and the failure report are skipped.
    std::weak_ptr<ModeEntry> weak = entry;
    LoadingScene(
        sceneName,
        [weak, loadStep = std::move(loadStep)] {
            if (auto e = weak.lock(); e && loadStep) loadStep(*e);
        },
        entry->row->reloadSameScene,
        [this, weak] {
            if (auto e = weak.lock()) ModeEntryFailed(*e, "the scene did not load");
        });
}

// Puts the loaded scene's anchors in place for one entry. Both conditions that can refuse are
// tested before the anchors or the environment are touched, and a false result means
// ModeEntryFailed has already run, so the caller has only to stop.
bool GameCtrl::PlaceModeSides(ModeEntry& entry) {
    RW_PATCH(GameCtrl, PlaceModeSides, entry);
    const ModeEntryRow& row = *entry.row;
    engine::Transform* spawn = FindTransform("EnemySpawn");
    if (!spawn) {
        ModeEntryFailed(entry, "the scene has no \"EnemySpawn\"");
        return false;
    }
    if (row.scriptTable && !ModeScripts::Table(row.scriptTable).IsTable()) {
        ModeEntryFailed(entry, std::string("the script table \"") + row.scriptTable + "\" is missing");
        return false;
    }
    enemySpawn = spawn;
    if (row.findBarrier)
        if (engine::Transform* barrier = FindTransform("BarrierSpawn")) barrierSpawn = barrier;
    if (const auto at = entry.spawnAt ? entry.spawnAt : row.spawnAt) spawn->SetPosition(*at);
    if (const auto distance = entry.teamDistance ? entry.teamDistance : row.teamDistance) {
        // Reads the spawn position after the move above, so the distance counts from the final
        // place. With the spawn at z 30 and a distance of 12, the team starts at z 18.
        teamInitPos = spawn->Position() - engine::Vector3{0.0f, 0.0f, *distance};
        GetTransform()->SetPosition(teamInitPos);
    }
    InitEnvironment();
    if (row.playMusic) BattleLinks::Audio().Play(kBattleMusic, kBattleMusicVolume, nullptr);
    if (row.closeLoading) BattleLinks::Boot().Close();
    if (row.initCamera) BattleLinks::Presentation().InitCameraPos();
    return true;
}

// Fills slot templates by list position, not by the hero's seat: entry 0 goes to slotTemplate[0]
// and so on. It works in two passes, first gathering the usable pairs, then initialising them, and
// runs done after the last report. With 5 entries and 3 usable templates, two entries are logged
// and skipped, and done runs on the third report.
void GameCtrl::PlaceModeHeroes(const std::shared_ptr<ModeEntry>& entry, const lua::LuaRef& heroes,
                               const ModeHeroOptions& options, std::function<void()> done) {
    RW_PATCH(GameCtrl, PlaceModeHeroes, entry, heroes, options, done);
    FightTeam* team = FightTeam::Instance();
    const std::vector<ModeScripts::HeroEntry> list = ModeScripts::HeroEntries(heroes);
    // Reports come from the units placed: an entry beyond the templates places nothing.
    struct Count {
        std::int32_t expected = 0;
        std::int32_t reported = 0;
        std::function<void()> done;
    };
    // Shared because the report callbacks below may still be called after this method has
    // returned.
    auto count = std::make_shared<Count>();
    count->done = std::move(done);
    // The hero pointers refer into list, which must not grow or shrink until the second pass is
    // finished.
    std::vector<std::pair<SlotModel*, const ModeScripts::HeroEntry*>> placed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        GridTemplate* grid = team && i < team->slotTemplate.size() ? team->slotTemplate[i].get() : nullptr;
        SlotModel* model = grid ? grid->slotModel.Get() : nullptr;
        if (!model) {
            P::LogError(std::string(entry->row->name) + ": hero entry " + std::to_string(i + 1) +
                        " has no slot template; it is not placed");
            continue;
        }
        placed.emplace_back(model, &list[i]);
    }
    // Fixed before the first Init. If it grew along with the calls, a model reporting from inside
    // Init could reach the count early and run done too soon.
    count->expected = static_cast<std::int32_t>(placed.size());
    if (options.expected && *options.expected != count->expected)
        P::LogError(std::string(entry->row->name) + ": the scripts count " +
                    std::to_string(*options.expected) + " heroes, " + std::to_string(count->expected) +
                    " are placed; the enemies follow those");
    // No unit means no report, so done has to run here or it would not run at all.
    if (placed.empty()) {
        if (count->done) std::exchange(count->done, nullptr)();
        return;
    }
    for (const auto& [model, hero] : placed) {
        std::shared_ptr<GlobalData::AttrTable> attrs;
        std::shared_ptr<std::vector<SkillLevel>> skills;
        if (options.withExtras) {
            attrs = std::make_shared<GlobalData::AttrTable>(hero->attrs);
            skills = std::make_shared<std::vector<SkillLevel>>(hero->strAddSkill);
        }
        model->Init(
            hero->id, 0, false, hero->lv, hero->degree, hero->qualityLv, hero->starLv, hero->seat,
            hero->breachLev, false, attrs, skills,
            [count](std::int32_t, Hero*, SlotModel*) {
                // The function is emptied before it is run, so a further report finds nothing to
                // call.
                if (++count->reported >= count->expected && count->done)
                    std::exchange(count->done, nullptr)();
            },
            1.0f);
    }
}

void GameCtrl::ModeEntryFailed(ModeEntry& entry, const std::string& what) {
    RW_PATCH(GameCtrl, ModeEntryFailed, entry, what);
    P::LogError(std::string(entry.row ? entry.row->name : "mode entry") + " on scene '" + entry.sceneName +
                "': " + what + "; the battle is not entered");
    // Marking it finished makes a later Finish return at once, so the caller's callback does not
    // run for a battle that was not entered.
    entry.finished = true;
    entry.callback = nullptr;
    BattleLinks::Boot().Close();
    BattleLinks::UIControls().SceneLoadWindowCloseView(nullptr);
}

void GameCtrl::FinishModeEntry(const std::shared_ptr<ModeEntry>& entry, float delay) {
    RW_PATCH(GameCtrl, FinishModeEntry, entry, delay);
    if (delay <= 0.0f) {
        entry->Finish();
        return;
    }
    TimerManager::GetInstance();
    // The timer holds the context weakly: a controller gone before the delay ran out took its
    // pending contexts with it, and their callbacks are dropped.
    TimerManager::StartTimer(TimerCallBack::FromCallable([weak = std::weak_ptr<ModeEntry>(entry)] {
                                 if (const std::shared_ptr<ModeEntry> pending = weak.lock())
                                     pending->Finish();
                             }),
                             delay);
}

// Lines up as many as five sections along z and collects them in mapPeriods. A missing section is
// skipped and the rest are still laid; requireAll only decides whether the gap is logged and turns
// the result false.
bool GameCtrl::LayRoad(bool requireAll) {
    RW_PATCH(GameCtrl, LayRoad, requireAll);
    engine::Transform* map = FindTransform("Map");
    if (!map) {
        P::LogError("the town scene '" + m_sceneName + "' has no \"Map\"; its road is not laid");
        return false;
    }
    bool whole = true;
    for (std::int32_t k = 1; k <= 5; ++k) {
        engine::Transform* section = map->Find("Map" + std::to_string(k));
        if (!section) {
            if (requireAll)
                P::LogError("the town scene '" + m_sceneName + "' has no road section \"Map" +
                            std::to_string(k) + "\"");
            whole = false;
            continue;
        }
        // The offset follows the section's number, so a missing one leaves its gap open: section 1
        // sits at 0 and section 3 at twice kRoadSectionGap even when section 2 is absent.
        section->SetLocalPosition({0.0f, 0.0f, static_cast<float>(k - 1) * kRoadSectionGap});
        if (engine::Transform* wall = section->Find("chengqiang01")) wall->GetGameObject()->SetActive(false);
        mapPeriods->emplace_back(section);
    }
    return whole || !requireAll;
}

std::string GameCtrl::OpponentIdText() const {
    RW_PATCH(GameCtrl, OpponentIdText);
    return std::to_string(BattleLinks::Flow().m_opponentUserId());
}

void GameCtrl::StartModeLogs(std::int32_t guanId, bool taskLog, std::int32_t gameRound, std::int32_t maxRound,
                             const std::string& mapId, const std::string& opponent, std::int32_t round,
                             bool keepId) {
    RW_PATCH(GameCtrl, StartModeLogs, guanId, taskLog, gameRound, maxRound, mapId, opponent, round, keepId);
    reportGuanId = guanId;
    FightStatistics::Instance().RestFightCollection();
    // Taken from mGameType, so the entry's type must have been set before the logs start; both
    // logs get the same number.
    const auto type = static_cast<std::int32_t>(mGameType);
    if (taskLog) FightTaskLog::Instance().StartBattle(type);
    BattleLinks::Targeting().FightLogInit(type, gameRound, maxRound, mapId, opponent, 0, round, keepId);
}

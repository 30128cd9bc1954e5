/*
 * Drives the automatic repeat loop of test fights through its real button and reports each fight
 * with a digest of its course. The work is handed to the battle runner as a replacement routine,
 * which prepares the scene, builds the button, waits for the stage, clicks and then steps frame by
 * frame. A fight is recognised by the change of game status; while it lasts, status, random state
 * and both sides' units feed the digest. The loop's own callback supplies session and team
 * numbers, and the caller's callback receives the finished record.
 */
#include "app/gameclient/test_run_demo.h"

#include <fmt/format.h>

#include "app/gameclient/battle_run.h"
#include "app/gameclient/stage_demo.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_digest.h"
#include "battle/units/fake_character.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "boot/procedures/test_run_links.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "simulation/game_autu_run.h"

namespace gameclient {

namespace {

// Measured in engine time from the frame in which the fight was first seen.
constexpr double kTestRunFightSeconds = 600.0;

// Adds life, HP and ground position of each child that has a unit, in child order. A missing
// parent or a child without a unit adds nothing.
void DigestTestRunSide(engine::Transform* parent, std::string_view tag, BattleDigest& digest) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->GetGameObject();
        FakeCharacter* unit = FastCasterCacheExtend::FastGetCache<FakeCharacter>(child);
        if (!unit) continue;
        const engine::Vector3 pos = child->GetTransform()->Position();
        digest.Add(tag, unit->BDead());
        digest.Add(tag, unit->Hp());
        digest.Add(tag, pos.x);
        digest.Add(tag, pos.z);
    }
}

bool TestRunEnded(const GameCtrl* ctrl) {
    return ctrl && (ctrl->curGameStatus == GameCtrl::GameStatus::EndWin ||
                    ctrl->curGameStatus == GameCtrl::GameStatus::EndFail);
}

}  // namespace

std::string TestRunLine(const TestRunFight& f) {
    return fmt::format("testrun: session {} team {} fight {} result={} digest={:016x}", f.session, f.team,
                       f.fight, f.result, f.digest);
}

std::int32_t RunTestRun(const std::string& content, std::int32_t seed,
                        const std::function<void(const TestRunFight&)>& fight,
                        const std::function<void()>& setUp) {
    std::int32_t fights = 0;
    BattleRunOptions options;
    options.seed = seed;
    // Captures this function's locals by reference, among them the fight count returned at the
    // end, so it must not be kept and run after this function returns.
    options.instead = [&](engine::Player& player) {
        SeedBattle(seed);
        MarkStartScene();
        // The demo scripts start a stage fight on "GameOver"; here the repeat loop does.
        if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv())
            env->DoString("if StageBattle then StageBattle.manualStart = true end", "test run");
        GameCtrl* ctrl = GameCtrl::Instance();
        if (!ctrl) return;
        const auto& stages = DataManager::Instance().fbData;
        // With no stage rows the scene name stays as it was.
        if (stages && !stages->empty() && stages->front()) ctrl->SetsceneName(stages->front()->scenename);
        TestRunLinks::Get().GameInit();

        // The loop's button on a screen canvas, pressed by a click at its centre (the UI's hit test).
        engine::GameObject* canvasGo = engine::GameObject::Create("TestRunCanvas");
        engine::RectTransform::GetOrAdd(canvasGo);
        const engine::Canvas* canvas = canvasGo->AddComponent<engine::Canvas>();
        engine::GameObject* host = engine::GameObject::Create("GameAutuRun");
        host->GetTransform()->SetParent(canvasGo->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(host);
        rect->SetSizeDelta({200.0f, 80.0f});
        host->AddComponent<engine::Image>();
        engine::Button* button = host->AddComponent<engine::Button>();
        GameAutuRun* run = host->AddComponent<GameAutuRun>();
        run->button = button;
        TestRunFight current{1, 1, 0, "", 0};
        std::int32_t nextSession = 1, nextTeam = 1;
        // The numbers are only noted here and copied into the record when the next fight is seen
        // to start, so a call made in between does not alter the record of the current fight.
        run->onFight = [&](std::int32_t counted, std::int32_t team) {
            nextSession = counted;
            nextTeam = team;
        };
        const auto frame = [&player] { player.RunFrames(1); };
        // The frame limit turns a stage that never gets ready into an exception instead of an
        // endless loop.
        for (int i = 0; i < 100000 && !ctrl->isStartAutoGame; ++i)
            frame();
        if (!ctrl->isStartAutoGame) throw std::runtime_error("the test stage did not stand");
        frame();  // the button's listener is added on its first frame
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the button.
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(
            canvas->EventCamera(), (corners[0] + corners[2]) * 0.5f);
        // Press and release each get a frame of their own, since the UI has to see the button go
        // down and then up at the same place to count a click.
        engine::Input::QueueMouse(1, {at.x, at.y, 0.0f});
        frame();
        engine::Input::QueueMouse(0, {at.x, at.y, 0.0f});
        frame();
        if (!run->Running()) throw std::runtime_error("the test run's button did not take the click");
        // Runs once the loop has accepted the click and before the frames in which fights are
        // watched.
        if (setUp) setUp();

        bool inFight = false;
        BattleDigest digest;
        double fightStart = 0.0;
        for (int frames = 0; frames < 2000000; ++frames) {
            frame();
            const bool fighting = ctrl->curGameStatus == GameCtrl::GameStatus::Fighting;
            // Only the change into fighting opens a record, with a fresh digest. The count holds
            // finished fights, so the first record gets number 1.
            if (!inFight && fighting) {
                inFight = true;
                digest = BattleDigest{};
                fightStart = engine::Time::TimeAsDouble();
                current = TestRunFight{nextSession, nextTeam, fights + 1, "", 0};
            }
            if (inFight) {
                digest.Add("status", static_cast<std::int32_t>(ctrl->curGameStatus));
                const engine::RandomState random = engine::Random::State();
                // The shift binds tighter than the bitwise or, so s0 fills the upper 32 bits
                // before s1 is merged in; the next line packs s2 and s3 the same way.
                digest.Add("random", static_cast<std::int64_t>(random.s0) << 32 | random.s1);
                digest.Add("random", static_cast<std::int64_t>(random.s2) << 32 | random.s3);
                const FightTeam* team = FightTeam::Instance();
                DigestTestRunSide(team ? team->playerSpawn.Get() : nullptr, "own", digest);
                DigestTestRunSide(ctrl->enemySpawn.Get(), "enemy", digest);
                const bool over = engine::Time::TimeAsDouble() - fightStart >= kTestRunFightSeconds;
                // Tested after the digest was fed, so the frame that ends a fight is part of its
                // value.
                if (TestRunEnded(ctrl) || over) {
                    inFight = false;
                    ++fights;
                    // The time limit wins over the status: a fight that is decided in the very
                    // frame the limit is reached is still reported as "Unfinished".
                    current.result = over ? "Unfinished" : StatusName(ctrl->curGameStatus);
                    current.digest = digest.Value();
                    if (fight) fight(current);
                    // A fight out of time ends the whole run, not just itself, but it has already
                    // been counted and reported.
                    if (over) return;
                }
            }
            // Checked only between fights, so a loop that stops during a fight still lets that
            // fight finish and be reported.
            if (!inFight && !run->Running()) return;
        }
    };
    RunFreshStageBattle(content, options);
    return fights;
}

}  // namespace gameclient

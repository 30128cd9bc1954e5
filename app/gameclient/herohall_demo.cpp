#include "app/gameclient/herohall_demo.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "assets/pool_manager.h"
#include "assets/prefab_res_cache.h"
#include "assets/res_cache_manager.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/widgets/widget_template_fields.h"
#include "util/ui_widget.h"

namespace gameclient {

namespace {

// The hall (camera, turntable, four tables with their heroes and displays) and its script table,
// both demo content.
constexpr const char* kHallTemplate = "Assets/Art/Prefab/QunyingHall/QunyingHall.prefab";
constexpr const char* kHallScript = "Hall/QunyingHallMgr";
// Far beyond the frames a template read takes.
constexpr int kHallLoadFrames = 100;

constexpr float kHallFrame = 0.02f;

struct HallScene {
    engine::Camera* camera = nullptr;
    QunyingHallCtrl* ctrl = nullptr;
    QunyingRotate* rotate = nullptr;
    std::vector<QunyingTable*> tables;
    std::vector<QunyingHero*> heroes;
};

// A copy of the hall template, its parts found through the controller's slots. A hero's reference
// to its table points upwards, which a template cannot say: it is set here, before the first frame.
std::optional<HallScene> LoadHall(engine::Player& player) {
    // The displays are widgets of the template: their slots read by the widget's template field, and
    // moved to the copy's own parts. The battle session starts no UI library, so the hall asks for
    // them itself.
    static const bool widgets = (engine::ComponentTypes::Register<UIWidget>("UIWidget"),
                                 RegisterWidgetTemplateFields(), UIWidget::RegisterCopyRedirect(), true);
    (void)widgets;
    PrefabResCache* handle = ResCacheManager::LoadPrefab(
        kHallTemplate, [](IResCache*) {}, nullptr, eResCachePolicy::SceneCache, 0.0f);
    for (int i = 0; i < kHallLoadFrames && handle && !handle->IsUsable(); ++i)
        player.RunFrame();
    engine::GameObject* hall = handle && handle->IsUsable() ? handle->Instanc() : nullptr;
    HallScene s;
    s.ctrl = hall ? hall->GetComponent<QunyingHallCtrl>() : nullptr;
    s.rotate = QunyingRotate::instance.Get();
    s.camera = s.ctrl ? s.ctrl->camera.Get() : nullptr;
    if (!s.ctrl || !s.rotate || !s.camera) {
        engine::Debug::LogError(std::string("herohall: ") + kHallTemplate + " made no hall");
        return std::nullopt;
    }
    for (const engine::Ref<QunyingTable>& ref : s.ctrl->tableList) {
        QunyingTable* table = ref.Get();
        QunyingHero* hero = table ? table->m_oCurHero.Get() : nullptr;
        if (!hero) {
            engine::Debug::LogError(std::string("herohall: a table of ") + kHallTemplate + " has no hero");
            return std::nullopt;
        }
        hero->oQunyingTable = engine::Ref<QunyingTable>(table);
        s.tables.push_back(table);
        s.heroes.push_back(hero);
    }
    if (s.tables.size() < 2) {  // the demo taps the second table
        engine::Debug::LogError(std::string("herohall: ") + kHallTemplate + " holds fewer than two tables");
        return std::nullopt;
    }
    return s;
}

engine::Vector2 HallScreenOf(const HallScene& s, engine::Vector3 world) {
    const engine::Vector3 p = s.camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace

std::string RunHeroHall(const std::string& content, const std::function<bool()>& setUp) {
    std::string line;
    BattleRunOptions options;
    options.instead = [&line, &setUp](engine::Player& player) {
        lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        if (!env) return;
        env->DoString(fmt::format("require '{}'", kHallScript), "QunyingHallMgr");
        if (!env->Global("QunyingHallMgr").IsTable()) {
            engine::Debug::LogError(
                fmt::format("herohall: the script {} made no QunyingHallMgr", kHallScript));
            return;
        }
        TimerManager::GetInstance();
        std::optional<HallScene> loaded = LoadHall(player);
        if (!loaded || (setUp && !setUp())) return;
        HallScene& s = *loaded;
        const auto frames = [&player](int n) { player.RunFrames(n); };
        const auto seconds = [&frames](float t) { frames(static_cast<int>(t / kHallFrame + 0.5f)); };
        int snaps = 0;
        const auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                s.rotate->isFast = false;
                frames(1);
                if (s.rotate->isFast) ++snaps;
            }
        };
        // The pool's model paths, read before the first model is asked for.
        const auto read = std::make_shared<bool>(false);
        if (PoolManager* pool = PoolManager::Instance.Get())
            pool->PreLoadEntityConfig(engine::Unowned([read] { *read = true; }));
        for (int i = 0; i < 100 && !*read; ++i)
            frames(1);
        TimerService* timer = TimerService::Inst();
        const std::int64_t now = timer ? timer->serverTime() : 0;
        s.ctrl->SetTableDetail(1, 1001, now, 1, 0);
        s.ctrl->SetTableDetail(2, 1005, now, 2, 590);
        s.ctrl->SetTableDetail(3, 0, now, 1, 0);
        s.ctrl->SetTableDetail(4, 0, now, 0, 0);
        s.ctrl->SetHeroSlider(1, 3, 40, 100, false);
        s.ctrl->SetHeroSlider(2, 9, 100, 100, true);
        step(20);
        // A drag to the left, then its release: the turntable turns by 0.21 a pixel and snaps.
        engine::Vector2 at{540, 900};
        engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
        step(1);
        for (int i = 0; i < 10; ++i) {
            at.x -= 30;
            engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Moved}});
            step(1);
        }
        engine::Input::QueueTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
        step(1);
        engine::Input::QueueTouches({});
        step(static_cast<int>(30.0f / kHallFrame));  // the snap at its speed
        // A tap on the second table's body: chosen, snapped to the front, its experience asked for.
        const auto tap = [&](engine::Vector2 p) {
            engine::Input::QueueTouches({engine::Touch{0, p, {}, engine::TouchPhase::Began}});
            step(1);
            engine::Input::QueueTouches({engine::Touch{0, p, {}, engine::TouchPhase::Ended}});
            step(1);
            engine::Input::QueueTouches({});
            step(1);
        };
        s.rotate->GetTransform()->SetLocalEulerAngles({0, 0, 0});
        s.rotate->target = 0;
        tap(HallScreenOf(s, s.tables[1]->GetTransform()->Position() + engine::Vector3{0, -1.5f, 0}));
        const QunyingTable* chosen = s.ctrl->CurTable();
        const std::int32_t selected = chosen ? chosen->Index() : 0;
        step(static_cast<int>(70.0f / kHallFrame));
        seconds(0.0f);
        int complete = 0;
        for (QunyingHero* h : s.heroes)
            if (auto* mark = h->Slot<engine::RectTransform>(QunyingHero::Eff_Qunyingdian_manziyuan_Transform);
                mark && mark->GetGameObject()->ActiveSelf() && h->HeroId() != 0)
                ++complete;
        std::int32_t heard = 0;
        try {
            heard = env->DoString("return QunyingHallMgr.heard", "heard")[0].As<std::int32_t>();
        } catch (const std::exception&) {
        }
        line =
            fmt::format("herohall: tables={} current={} snaps={} selected={} ring={} complete={} messages={}",
                        s.tables.size(), s.rotate->curTableIdx, snaps, selected,
                        s.heroes[0]->Study().curCirExp, complete, heard);
    };
    RunFreshStageBattle(content, options);
    return line;
}

}  // namespace gameclient

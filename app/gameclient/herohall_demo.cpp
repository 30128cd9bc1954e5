#include "app/gameclient/herohall_demo.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "app/gameclient/battle_run.h"
#include "assets/pool_manager.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/ui_widget.h"

namespace gameclient {

namespace {

// The demo's hall script: the material paths by index and a count of the hall's messages.
constexpr const char* kHallScript = R"(
QunyingHallMgr = QunyingHallMgr or {}
QunyingHallMgr.heard = 0
QunyingHallMgr.placed = 0
-- The demo has one material: every table body and gem index shows it.
local hallMaterial = 'Assets/Art/Effect/Materials/wushen_gold.mat'
function QunyingHallMgr:UpdateHero(go, heroId) self.placed = self.placed + 1 end
function QunyingHallMgr:GetTaiziMat(idx) return hallMaterial end
function QunyingHallMgr:GetBaoshiMat(idx) return hallMaterial end
function QunyingHallMgr:SetMat(meshCtrl, idx, type) end
for _, id in ipairs({ 'UpdateQunyingHallCurTable', 'SelectQunyingHallAcqExp', 'UpdateQunyingHallHero' }) do
  MessageManager.AddListener(id, function() QunyingHallMgr.heard = QunyingHallMgr.heard + 1 end)
end
)";

constexpr float kHallFrame = 0.02f;
constexpr int kHallTables = 4;

struct HallScene {
    engine::Camera* camera = nullptr;
    QunyingHallCtrl* ctrl = nullptr;
    QunyingRotate* rotate = nullptr;
    std::vector<QunyingTable*> tables;
    std::vector<QunyingHero*> heroes;
};

engine::GameObject* HallNode(const std::string& name, engine::Transform* parent, bool ui = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent, false);
    if (ui) engine::RectTransform::GetOrAdd(go);
    return go;
}

// The table's floating display: the 13 slots in their order.
UIWidget* HallDisplay(engine::Transform* parent) {
    engine::GameObject* root = HallNode("Display", parent, true);
    engine::Transform* r = root->GetTransform();
    UIWidget* w = root->AddComponent<UIWidget>();
    w->Bind(HallNode("circularSlider", r, true)->AddComponent<engine::Image>());
    w->Bind(HallNode("verticalSlider", r, true)->AddComponent<engine::Image>());
    w->Bind(HallNode("circularCount", r, true)->AddComponent<engine::Text>());
    w->Bind(HallNode("Slider", r, true)->AddComponent<engine::Slider>());
    w->Bind(HallNode("sliderText", r, true)->AddComponent<engine::Text>());
    w->Bind(HallNode("lv", r, true)->AddComponent<engine::Text>());
    for (const char* n : {"Eff_ui_ccgmsb", "Eff_Qunyingdian_manziyuan", "Image"})
        w->Bind(HallNode(n, r, true)->GetComponent<engine::RectTransform>());
    engine::GameObject* fly = HallNode("flyNum", r, true);
    HallNode("flyText", fly->GetTransform(), true)->AddComponent<engine::Text>();
    w->Bind(fly->GetComponent<engine::RectTransform>());
    w->Bind(HallNode("increaseNum", r, true)->AddComponent<engine::Text>());
    w->Bind(HallNode("limitCount", r, true)->AddComponent<engine::Text>());
    w->Bind(HallNode("increaseBg", r, true)->GetComponent<engine::RectTransform>());
    return w;
}

HallScene BuildHall() {
    HallScene s;
    const int layer = engine::LayerMask::NameToLayer("QunyingTable");
    engine::GameObject* camera = HallNode("QunyingHallCamera", nullptr);
    camera->GetTransform()->SetPosition({0, 0, -10});
    s.camera = camera->AddComponent<engine::Camera>();
    engine::GameObject* hall = HallNode("QunyingHall", nullptr);
    hall->SetActive(false);
    s.ctrl = hall->AddComponent<QunyingHallCtrl>();
    s.ctrl->camera = engine::Ref<engine::Camera>(s.camera);
    engine::GameObject* turntable = HallNode("Turntable", hall->GetTransform());
    s.rotate = turntable->AddComponent<QunyingRotate>();
    s.rotate->degrees = {0, 90, 180, 270};
    s.rotate->degreeLimit = {0, 45, 135, 225, 315};
    for (int i = 0; i < kHallTables; ++i) {
        engine::GameObject* t = HallNode(fmt::format("Table{}", i + 1), turntable->GetTransform());
        t->GetTransform()->SetLocalPosition({-6.0f + 4.0f * static_cast<float>(i), 0, 0});
        QunyingTable* table = t->AddComponent<QunyingTable>();
        engine::GameObject* body = HallNode("Taizi", t->GetTransform());
        body->SetLayer(layer);
        body->GetTransform()->SetLocalPosition({0, -1.5f, 0});
        body->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
        table->selfRender = engine::Ref<engine::Renderer>(body->AddComponent<engine::MeshRenderer>());
        for (int g = 0; g < 5; ++g)
            table->baoshiRender.emplace_back(HallNode(fmt::format("Baoshi{}", g), t->GetTransform())
                                                 ->AddComponent<engine::MeshRenderer>());
        table->effYellow = engine::Ref<engine::GameObject>(HallNode("effYellow", t->GetTransform()));
        table->effRed = engine::Ref<engine::GameObject>(HallNode("effRed", t->GetTransform()));
        table->effCollection = engine::Ref<engine::GameObject>(HallNode("effCollection", t->GetTransform()));
        engine::GameObject* heroNode = HallNode("Hero", t->GetTransform());
        heroNode->GetTransform()->SetLocalPosition({0, 1, 0});
        QunyingHero* hero = heroNode->AddComponent<QunyingHero>();
        hero->oQunyingTable = engine::Ref<QunyingTable>(table);
        hero->widget = engine::Ref<UIWidget>(HallDisplay(heroNode->GetTransform()));
        table->m_oCurHero = engine::Ref<QunyingHero>(hero);
        s.ctrl->tableList.emplace_back(table);
        s.tables.push_back(table);
        s.heroes.push_back(hero);
    }
    hall->SetActive(true);
    return s;
}

engine::Vector2 HallScreenOf(const HallScene& s, engine::Vector3 world) {
    const engine::Vector3 p = s.camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace

std::string RunHeroHall(const std::string& content) {
    std::string line;
    BattleRunOptions options;
    options.instead = [&line](engine::Player& player) {
        lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
        if (!env) return;
        env->DoString(kHallScript, "QunyingHallMgr");
        TimerManager::GetInstance();
        HallScene s = BuildHall();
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
        bool read = false;
        if (PoolManager* pool = PoolManager::Instance.Get())
            pool->PreLoadEntityConfig([&read] { read = true; });
        for (int i = 0; i < 100 && !read; ++i)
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

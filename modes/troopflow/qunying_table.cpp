/*
 * Holds what one table was told about its hero and period, and passes it on to the body, the gems,
 * the effects and the QunyingHero above it. Init stores the values first, then InitModel applies
 * them and CheckToCurTable settles whether the table is in front. The turntable singleton decides
 * that last point, and choosing a table goes back to it through OnSelect. The hero reads exp from
 * this table, so the fields here must be current before the hero is called.
 */
#include "modes/troopflow/qunying_table.h"

#include "config/data_manager.h"
#include "config/generated/records/heroTable.h"
#include "foundation/mono/timer_service.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/qunying_carousel.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/views/mesh_renderer_show_control.h"

namespace {

// Reuses the component if the renderer's object already has one, so running InitModel again does
// not add a second.
MeshRendererShowControl* QunyingShowControlOf(engine::Renderer* renderer) {
    if (!renderer) return nullptr;
    engine::GameObject* go = renderer->GetGameObject();
    auto* ctrl = go->GetComponent<MeshRendererShowControl>();
    return ctrl ? ctrl : go->AddComponent<MeshRendererShowControl>();
}

void QunyingShow(MeshRendererShowControl* ctrl, const std::string& path) {
    // An empty path leaves the display as it is.
    if (ctrl && !path.empty()) ctrl->SetResPath(path, nullptr);
}

void QunyingRestart(const engine::Ref<engine::GameObject>& eff) {
    if (engine::GameObject* go = eff.Get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

}  // namespace

void QunyingTable::Init(std::int32_t index, std::int32_t heroId_, std::int64_t startTime_,
                        std::int32_t level_, std::int32_t exp_) {
    RW_PATCH(QunyingTable, Init, index, heroId_, startTime_, level_, exp_);
    num = index;
    heroId = heroId_;
    startTime = startTime_;
    level = level_;
    exp = exp_;
    // A provisional value, matching the turntable's initial index of 1; CheckToCurTable replaces
    // it at the end of Init.
    isCurTable = index == 1;
    heroTable = DataManager::Instance().GetHeroTable(level);
    const QunyingTableLook look = QunyingTableLook::Of(level, heroTable);
    selfMat = look.selfMat;
    baoshiMat = look.baoshiMat;
    clickGap = QunyingCarousel::KeyValueFloat("click_gap");
    InitModel();
    CheckToCurTable();
}

void QunyingTable::InitModel() {
    RW_PATCH(QunyingTable, InitModel);
    MeshRendererShowControl* body = QunyingShowControlOf(selfRender.Get());
    // The array has five entries whatever the number of renderers. With three renderers the last
    // two entries become empty, and QunyingShow skips them below.
    for (std::size_t i = 0; i < baoshiRenderCtrl.size(); ++i)
        baoshiRenderCtrl[i] = engine::Ref<MeshRendererShowControl>(
            i < baoshiRender.size() ? QunyingShowControlOf(baoshiRender[i].Get()) : nullptr);
    QunyingHallCtrl* ctrl = QunyingHallCtrl::instance.Get();
    IQunyingHallMgr* mgr = ctrl ? ctrl->qunyingHallMgr.get() : nullptr;
    if (mgr) {
        QunyingShow(body, mgr->GetTaiziMat(static_cast<std::int32_t>(selfMat)));
        for (std::size_t i = 0; i < baoshiRenderCtrl.size() && i < baoshiMat.size(); ++i)
            QunyingShow(baoshiRenderCtrl[i].Get(), mgr->GetBaoshiMat(baoshiMat[i]));
    }
    if (engine::GameObject* e = effYellow.Get()) e->SetActive(selfMat == tableMat::Yellow);
    if (engine::GameObject* e = effRed.Get()) e->SetActive(selfMat == tableMat::Red);
    if (QunyingHero* hero = m_oCurHero.Get()) {
        // The hero comes before the experience: QunyingHero::InitExp returns early while its hero
        // is 0, and CreateHero also supplies the level cap the ring depends on.
        hero->CreateHero(heroId);
        hero->InitExp(startTime, exp, heroTable);
    }
}

void QunyingTable::CheckToCurTable() {
    RW_PATCH(QunyingTable, CheckToCurTable);
    QunyingRotate* rotate = QunyingRotate::instance.Get();
    // Without a turntable no table is current.
    isCurTable = rotate && num == rotate->curTableIdx;
    if (QunyingHero* hero = m_oCurHero.Get()) hero->SwitchType(isCurTable);
    // The collection effect belongs to the front table, so it is switched off as soon as another
    // table takes that place.
    if (!isCurTable)
        if (engine::GameObject* e = effCollection.Get()) e->SetActive(false);
}

void QunyingTable::SetHeroSlider(std::int32_t lv, std::int32_t leadExp, std::int32_t sumExp, bool isLimit) {
    RW_PATCH(QunyingTable, SetHeroSlider, lv, leadExp, sumExp, isLimit);
    if (QunyingHero* hero = m_oCurHero.Get()) hero->SetHeroSlider(lv, leadExp, sumExp, isLimit);
}

// With clear, a new period starts now from 0 experience. The table's own fields are reset, not
// just the arguments, because QunyingHero::SetCircular takes its counter from the table's exp.
// Without clear, the stored period is shown again.
void QunyingTable::SetCircular(bool clear) {
    RW_PATCH(QunyingTable, SetCircular, clear);
    if (clear) {
        TimerService* timer = TimerService::Inst();
        startTime = timer ? timer->serverTime() : 0;
        exp = 0;
    }
    if (QunyingHero* hero = m_oCurHero.Get())
        hero->SetCircular(startTime, exp, heroTable ? heroTable->exp : 0);
}

void QunyingTable::PlayIncreaseCount(const std::string& str) {
    RW_PATCH(QunyingTable, PlayIncreaseCount, str);
    if (QunyingHero* hero = m_oCurHero.Get()) hero->PlayIncreaseCount(str);
}

void QunyingTable::PlayUpEff() {
    RW_PATCH(QunyingTable, PlayUpEff);
    QunyingRestart(effUp);
}

void QunyingTable::PlayShangzhenEff() {
    RW_PATCH(QunyingTable, PlayShangzhenEff);
    QunyingRestart(effShangzhen);
}

void QunyingTable::PlayXiazhenEff() {
    RW_PATCH(QunyingTable, PlayXiazhenEff);
    QunyingRestart(effXiazhen);
}

void QunyingTable::PlayCollectionEff() {
    RW_PATCH(QunyingTable, PlayCollectionEff);
    QunyingRestart(effCollection);
}

void QunyingTable::OnSelect() {
    RW_PATCH(QunyingTable, OnSelect);
    // A number of 0 or less is refused: StartFastRotate reads 0 as the current table, and -1 means
    // no index was set.
    QunyingRotate* rotate = QunyingRotate::instance.Get();
    if (num <= 0 || !rotate) return;
    QunyingRotate::Callback done;
    // Only a table that had a hero when chosen sends the message, and only once the turntable has
    // landed. For an empty table done stays empty, which CheckCurTable tests for, and the
    // turntable just turns. The lambda copies the number, so it does not depend on this table
    // still existing.
    if (heroId != 0)
        done = [index = num](std::int32_t) {
            ZluaMgr& mgr = ZluaMgr::Instance();
            const lua::LuaEnv* env = mgr.LuaEnv();
            if (!env || env->IsDisposed()) return;
            const lua::LuaRef args[] = {env->Make(index)};
            mgr.FirLuaMsg("SelectQunyingHallAcqExp", args);
        };
    rotate->StartFastRotate(num, 1.0f, std::move(done));
}

void QunyingTable::Update() {
    RW_PATCH(QunyingTable, Update);
    // This sets the world rotation on every frame, which cancels whatever turn the table picked up
    // from a rotating parent.
    GetTransform()->SetRotation(engine::Quaternion::Euler(engine::Vector3{0.0f, 270.0f, 0.0f}));
}

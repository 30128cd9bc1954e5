/*
 * Shows one hero on a hall table and keeps its display counting between the scripts' updates.
 * CreateHero asks the pool for a model, the pool's callback passes it to OnModel, and a timer set
 * there finishes the look in ShowModelLayer. InitExp and SetCircular load a study period into the
 * shared study object, which Update then advances frame by frame, copying the result into the
 * widget's slots. The hero has to be set before InitExp, which does nothing for hero 0. Pool,
 * timer, tween and coroutine work can end after the hero or model has gone, so those paths resolve
 * a Ref again before using it.
 */
#include "modes/troopflow/qunying_hero.h"

#include <fmt/format.h>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"

namespace {

// A layer belongs to a single object and is not inherited, so the whole hierarchy is walked,
// parent first.
void QunyingLayerAll(engine::Transform* t, int layer) {
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        QunyingLayerAll(t->GetChild(i), layer);
}

// The model comes in as a Ref held by the coroutine, because it can be destroyed during the
// frame's wait. Both it and the Lua environment are therefore looked up only after the wait, and
// nothing is sent if either has gone.
engine::Coroutine QunyingTellScriptsNextFrame(engine::Ref<engine::GameObject> model, std::int32_t heroId) {
    co_await engine::NextFrame();
    engine::GameObject* go = model.Get();
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!go || !env || env->IsDisposed()) co_return;
    const lua::LuaRef args[] = {env->Make(go), env->Make(heroId)};
    mgr.FirLuaMsg("UpdateQunyingHallHero", args);
}

}  // namespace

void QunyingHero::Awake() {
    RW_PATCH(QunyingHero, Awake);
    cirImg = engine::Ref<engine::Image>(Slot<engine::Image>(circularSlider_Image));
    fly = engine::Ref<engine::RectTransform>(Slot<engine::RectTransform>(flyNum_RectTransform));
    // The label under the flying number is searched for with inactive objects included, since the
    // number is switched off between flights.
    if (engine::RectTransform* f = fly.Get())
        flyText = engine::Ref<engine::Text>(f->GetComponentInChildren<engine::Text>(true));
    increaseTxt = engine::Ref<engine::Text>(Slot<engine::Text>(increaseNum_Text));
    if (engine::Text* t = increaseTxt.Get())
        increaseRT =
            engine::Ref<engine::RectTransform>(t->GetGameObject()->GetComponent<engine::RectTransform>());
    increaseBg = engine::Ref<engine::RectTransform>(Slot<engine::RectTransform>(increaseBg_RectTransform));
    study.stamp = 0;
    qunyingHallMgr = LuaQunyingHallMgr::Bind();
}

// Works on the slot as a plain component, whatever its kind, so texts, images and effects can all
// be switched here. A missing widget or slot is skipped.
void QunyingHero::ShowSlot(std::int32_t key, bool show) const {
    if (engine::Component* c = widget ? widget->Get(key) : nullptr) c->GetGameObject()->SetActive(show);
}

bool QunyingHero::IsOnTable() const {
    const QunyingTable* table = oQunyingTable.Get();
    return table && table->heroId == 0;
}

// Asking for the hero already set changes nothing, so a table can be initialised again without
// reloading its model. Hero 0 empties the place: the display is hidden and the model removed. A
// non-zero modelPoolHash is the sign that a model is held.
void QunyingHero::CreateHero(std::int32_t heroId_) {
    RW_PATCH(QunyingHero, CreateHero, heroId_);
    if (heroId_ == heroId) return;
    // Another hero while a model shows: the old model goes back to the pool first.
    if (heroId_ != 0 && modelPoolHash != 0) ReleaseModel();
    heroId = heroId_;
    if (UIWidget* w = widget.Get()) w->GetGameObject()->SetActive(heroId != 0);
    if (heroId == 0) {
        if (modelPoolHash != 0) {
            if (engine::GameObject* go = heroModle.Get()) engine::Object::Destroy(go);
            heroModle = nullptr;
            heroGO = nullptr;
            heroScript = {};
            modelPoolHash = 0;
        }
        return;
    }
    DataManager& dm = DataManager::Instance();
    const ::hero* row = dm.GetHeroById(heroId, 0, false);
    if (!row) return;
    std::string name = row->model;
    if (row->type == 1)
        if (FightTeam* team = FightTeam::Instance())
            name = team->GetHeroCampModel(row->model, row->Id, false);
    // The level cap comes from the hero's quality and feeds RingRuns: with a cap of 60, a hero at
    // level 60 has a ring that stands still.
    study.maxLimitLv = dm.GetHeroCommanderMaxLv(row->heroQuality);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("QunyingHero: no model pool for " + name);
        return;
    }
    // The hash is made from the same name and variant as the request below, so that the model
    // later returns to the pool entry it came from.
    const std::int32_t hash = PoolManager::KeyHash(PoolManager::GetModelCacheKey(name, kVariant));
    engine::Ref<QunyingHero> self(this);
    const std::int32_t forHero = heroId;
    // The callback carries the hero id and hash of its own request, since the members may describe
    // another hero by the time it runs. If this request was for hero 12 and heroId is now 15, the
    // model goes back under the captured hash and OnModel is not called.
    pool->GetModelFromPoolSync(name, kVariant, engine::Unowned([self, forHero, hash](engine::GameObject* go) {
                                   QunyingHero* hero = self.Get();
                                   if (!go) return;
                                   if (!hero || hero->heroId != forHero) {
                                       // Arrived after the table changed its hero: straight back.
                                       if (PoolManager* p = PoolManager::Instance.Get())
                                           p->PushHash(hash, go);
                                       return;
                                   }
                                   hero->OnModel(go, forHero, hash);
                               }));
}

void QunyingHero::OnModel(engine::GameObject* go, std::int32_t forHero, std::int32_t hash) {
    RW_PATCH(QunyingHero, OnModel, go, forHero, hash);
    heroGO = engine::Ref<engine::GameObject>(go);
    heroModle = heroGO;
    engine::Transform* t = go->GetTransform();
    // The parent is set without keeping the world placement, then position and rotation are
    // zeroed, because a pooled model can still carry the placement of its last use.
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    Hero* unit = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
    heroScript = LiveRef<Hero>(unit);
    modelPoolHash = hash;
    // The shadow is off before the model is activated and comes back in ShowModelLayer, 0.1 s
    // later.
    engine::MeshRenderer* shadow = unit ? unit->YinyingRender() : nullptr;
    if (shadow) shadow->SetEnabled(false);
    go->SetActive(true);
    if (unit) {
        unit->Clear();
        unit->PlayAni("born", nullptr, false);
    }
    if (QunyingHallCtrl* ctrl = QunyingHallCtrl::instance.Get(); ctrl && ctrl->qunyingHallMgr)
        ctrl->qunyingHallMgr->UpdateHero(go, forHero);
    if (qunyingHallMgr) qunyingHallMgr->UpdateHero(go, forHero);
    StartCoroutine(QunyingTellScriptsNextFrame(heroModle, forHero));
    TimerManager::StartTimer(TimerCallBack(this, &QunyingHero::ShowModelLayer), 0.1f);
}

// Both refs are read when the timer fires, so if the model was released in the meantime and none
// has replaced it, nothing happens.
void QunyingHero::ShowModelLayer() {
    RW_PATCH(QunyingHero, ShowModelLayer);
    if (Hero* unit = heroScript.Get())
        if (engine::MeshRenderer* shadow = unit->YinyingRender()) shadow->SetEnabled(true);
    if (engine::GameObject* m = heroModle.Get())
        QunyingLayerAll(m->GetTransform(), engine::LayerMask::NameToLayer("QunyingTable"));
}

// Gives the model to the pool under modelPoolHash, or destroys it when there is no pool left to
// take it. The hash is cleared last, because the push needs it and a value of 0 afterwards means
// that no model is held.
void QunyingHero::ReleaseModel() {
    RW_PATCH(QunyingHero, ReleaseModel);
    engine::GameObject* go = heroModle.Get();
    PoolManager* pool = PoolManager::Instance.Get();
    if (go && pool)
        pool->PushHash(modelPoolHash, go);
    else if (go)
        engine::Object::Destroy(go);
    heroModle = nullptr;
    heroGO = nullptr;
    heroScript = {};
    modelPoolHash = 0;
}

void QunyingHero::InitExp(std::int64_t startTime, std::int32_t exp, const ::heroTable* heroTable) {
    RW_PATCH(QunyingHero, InitExp, startTime, exp, heroTable);
    if (heroId == 0) return;
    // The study has to take the row first: the ring's SetCircular below is given the sumExp and
    // stratTime that this call stores.
    study.InitExp(startTime, exp, heroTable);
    SetCircular(study.stratTime, exp, study.sumExp);
}

// The counter and the gauge have different sources: the counter starts from the table's exp, while
// the gauge shows the exp argument over sum, for example 30 of 120 as a fill of 0.25. A new period
// also hides the completion effect, which Update shows again when the period is over.
void QunyingHero::SetCircular(std::int64_t startTime, std::int32_t exp, std::int32_t sum) {
    RW_PATCH(QunyingHero, SetCircular, startTime, exp, sum);
    const QunyingTable* table = oQunyingTable.Get();
    study.SetCircular(startTime, exp, sum, table ? table->exp : 0);
    if (auto* count = Slot<engine::Text>(circularCount_Text)) count->SetText(std::to_string(study.curCirExp));
    if (auto* gauge = Slot<engine::Image>(verticalSlider_Image))
        gauge->SetFillAmount(QunyingStudy::Fill(exp, sum));
    ShowSlot(Eff_Qunyingdian_manziyuan_Transform, false);
}

void QunyingHero::Update() {
    RW_PATCH(QunyingHero, Update);
    if (heroId == 0) return;
    // Read before the study advances, because the step may reach the period's end and make
    // RingRuns false. The ring's last movement is still drawn that way.
    const bool ran = study.RingRuns();
    const std::int64_t before = study.stratTime;
    const QunyingStudy::Step step = study.Update(DeltaTime());
    if (ran)
        if (engine::Image* ring = cirImg.Get()) ring->SetFillAmount(study.unitTime);
    if (step.turned) {
        if (auto* count = Slot<engine::Text>(circularCount_Text))
            count->SetText(std::to_string(study.curCirExp));
        if (isCurtable) {
            // Switching off and on again restarts the effect even if it is still active from the
            // previous turn.
            ShowSlot(Eff_ui_ccgmsb_RectTransform, false);
            ShowSlot(Eff_ui_ccgmsb_RectTransform, true);
            if (engine::RectTransform* f = fly.Get()) {
                f->GetGameObject()->SetActive(true);
                if (engine::Text* text = flyText.Get()) text->SetText("+" + std::to_string(step.gain));
                // The number starts from the origin on each turn and rises 90 units in one second,
                // after which the callback hides it.
                f->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
                engine::Ref<engine::RectTransform> flyRef = fly;
                engine::DOAnchorPos(f, engine::Vector2{0.0f, 90.0f}, 1.0f)
                    ->OnComplete(engine::Unowned([flyRef] {
                        if (engine::RectTransform* r = flyRef.Get()) r->GetGameObject()->SetActive(false);
                    }));
            }
        }
    }
    // stratTime moves only once per second of counting, so the slot is touched at those steps and
    // not on every frame. Testing Complete() instead of step.completed also covers a period that
    // was already over when it was set: no step crosses the end then, yet the effect must show.
    if (study.stratTime != before && study.Complete()) ShowSlot(Eff_Qunyingdian_manziyuan_Transform, true);
}

void QunyingHero::SwitchType(bool isCurTab) {
    RW_PATCH(QunyingHero, SwitchType, isCurTab);
    isCurtable = isCurTab;
    ShowSlot(Image_RectTransform, isCurTab);
    ShowSlot(Slider_Slider, isCurTab);
}

void QunyingHero::SetHeroSlider(std::int32_t lv, std::int32_t leadExp, std::int32_t sumExp, bool isLimit) {
    RW_PATCH(QunyingHero, SetHeroSlider, lv, leadExp, sumExp, isLimit);
    // The level is stored for the study as well as shown, since RingRuns compares it with
    // maxLimitLv.
    study.lv = lv;
    if (auto* slider = Slot<engine::Slider>(Slider_Slider)) {
        // The maximum goes in before the value, so that the new value is set against its own range
        // and not the previous level's.
        slider->SetMaxValue(static_cast<float>(sumExp));
        slider->SetValue(static_cast<float>(leadExp));
    }
    if (auto* text = Slot<engine::Text>(sliderText_Text))
        text->SetText(GameUtility::GetFormatMoneyToString(static_cast<float>(leadExp)) + "/" +
                      GameUtility::GetFormatMoneyToString(static_cast<float>(sumExp)));
    if (auto* text = Slot<engine::Text>(lv_Text)) text->SetText(fmt::format("等级{0}", lv));
    ShowSlot(limitCount_Text, isLimit);
}

// Shows the text for two seconds: one second rising from -80 to 0, one second at rest, then hidden
// and put back at -80.
void QunyingHero::PlayIncreaseCount(const std::string& str) {
    RW_PATCH(QunyingHero, PlayIncreaseCount, str);
    engine::RectTransform* bg = increaseBg.Get();
    if (!bg) return;
    bg->GetGameObject()->SetActive(true);
    if (engine::Text* text = increaseTxt.Get()) text->SetText(str);
    // An earlier run is stopped before the new one starts. Otherwise its closing callback would
    // hide the label in the middle of the new text, for instance after 0.5 s if the first call
    // came 1.5 s earlier.
    engine::DOTween::Kill(bg);
    if (anim) anim->Kill();
    bg->SetAnchoredPosition(engine::Vector2{0.0f, -80.0f});
    engine::Ref<engine::RectTransform> bgRef = increaseBg;
    anim = engine::DOTween::Sequence();
    anim->Append(engine::DOAnchorPos(bg, engine::Vector2{0.0f, 0.0f}, 1.0f));
    anim->AppendInterval(1.0f);
    anim->AppendCallback(engine::Unowned([bgRef] {
        if (engine::RectTransform* r = bgRef.Get()) {
            r->GetGameObject()->SetActive(false);
            r->SetAnchoredPosition(engine::Vector2{0.0f, -80.0f});
        }
    }));
}

#include "ui/framework/animation/animation_scripts.h"

#include <functional>
#include <utility>

#include "foundation/base/delegate.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/animation/decorations.h"
#include "ui/framework/animation/flitt_ext.h"
#include "ui/framework/animation/flitter.h"
#include "ui/framework/animation/item_anims.h"
#include "ui/framework/animation/tween_components.h"
#include "ui/framework/animation/ui_animation.h"
#include "ui/framework/animation/ui_tweener_style.h"
#include "ui/framework/windows/window_base.h"

namespace {

using ScriptAction = Delegate<void()>;

std::function<void()> AnimationAction(const ScriptAction& action) {
    if (!action) return nullptr;
    return [action] { action(); };
}

void RegisterAnimationComponents() {
    namespace rd = engine::resource_detail;
    engine::ComponentTypes::Register<Flitter>("Flitter");
    engine::ComponentTypes::Register<AOTweenScale>("AOTweenScale");
    engine::ComponentTypes::Register<AOTweenBigScale>("AOTweenBigScale");
    engine::ComponentTypes::Register<BigSmall>("BigSmall");
    engine::ComponentTypes::Register<ShakeAni>("ShakeAni");
    engine::ComponentTypes::Register<SmallToBig>("SmallToBig");
    engine::ComponentTypes::Register<baseItemAnim>("baseItemAnim");
    engine::ComponentTypes::Register<CanvasGroupAnimation>("CanvasGroupAnimation");
    engine::ComponentTypes::Register<FadeInOut>("FadeInOut");
    const std::vector<std::pair<std::string, Flitter::Style>> styles{
        {"Once", Flitter::Style::Once},
        {"Loop", Flitter::Style::Loop},
        {"Repeatedly", Flitter::Style::Repeatedly},
        {"PingPong", Flitter::Style::PingPong}};
    for (const char* type : {"AOTweenScale", "AOTweenBigScale"}) {
        rd::TemplateFields<AOTweenScale>(type)
            .Bool("IsStartRun", &AOTweenScale::IsStartRun)
            .Enum("style", static_cast<Flitter::Style AOTweenScale::*>(&AOTweenScale::style), styles)
            .Vector3Field("Form", &AOTweenScale::Form)
            .Vector3Field("To", &AOTweenScale::To)
            .Float("Time", &AOTweenScale::Time);
    }
    rd::TemplateFields<BigSmall>("BigSmall")
        .Float("range", &BigSmall::range)
        .Float("duration", &BigSmall::duration);
    rd::TemplateFields<CanvasGroupAnimation>("CanvasGroupAnimation")
        .Float("m_time", &CanvasGroupAnimation::m_time)
        .Bool("IsAutomatic", &CanvasGroupAnimation::IsAutomatic)
        .Bool("IsAutoHide", &CanvasGroupAnimation::IsAutoHide)
        .Float("delay", &CanvasGroupAnimation::delay);
    rd::TemplateFields<FadeInOut>("FadeInOut").Float("TotalTime", &FadeInOut::TotalTime);
}

// The fields every entrance style reads from its template.
template <class T>
engine::resource_detail::TemplateFields<T> StyleFields(const char* name) {
    engine::resource_detail::TemplateFields<T> fields(name);
    fields.Float("durance", static_cast<float T::*>(&T::durance))
        .Float("startScale", static_cast<float T::*>(&T::startScale))
        .Float("startAlpha", static_cast<float T::*>(&T::startAlpha))
        .Int("order", static_cast<std::int32_t T::*>(&T::order))
        .Float("interval", static_cast<float T::*>(&T::interval));
    return fields;
}

void RegisterEntranceStyles() {
    namespace rd = engine::resource_detail;
    engine::ComponentTypes::Register<UITweenerStyle1>("UITweenerStyle1");
    engine::ComponentTypes::Register<UITweenerStyle2>("UITweenerStyle2");
    engine::ComponentTypes::Register<UITWeenerStyle3>("UITWeenerStyle3");
    engine::ComponentTypes::Register<UITweenerStyle4>("UITweenerStyle4");
    engine::ComponentTypes::Register<UITweenerStyle5>("UITweenerStyle5");
    engine::ComponentTypes::Register<UITweenerProperty>("UITweenerProperty");
    StyleFields<UITweenerStyle1>("UITweenerStyle1")
        .Float("xOffset", &UITweenerStyle1::xOffset)
        .Bool("autoRunAnimate", &UITweenerStyle1::autoRunAnimate);
    StyleFields<UITweenerStyle2>("UITweenerStyle2");
    StyleFields<UITWeenerStyle3>("UITWeenerStyle3").Float("yOffset", &UITWeenerStyle3::yOffset);
    StyleFields<UITweenerStyle4>("UITweenerStyle4").Float("xOffset", &UITweenerStyle4::xOffset);
    StyleFields<UITweenerStyle5>("UITweenerStyle5")
        .Float("xOffset", &UITweenerStyle5::xOffset)
        .Float("yOffset", &UITweenerStyle5::yOffset)
        .Float("upDurance", &UITweenerStyle5::upDurance)
        .Float("leftDurance", &UITweenerStyle5::leftDurance)
        .ComponentOf<engine::Transform>("content", &UITweenerStyle5::content);
    rd::TemplateFields<UITweenerProperty>("UITweenerProperty")
        .Float("oneEffTime", &UITweenerProperty::oneEffTime)
        .Float("gapTime", &UITweenerProperty::gapTime)
        .Int("offsetX", &UITweenerProperty::offsetX)
        .Bool("hasBgEff", &UITweenerProperty::hasBgEff);
}

void RegisterDecorations() {
    namespace rd = engine::resource_detail;
    engine::ComponentTypes::Register<Kun>("Kun");
    engine::ComponentTypes::Register<HongbaoRain>("HongbaoRain");
    engine::ComponentTypes::Register<ShakeHongbao>("ShakeHongbao");
    engine::ComponentTypes::Register<XiaoTou>("XiaoTou");
    engine::ComponentTypes::Register<BugSwitch>("BugSwitch");
    engine::ComponentTypes::Register<UIEffectComplete>("UIEffectComplete");
    engine::ComponentTypes::Register<HeroTrunkContrl>("HeroTrunkContrl");
    engine::ComponentTypes::Register<ImageColorA>("ImageColorA");
    engine::ComponentTypes::Register<RotationGameObject>("RotationGameObject");
    rd::TemplateFields<HongbaoRain>("HongbaoRain")
        .ComponentOf<engine::Transform>("parent", &HongbaoRain::parent)
        .ComponentOf<engine::Transform>("effectMask", &HongbaoRain::effectMask)
        .ComponentOf<engine::Image>("image", &HongbaoRain::image)
        .Float("CreateOneTime", &HongbaoRain::CreateOneTime);
    rd::TemplateFields<ShakeHongbao>("ShakeHongbao")
        .Float("duration", &ShakeHongbao::duration)
        .Float("delayTime", &ShakeHongbao::delayTime)
        .Int("loopTime", &ShakeHongbao::loopTime)
        .Bool("StartEnable", &ShakeHongbao::StartEnable);
    rd::TemplateFields<UIEffectComplete>("UIEffectComplete")
        .Float("callbackTime", &UIEffectComplete::callbackTime);
    rd::TemplateFields<HeroTrunkContrl>("HeroTrunkContrl")
        .ComponentOf<engine::Transform>("processAni", &HeroTrunkContrl::processAni)
        .ComponentOf<engine::Transform>("turnAni", &HeroTrunkContrl::turnAni)
        .ComponentOf<engine::Transform>("model1", &HeroTrunkContrl::model1)
        .ComponentOf<engine::Transform>("model2", &HeroTrunkContrl::model2)
        .Float("processTime", &HeroTrunkContrl::processTime)
        .Float("turnTime", &HeroTrunkContrl::turnTime)
        .ComponentListOf<engine::Transform>("trackList", &HeroTrunkContrl::trackList)
        .ComponentListOf<engine::Transform>("bodyList", &HeroTrunkContrl::bodyList)
        .ComponentOf<engine::Camera>("zhuanzhiCamera", &HeroTrunkContrl::zhuanzhiCamera)
        .ComponentListOf<engine::Transform>("UIIconList", &HeroTrunkContrl::UIIconList);
    rd::TemplateFields<RotationGameObject>("RotationGameObject")
        .Bool("isClockwise", &RotationGameObject::isClockwise)
        .Bool("isXAxis", &RotationGameObject::isXAxis)
        .Bool("isYAxis", &RotationGameObject::isYAxis)
        .Bool("isZAxis", &RotationGameObject::isZAxis)
        .Float("PreValue", &RotationGameObject::PreValue);
}

void BindDecorations(ScriptBinder& b) {
    b.Class<Kun>()
        .Method("SpwanAnimationForHongbaoKun", &Kun::SpwanAnimationForHongbaoKun)
        .Method("SpwanAnimation", &Kun::SpwanAnimation)
        .Method("HideAndShowAnimation", &Kun::HideAndShowAnimation)
        .Method("LoopMoveAnimation", &Kun::LoopMoveAnimation)
        .Field("mCallBack", &Kun::mCallBack);
    b.Class<HongbaoRain>()
        .Method("StartRain",
                [](HongbaoRain& r, float time, float callBackTime, ScriptAction callBack) {
                    r.StartRain(time, callBackTime, AnimationAction(callBack));
                })
        .Method("CreateItem", &HongbaoRain::CreateItem)
        .Field("parent", &HongbaoRain::parent)
        .Field("effectMask", &HongbaoRain::effectMask)
        .Field("image", &HongbaoRain::image)
        .Field("time", &HongbaoRain::time)
        .Field("callBackTime", &HongbaoRain::callBackTime)
        .Field("isStart", &HongbaoRain::isStart)
        .Field("CreateOneTime", &HongbaoRain::CreateOneTime)
        .Field("CreateTempTime", &HongbaoRain::CreateTempTime);
    b.Class<ShakeHongbao>()
        .Method("ToShake", &ShakeHongbao::ToShake)
        .Method("ReStartShake", &ShakeHongbao::ReStartShake)
        .Method("StopShake", &ShakeHongbao::StopShake);
    b.Class<XiaoTou>().Method("MoveXiaoTou", &XiaoTou::MoveXiaoTou);
    b.Class<BugSwitch>().Method("StartShow", &BugSwitch::StartShow);
    b.Class<UIEffectComplete>()
        .Method("SetCallBack", [](UIEffectComplete& u, float time,
                                  ScriptAction callback) { u.SetCallBack(time, AnimationAction(callback)); })
        .Method("Reset", &UIEffectComplete::Reset)
        .Method("Stop", &UIEffectComplete::Stop);
    b.Class<HeroTrunkContrl>()
        .Method("playAni",
                [](HeroTrunkContrl& h, std::vector<std::int32_t> campIds, ScriptAction a, ScriptAction b1) {
                    h.playAni(std::move(campIds), AnimationAction(a), AnimationAction(b1));
                })
        .Method("playEndAni2", &HeroTrunkContrl::playEndAni2)
        .Method("EndAni", &HeroTrunkContrl::EndAni)
        .Method("getPosVec3", &HeroTrunkContrl::getPosVec3);
}

void BindEntranceStyles(ScriptBinder& b) {
    b.Class<UITweenerStyleBase>()
        .Field("durance", &UITweenerStyleBase::durance)
        .Field("startScale", &UITweenerStyleBase::startScale)
        .Field("startAlpha", &UITweenerStyleBase::startAlpha)
        .Field("order", &UITweenerStyleBase::order)
        .Field("interval", &UITweenerStyleBase::interval);
    b.Class<UITweenerStyle1>()
        .Base<UITweenerStyleBase>()
        .Method("ShowTweenAnim", &UITweenerStyle1::ShowTweenAnim)
        .Method("ShowYieldTweenAnim", &UITweenerStyle1::ShowYieldTweenAnim)
        .Field("xOffset", &UITweenerStyle1::xOffset)
        .Field("autoRunAnimate", &UITweenerStyle1::autoRunAnimate)
        .Field("position", &UITweenerStyle1::position);
    b.Class<UITweenerStyle2>().Base<UITweenerStyleBase>().Method("ShowTweenAnim",
                                                                 &UITweenerStyle2::ShowTweenAnim);
    b.Class<UITWeenerStyle3>()
        .Base<UITweenerStyleBase>()
        .Method("ShowTweenAnim", &UITWeenerStyle3::ShowTweenAnim)
        .Field("yOffset", &UITWeenerStyle3::yOffset);
    b.Class<UITweenerStyle4>()
        .Base<UITweenerStyleBase>()
        .Method("ShowTweenAnim", &UITweenerStyle4::ShowTweenAnim)
        .Field("xOffset", &UITweenerStyle4::xOffset);
    b.Class<UITweenerStyle5>()
        .Base<UITweenerStyleBase>()
        .Method("ShowTweenAnim", &UITweenerStyle5::ShowTweenAnim)
        .Method("ShowHeroesRankTweenAnim", &UITweenerStyle5::ShowHeroesRankTweenAnim)
        .Method("showUpAnimate", &UITweenerStyle5::showUpAnimate)
        .Method("showLeftAnimate", &UITweenerStyle5::showLeftAnimate)
        .Field("xOffset", &UITweenerStyle5::xOffset)
        .Field("yOffset", &UITweenerStyle5::yOffset)
        .Field("upDurance", &UITweenerStyle5::upDurance)
        .Field("leftDurance", &UITweenerStyle5::leftDurance)
        .Field("content", &UITweenerStyle5::content);
    b.Class<UITweenerProperty>()
        .Method("ShowEffect", &UITweenerProperty::ShowEffect)
        .Method("doEffect", &UITweenerProperty::doEffect)
        .Method("resetAllChild", &UITweenerProperty::resetAllChild)
        .Method("childEffectEnd", &UITweenerProperty::childEffectEnd)
        .Field("oneEffTime", &UITweenerProperty::oneEffTime)
        .Field("gapTime", &UITweenerProperty::gapTime)
        .Field("offsetX", &UITweenerProperty::offsetX)
        .Field("hasBgEff", &UITweenerProperty::hasBgEff);
}

void BindTweenComponents(ScriptBinder& b) {
    b.Enum<Flitter::Style>({{"Once", Flitter::Style::Once},
                            {"Loop", Flitter::Style::Loop},
                            {"Repeatedly", Flitter::Style::Repeatedly},
                            {"PingPong", Flitter::Style::PingPong}});
    b.Class<Flitter>()
        .Method("PlayForward", [](Flitter& f) { f.PlayForward(); })
        .Method("PlayReverse", [](Flitter& f) { f.PlayReverse(); })
        .Method("StartValue", [](Flitter& f) { f.StartValue(); })
        .Method("EndValue", [](Flitter& f) { f.EndValue(); })
        .Method("DoAwake", [](Flitter& f) { f.DoAwake(); })
        .Method("DoStart", [](Flitter& f) { f.DoStart(); })
        .Method("SetAlpha", [](Flitter& f, float startalpha, float alpha, float animTime,
                               std::int32_t style) { f.SetAlpha(startalpha, alpha, animTime, style); })
        .Field("IsStartRun", &Flitter::IsStartRun)
        .Field("style", &Flitter::style)
        .Field("OnComplete", &Flitter::OnComplete);
    b.Class<AOTweenScale>()
        .Base<Flitter>()
        .Method("Stop", &AOTweenScale::Stop)
        .Method("StopReset", &AOTweenScale::StopReset)
        .Field("Form", &AOTweenScale::Form)
        .Field("To", &AOTweenScale::To)
        .Field("Time", &AOTweenScale::Time)
        .Field("IsStop", &AOTweenScale::IsStop)
        .Property("Scale", [](AOTweenScale& s) { return s.Scale(); })
        .Property(
            "myTransform", [](AOTweenScale& s) { return s.myTransform(); },
            [](AOTweenScale& s, engine::Transform* t) { s.SetmyTransform(t); });
    b.Class<AOTweenBigScale>().Base<AOTweenScale>();
    b.Class<BigSmall>()
        .Method("RecoverAnim", &BigSmall::RecoverAnim)
        .Field("range", &BigSmall::range)
        .Field("duration", &BigSmall::duration);
    b.Class<ShakeAni>().Method("ToShake", &ShakeAni::ToShake);
    b.Class<SmallToBig>();
    b.Class<UITools>().Static("AnimIgnoreTimeScaleByRotationZ",
                              [](engine::Transform* t, float duration, std::int32_t loopNum, float endAngle,
                                 std::int32_t forword, bool ignoreTimeScale) {
                                  return UITools::AnimIgnoreTimeScaleByRotationZ(
                                      t, duration, loopNum, endAngle, forword, ignoreTimeScale);
                              });
    b.Class<baseItemAnim>()
        .Method("Play", &baseItemAnim::Play)
        .Method("Pause", &baseItemAnim::Pause)
        .Method("Kill", &baseItemAnim::Kill);
    b.Class<CanvasGroupAnimation>()
        .Method("StartShowAnimation",
                [](CanvasGroupAnimation& c, ScriptAction action, float delay) {
                    c.StartShowAnimation(AnimationAction(action), delay);
                })
        .Method("StartHideAnimation",
                [](CanvasGroupAnimation& c, ScriptAction action, float delay) {
                    c.StartHideAnimation(AnimationAction(action), delay);
                })
        .Field("m_time", &CanvasGroupAnimation::m_time)
        .Field("IsAutomatic", &CanvasGroupAnimation::IsAutomatic)
        .Field("IsAutoHide", &CanvasGroupAnimation::IsAutoHide)
        .Field("delay", &CanvasGroupAnimation::delay)
        .Field("AnimState", &CanvasGroupAnimation::AnimState);
    b.Class<FadeInOut>().Field("TotalTime", &FadeInOut::TotalTime);
}

}  // namespace

void UIAnimationBase::BindScript(ScriptBinder& b) {
    b.Enum<UIAnimationType>({{"None", UIAnimationType::None},
                             {"Alpha", UIAnimationType::Alpha},
                             {"Move", UIAnimationType::Move},
                             {"MoveBack", UIAnimationType::MoveBack},
                             {"Scale", UIAnimationType::Scale},
                             {"QuickAlpha", UIAnimationType::QuickAlpha}});
    b.Class<UIAnimationBase>()
        .Method("AnimateShow", [](UIAnimationBase& a, WindowBase* ui,
                                  ScriptAction action) { a.AnimateShow(ui, AnimationAction(action)); })
        .Method("AnimateHide", [](UIAnimationBase& a, WindowBase* ui, ScriptAction action) {
            a.AnimateHide(ui, AnimationAction(action));
        });
    b.Class<UIAnimationNone>().Base<UIAnimationBase>();
    b.Class<UIAnimationAlpha>().Base<UIAnimationBase>().Field("m_time", &UIAnimationAlpha::m_time);
    b.Class<UIAnimationMove>().Base<UIAnimationBase>();
    b.Class<UIAnimationMoveBack>().Base<UIAnimationBase>();
    b.Class<UIAnimationScale>().Base<UIAnimationBase>();
    b.Class<UIAnimationFactory>().Static("GetAnimation", &UIAnimationFactory::GetAnimation);
}

namespace UIAnimations {

void BindScripts(ScriptBinder& b) {
    FlittExt::BindScript(b);
    UIAnimationBase::BindScript(b);
    BindTweenComponents(b);
    BindEntranceStyles(b);
    BindDecorations(b);
}

void Startup() {
    static const bool once = [] {
        RegisterAnimationComponents();
        RegisterEntranceStyles();
        RegisterDecorations();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); });
        return true;
    }();
    (void)once;
}

}  // namespace UIAnimations

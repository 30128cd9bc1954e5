// The script surface of the entrance styles and the decorations.
#include <cstdint>
#include <utility>
#include <vector>

#include "script/lua/script_binder.h"
#include "ui/framework/animation/animation_scripts_detail.h"
#include "ui/framework/animation/decorations.h"
#include "ui/framework/animation/ui_tweener_style.h"

namespace UIAnimations::detail {

// Puts the entrance styles within reach of scripts. The quoted strings are the names scripts use,
// so renaming a C++ member alone leaves scripts working, while changing a string breaks the
// scripts that use it. Odd spellings in the strings are therefore part of the interface.
void BindEntranceStyles(ScriptBinder& b) {
    // The five timing and start-state fields are bound once here. Styles 1 to 5 name this class as
    // their Base instead of repeating the fields, so a field added here reaches those styles
    // together.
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
    // Adds no field of its own: what scripts can tune on this style comes through the base
    // binding.
    b.Class<UITweenerStyle2>().Base<UITweenerStyleBase>().Method("ShowTweenAnim",
                                                                 &UITweenerStyle2::ShowTweenAnim);
    // The class name has a capital W after UIT, unlike its neighbours, and has to be written that
    // way here.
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
    // Declared without a Base, so durance, order and the other shared style fields are not bound
    // for it. Its timing is exposed through oneEffTime and gapTime instead.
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

// Binds the decoration components. Methods that take a std::function go through a lambda, which
// turns the script delegate into that form with AnimationAction; methods with plain arguments are
// bound directly.
void BindDecorations(ScriptBinder& b) {
    b.Class<Kun>()
        .Method("SpwanAnimationForHongbaoKun", &Kun::SpwanAnimationForHongbaoKun)
        .Method("SpwanAnimation", &Kun::SpwanAnimation)
        .Method("HideAndShowAnimation", &Kun::HideAndShowAnimation)
        .Method("LoopMoveAnimation", &Kun::LoopMoveAnimation)
        .Field("mCallBack", &Kun::mCallBack);
    // Scripts must call CreateItem for envelopes to appear, because the component's own update
    // creates none. The fields time and callBackTime are live countdowns: after StartRain(10, 4,
    // f), reading time two seconds later gives about 8, not 10.
    b.Class<HongbaoRain>()
        .Method("StartRain",
                [](HongbaoRain& r, float time, float callBackTime, ScriptAction callBack) {
                    // An empty delegate becomes an empty function here, which HongbaoRain::Update
                    // tests before calling. Wrapping it without that conversion would give a
                    // function that looks set and calls nothing valid.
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
    // playEndAni2 and EndAni are also the timer steps that playAni sets going. A script that calls
    // one runs that step at once, including its callback.
    b.Class<HeroTrunkContrl>()
        .Method("playAni",
                [](HeroTrunkContrl& h, std::vector<std::int32_t> campIds, ScriptAction a, ScriptAction b1) {
                    // The id list arrives by value, so it can be moved on without a further copy.
                    // The order of the two actions matters: the first runs when the process stage
                    // ends, the second when the turn stage ends.
                    h.playAni(std::move(campIds), AnimationAction(a), AnimationAction(b1));
                })
        .Method("playEndAni2", &HeroTrunkContrl::playEndAni2)
        .Method("EndAni", &HeroTrunkContrl::EndAni)
        .Method("getPosVec3", &HeroTrunkContrl::getPosVec3);
}

}  // namespace UIAnimations::detail

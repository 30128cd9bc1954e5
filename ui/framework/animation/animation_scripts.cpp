/*
 * Makes the animation components available to window templates and to Lua. Startup registers the
 * component types and the fields a template may set, in three groups, then gives ZluaMgr a
 * callback that binds the script classes in the environment passed to it. It must run before a
 * template naming one of these types is loaded. The strings are the contract with templates and
 * scripts, so a C++ rename leaves them as they are, while a changed string has to be changed there
 * too.
 */
#include "ui/framework/animation/animation_scripts.h"

#include <functional>
#include <utility>

#include "foundation/base/delegate.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/animation/animation_scripts_detail.h"
#include "ui/framework/animation/decorations.h"
#include "ui/framework/animation/flitt_ext.h"
#include "ui/framework/animation/flitter.h"
#include "ui/framework/animation/item_anims.h"
#include "ui/framework/animation/tween_components.h"
#include "ui/framework/animation/ui_animation.h"
#include "ui/framework/animation/ui_tweener_style.h"
#include "ui/framework/windows/window_base.h"

namespace {

using UIAnimations::detail::AnimationAction;
using UIAnimations::detail::ScriptAction;

// Flitter, ShakeAni, SmallToBig and baseItemAnim are registered by name only; no template fields
// are listed for them here.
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
    // Templates write the style as one of these words. A new Flitter::Style value needs an entry
    // here before a template can name it.
    const std::vector<std::pair<std::string, Flitter::Style>> styles{
        {"Once", Flitter::Style::Once},
        {"Loop", Flitter::Style::Loop},
        {"Repeatedly", Flitter::Style::Repeatedly},
        {"PingPong", Flitter::Style::PingPong}};
    // The same five fields are registered under both names through AOTweenScale's members, which
    // works only while AOTweenBigScale derives from AOTweenScale.
    for (const char* type : {"AOTweenScale", "AOTweenBigScale"}) {
        // The cast on style matters if the member is inherited: its address then has the base
        // class's pointer-to-member type, and the cast turns it into one of AOTweenScale's.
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
    // The key "m_time" keeps the member's prefix, and templates have to write it that way.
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
    // For an inherited member, &T::durance has a type that names the base class, not T. The casts
    // make every pointer one of T's, so the field list for T accepts it.
    fields.Float("durance", static_cast<float T::*>(&T::durance))
        .Float("startScale", static_cast<float T::*>(&T::startScale))
        .Float("startAlpha", static_cast<float T::*>(&T::startAlpha))
        .Int("order", static_cast<std::int32_t T::*>(&T::order))
        .Float("interval", static_cast<float T::*>(&T::interval));
    // Returned so that a caller can chain its style's own fields after the shared five; a style
    // with none, such as UITweenerStyle2, ignores the result.
    return fields;
}

void RegisterEntranceStyles() {
    namespace rd = engine::resource_detail;
    // Passes nullptr where the styles below pass nothing, so this call is not interchangeable with
    // theirs.
    engine::ComponentTypes::Register<UITweenerStyleBase>("UITweenerStyleBase", nullptr);
    engine::ComponentTypes::Register<UITweenerStyle1>("UITweenerStyle1");
    engine::ComponentTypes::Register<UITweenerStyle2>("UITweenerStyle2");
    // The class name has a capital W after UIT, unlike its siblings, and the registered string
    // follows it. A template must use exactly this spelling.
    engine::ComponentTypes::Register<UITWeenerStyle3>("UITWeenerStyle3");
    engine::ComponentTypes::Register<UITweenerStyle4>("UITweenerStyle4");
    engine::ComponentTypes::Register<UITweenerStyle5>("UITweenerStyle5");
    engine::ComponentTypes::Register<UITweenerProperty>("UITweenerProperty");
    // With the shared five, a template can set seven fields on this style: durance, startScale,
    // startAlpha, order, interval, xOffset and autoRunAnimate.
    StyleFields<UITweenerStyle1>("UITweenerStyle1")
        .Float("xOffset", &UITweenerStyle1::xOffset)
        .Bool("autoRunAnimate", &UITweenerStyle1::autoRunAnimate);
    StyleFields<UITweenerStyle2>("UITweenerStyle2");
    StyleFields<UITWeenerStyle3>("UITWeenerStyle3").Float("yOffset", &UITWeenerStyle3::yOffset);
    StyleFields<UITweenerStyle4>("UITweenerStyle4").Float("xOffset", &UITweenerStyle4::xOffset);
    // Adds five fields to the shared ones. content is a reference, written as the name of an
    // object in the template, whose Transform is stored.
    StyleFields<UITweenerStyle5>("UITweenerStyle5")
        .Float("xOffset", &UITweenerStyle5::xOffset)
        .Float("yOffset", &UITweenerStyle5::yOffset)
        .Float("upDurance", &UITweenerStyle5::upDurance)
        .Float("leftDurance", &UITweenerStyle5::leftDurance)
        .ComponentOf<engine::Transform>("content", &UITweenerStyle5::content);
    // Uses TemplateFields directly, so the shared five are not offered for this type. Its offsetX
    // is a whole number, while the styles' xOffset is a float.
    rd::TemplateFields<UITweenerProperty>("UITweenerProperty")
        .Float("oneEffTime", &UITweenerProperty::oneEffTime)
        .Float("gapTime", &UITweenerProperty::gapTime)
        .Int("offsetX", &UITweenerProperty::offsetX)
        .Bool("hasBgEff", &UITweenerProperty::hasBgEff);
}

// Kun, XiaoTou, BugSwitch and ImageColorA get a name only; the other five also list fields that a
// template can set.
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
    // The type in angle brackets picks the component taken from the named object: parent and
    // effectMask need a Transform, image needs an Image.
    rd::TemplateFields<HongbaoRain>("HongbaoRain")
        .ComponentOf<engine::Transform>("parent", &HongbaoRain::parent)
        .ComponentOf<engine::Transform>("effectMask", &HongbaoRain::effectMask)
        .ComponentOf<engine::Image>("image", &HongbaoRain::image)
        .Float("CreateOneTime", &HongbaoRain::CreateOneTime);
    // loopTime is read as a whole number, although the two times before it are floats.
    rd::TemplateFields<ShakeHongbao>("ShakeHongbao")
        .Float("duration", &ShakeHongbao::duration)
        .Float("delayTime", &ShakeHongbao::delayTime)
        .Int("loopTime", &ShakeHongbao::loopTime)
        .Bool("StartEnable", &ShakeHongbao::StartEnable);
    rd::TemplateFields<UIEffectComplete>("UIEffectComplete")
        .Float("callbackTime", &UIEffectComplete::callbackTime);
    // Single references and lists are registered differently: trackList, bodyList and UIIconList
    // take several objects, the other references one each. zhuanzhiCamera must name an object that
    // carries a Camera.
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
    // The three axes are separate flags, not one choice, so a template can set more than one of
    // them.
    rd::TemplateFields<RotationGameObject>("RotationGameObject")
        .Bool("isClockwise", &RotationGameObject::isClockwise)
        .Bool("isXAxis", &RotationGameObject::isXAxis)
        .Bool("isYAxis", &RotationGameObject::isYAxis)
        .Bool("isZAxis", &RotationGameObject::isZAxis)
        .Float("PreValue", &RotationGameObject::PreValue);
}

}  // namespace

// Binds the whole window animation family in one place: the enum, the base class, its subclasses
// and the factory. QuickAlpha has an enum value but no class of its own here, so the two lists do
// not match one to one.
void UIAnimationBase::BindScript(ScriptBinder& b) {
    b.Enum<UIAnimationType>({{"None", UIAnimationType::None},
                             {"Alpha", UIAnimationType::Alpha},
                             {"Move", UIAnimationType::Move},
                             {"MoveBack", UIAnimationType::MoveBack},
                             {"Scale", UIAnimationType::Scale},
                             {"QuickAlpha", UIAnimationType::QuickAlpha}});
    // Show and hide are bound on the base alone; the subclasses below reach them through their
    // Base link and need no methods of their own.
    b.Class<UIAnimationBase>()
        .Method("AnimateShow", [](UIAnimationBase& a, WindowBase* ui,
                                  ScriptAction action) { a.AnimateShow(ui, AnimationAction(action)); })
        .Method("AnimateHide", [](UIAnimationBase& a, WindowBase* ui, ScriptAction action) {
            // AnimationAction converts the callback that came from the script into the kind the
            // C++ method takes.
            a.AnimateHide(ui, AnimationAction(action));
        });
    b.Class<UIAnimationNone>().Base<UIAnimationBase>();
    // The only subclass that exposes a field of its own: scripts can change its m_time, while the
    // others offer just the base's methods.
    b.Class<UIAnimationAlpha>().Base<UIAnimationBase>().Field("m_time", &UIAnimationAlpha::m_time);
    b.Class<UIAnimationMove>().Base<UIAnimationBase>();
    b.Class<UIAnimationMoveBack>().Base<UIAnimationBase>();
    b.Class<UIAnimationScale>().Base<UIAnimationBase>();
    // Not part of the class hierarchy: GetAnimation is bound as a static, so a script calls it
    // without an instance.
    b.Class<UIAnimationFactory>().Static("GetAnimation", &UIAnimationFactory::GetAnimation);
}

namespace UIAnimations {

// Runs for a given Lua environment, not once per process, so it should only bind classes and leave
// component registration to Startup. The three detail functions bind their parts into the same
// binder.
void BindScripts(ScriptBinder& b) {
    FlittExt::BindScript(b);
    UIAnimationBase::BindScript(b);
    detail::BindTweenComponents(b);
    detail::BindEntranceStyles(b);
    detail::BindDecorations(b);
}

// The static's initialiser makes the registrations happen on the first call only, so a second call
// neither registers the types again nor adds a second callback.
void Startup() {
    static const bool once = [] {
        RegisterAnimationComponents();
        RegisterEntranceStyles();
        RegisterDecorations();
        // Binding waits in a callback because it needs an environment's binder, which Startup does
        // not have.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindScripts(env.Binder()); });
        return true;
    }();
    (void)once;
}

}  // namespace UIAnimations

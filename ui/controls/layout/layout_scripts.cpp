/*
 * Exposes the layout and input components in two separate ways: to templates, by type and field
 * name, and to Lua, through a ScriptBinder. Neither function calls the other, so a program that
 * needs both must call both. RegisterLayoutControlTypes guards itself against repeated calls;
 * BindLayoutControlScripts has no guard and fills the binder it is given. The two sides list
 * different members: templates get settings, scripts also get run state such as pageIndex or
 * isSay. Templates and scripts use the name strings, so renaming a C++ member must leave its
 * string as it is.
 */
#include "ui/controls/layout/layout_scripts.h"
#include "platform/core/component.h"

#include <cstdint>

#include "platform/core/transform.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/script_binder.h"
#include "ui/controls/layout/circle_layout_group.h"
#include "ui/controls/layout/game_utility_expand.h"
#include "ui/controls/layout/input_field_submit.h"
#include "ui/controls/layout/jiangyudan_postion.h"
#include "ui/controls/layout/page_scroll_rect_helper.h"
#include "ui/controls/layout/ui_gesture.h"
#include "ui/controls/layout/voice_chat_say.h"

namespace {

// Registers the type names first, then the fields a template may fill. InputFieldSubmit and
// InputChangeAttribute get a type name but no field list.
void RegisterLayoutControlTypesOnce() {
    namespace rd = engine::resource_detail;
    engine::ComponentTypes::Register<UIGesture>("UIGesture");
    engine::ComponentTypes::Register<CircleLayoutGroup>("CircleLayoutGroup");
    engine::ComponentTypes::Register<PageScrollRectHelper>("PageScrollRectHelper");
    engine::ComponentTypes::Register<JiangyudanPostion>("JiangyudanPostion");
    engine::ComponentTypes::Register<InputFieldSubmit>("InputFieldSubmit");
    engine::ComponentTypes::Register<InputChangeAttribute>("InputChangeAttribute");
    engine::ComponentTypes::Register<VoiceChatSay>("VoiceChatSay");
    // The three ranges can be set from a template but are not bound for scripts below; movePos,
    // scale, inertiaTime and the half canvas sizes are the reverse.
    rd::TemplateFields<UIGesture>("UIGesture")
        .ComponentOf<engine::RectTransform>("target", &UIGesture::target)
        .Float("moveFactor", &UIGesture::moveFactor)
        .Float("inertiaMoveFactor", &UIGesture::inertiaMoveFactor)
        .Float("scaleFactor", &UIGesture::scaleFactor)
        .Float("maxInertiaTime", &UIGesture::maxInertiaTime)
        .FloatPair("xRange", &UIGesture::xRange)
        .FloatPair("yRange", &UIGesture::yRange)
        .FloatPair("scaleRange", &UIGesture::scaleRange);
    // These pointers go straight to the m_ members, so a template value does not pass through
    // SetRadius and the other setters that scripts use.
    rd::TemplateFields<CircleLayoutGroup>("CircleLayoutGroup")
        .Float("m_radius", &CircleLayoutGroup::m_radius)
        .Float("m_offset", &CircleLayoutGroup::m_offset)
        .Float("m_angle", &CircleLayoutGroup::m_angle)
        .Bool("m_fill", &CircleLayoutGroup::m_fill)
        .Bool("m_lookat", &CircleLayoutGroup::m_lookat)
        .Bool("m_centre", &CircleLayoutGroup::m_centre);
    // The same eight settings are carried by the copy constructor. A setting added here needs
    // adding there too, or a copied component falls back to the member's default. pageIndex and
    // listPageValue are absent because Awake works them out.
    rd::TemplateFields<PageScrollRectHelper>("PageScrollRectHelper")
        .Float("normalSpeed", &PageScrollRectHelper::normalSpeed)
        .Float("highSpeed", &PageScrollRectHelper::highSpeed)
        .Int("pageCount", &PageScrollRectHelper::pageCount)
        .ComponentOf<engine::Transform>("listItem", &PageScrollRectHelper::listItem)
        .Float("sensitivity", &PageScrollRectHelper::sensitivity)
        .ComponentOf<engine::Button>("nextPage", &PageScrollRectHelper::nextPage)
        .ComponentOf<engine::Button>("prePage", &PageScrollRectHelper::prePage)
        .Int("onePageCount", &PageScrollRectHelper::onePageCount);
    // tran has no entry here: the component fills it at run time.
    rd::TemplateFields<JiangyudanPostion>("JiangyudanPostion")
        .ComponentOf<engine::RectTransform>("p", &JiangyudanPostion::p);
    rd::TemplateFields<VoiceChatSay>("VoiceChatSay")
        .ComponentOf<engine::RectTransform>("image", &VoiceChatSay::image)
        .Float("speed", &VoiceChatSay::speed)
        .ComponentOf<engine::Text>("Txt_VoiceSayDest", &VoiceChatSay::Txt_VoiceSayDest)
        .ComponentOf<engine::Text>("Txt_VoiceSayName", &VoiceChatSay::Txt_VoiceSayName);
}

}  // namespace

void BindLayoutControlScripts(ScriptBinder& b) {
    using G = UIGesture;
    // curState and preState have a getter and no setter, and are cast to std::int32_t, so Lua
    // reads a plain number: 0 for a new gesture.
    b.Class<UIGesture>()
        .Base<engine::Component>()
        .Field("target", &G::target)
        .Field("moveFactor", &G::moveFactor)
        .Field("inertiaMoveFactor", &G::inertiaMoveFactor)
        .Field("scaleFactor", &G::scaleFactor)
        .Field("maxInertiaTime", &G::maxInertiaTime)
        .Field("halfCanvasWidth", &G::halfCanvasWidth)
        .Field("halfCanvasHeigth", &G::halfCanvasHeigth)
        .Field("movePos", &G::movePos)
        .Field("scale", &G::scale)
        .Field("inertiaTime", &G::inertiaTime)
        .Property("curState", [](const G& g) { return static_cast<std::int32_t>(g.curState); })
        .Property("preState", [](const G& g) { return static_cast<std::int32_t>(g.preState); });
    using C = CircleLayoutGroup;
    // Bound as properties, so a Lua write such as circle.Radius = 80 calls SetRadius(80).
    b.Class<CircleLayoutGroup>()
        .Base<engine::Component>()
        .Property("Radius", &C::Radius, &C::SetRadius)
        .Property("Offset", &C::Offset, &C::SetOffset)
        .Property("Angle", &C::Angle, &C::SetAngle)
        .Property("Fill", &C::Fill, &C::SetFill)
        .Property("LookAt", &C::LookAt, &C::SetLookAt)
        .Property("Centre", &C::Centre, &C::SetCentre);
    using S = PageScrollRectHelper;
    // The fields are written directly, with nothing worked out again: a pageCount set after Awake
    // leaves pageIndex and listPageValue as they were. The end-of-drag callback goes in through
    // RegisterCb, where a second call replaces the first.
    b.Class<PageScrollRectHelper>()
        .Base<engine::Component>()
        .Method("RegisterCb", &S::RegisterCb)
        .Field("smooting", &S::smooting)
        .Field("normalSpeed", &S::normalSpeed)
        .Field("highSpeed", &S::highSpeed)
        .Field("pageCount", &S::pageCount)
        .Field("listItem", &S::listItem)
        .Field("sRect", &S::sRect)
        .Field("pageIndex", &S::pageIndex)
        .Field("isDrag", &S::isDrag)
        .Field("listPageValue", &S::listPageValue)
        .Field("m_targetPos", &S::m_targetPos)
        .Field("nowindex", &S::nowindex)
        .Field("beginDragPos", &S::beginDragPos)
        .Field("endDragPos", &S::endDragPos)
        .Field("sensitivity", &S::sensitivity)
        .Field("nextPage", &S::nextPage)
        .Field("prePage", &S::prePage)
        .Field("onePageCount", &S::onePageCount);
    b.Class<JiangyudanPostion>()
        .Base<engine::Component>()
        .Field("tran", &JiangyudanPostion::tran)
        .Field("p", &JiangyudanPostion::p);
    b.Class<InputFieldSubmit>()
        .Base<engine::Component>()
        .Method("SetIsFocusedFun", &InputFieldSubmit::SetIsFocusedFun)
        .Method("SubmitAddListener", &InputFieldSubmit::SubmitAddListener)
        .Field("m_IsFocus", &InputFieldSubmit::m_IsFocus);
    // inst is one static slot shared by the whole process, reached as
    // CS.InputChangeAttribute.inst. The getter unwraps the reference to a raw pointer, which Lua
    // sees as nil while the slot is empty.
    b.Class<InputChangeAttribute>().Base<engine::Component>().StaticProperty(
        "inst", [] { return InputChangeAttribute::inst.Get(); },
        [](InputChangeAttribute* inst) { InputChangeAttribute::inst = inst; });
    using V = VoiceChatSay;
    b.Class<VoiceChatSay>()
        .Base<engine::Component>()
        .Method("DoSay", &V::DoSay)
        .Method("Stop", &V::Stop)
        .Field("image", &V::image)
        .Field("isSay", &V::isSay)
        .Field("isAdd", &V::isAdd)
        .Field("speed", &V::speed)
        .Field("curval", &V::curval)
        .Field("Txt_VoiceSayDest", &V::Txt_VoiceSayDest)
        .Field("Txt_VoiceSayName", &V::Txt_VoiceSayName);
    // No base and no instance members: this is a holder for two static functions. The lambdas fix
    // the script signature to one Transform; nil arrives as a null pointer, which both functions
    // accept.
    b.Class<GameUtility_Expand>()
        .Static("TransformToCanvasLocalPosition",
                [](engine::Transform* current) {
                    return GameUtility_Expand::TransformToCanvasLocalPosition(current);
                })
        .Static("TransformToCanvasWorldPosition", [](engine::Transform* current) {
            return GameUtility_Expand::TransformToCanvasWorldPosition(current);
        });
}

// Template fields are registered once a process.
void RegisterLayoutControlTypes() {
    // The comma expression runs the registration, then yields true for the static. C++ initialises
    // a local static once, even when several threads arrive together, and later calls skip the
    // expression.
    static const bool once = (RegisterLayoutControlTypesOnce(), true);
    (void)once;
}

/*
 * Connects the small UI controls to the two places that know them by name: the script binder and
 * the component registry used by templates. BindMiscControlScripts describes to the binder what
 * scripts may call, partly through the classes' own BindScript methods and partly here.
 * RegisterMiscControlTypes registers the component classes and then declares which of their fields
 * a template can set. The two lists are independent: a class can be registered without being bound
 * here, as NotchRect is, or bound without being a component, as UIFix is. Names are plain strings,
 * so a renamed member does not change what scripts and templates must write.
 */
#include "ui/controls/misc/misc_scripts.h"
#include "platform/core/component.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/slider.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/auto_round_links.h"
#include "ui/controls/misc/dialog.h"
#include "ui/controls/misc/dialog_manager.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/controls/misc/follow_ui.h"
#include "ui/controls/misc/graphics.h"
#include "ui/controls/misc/image_ex.h"
#include "ui/controls/misc/load_url_imag.h"
#include "ui/controls/misc/localization.h"
#include "ui/controls/misc/notch_rect.h"
#include "ui/controls/misc/ui_expand_size.h"
#include "ui/controls/misc/ui_extend_engine.h"
#include "ui/controls/misc/ui_fix.h"
#include "ui/controls/misc/ui_utils.h"

// Writes to color go through SetColor, while m_whidth is bound as a bare field, so a script's
// write to it runs no code of LineImage. Templates use the same spelling of m_whidth.
void LineImage::BindScript(ScriptBinder& b) {
    b.Class<LineImage>()
        .Method("SetPos", &LineImage::SetPos)
        .Property(
            "color", [](LineImage& self) { return self.GetColor(); },
            [](LineImage& self, engine::Color c) { self.SetColor(c); })
        .Field("m_whidth", &LineImage::m_whidth);
}

// Only the index setter is bound; the sprites list itself is filled from the template table in
// RegisterMiscControlTypes.
void ImageScale9::BindScript(ScriptBinder& b) {
    b.Class<ImageScale9>().Method("SetSpriteIndex", &ImageScale9::SetSpriteIndex);
}

void Liquid2DController::BindScript(ScriptBinder& b) {
    b.Class<Liquid2DController>()
        .Method("SetEffectImage", &Liquid2DController::SetEffectImage)
        .Method("SetLiquidHeight", &Liquid2DController::SetLiquidHeight);
}

// Adds to the binder it is given and keeps no state of its own, so each script environment needs
// its own call before its scripts use these classes.
void BindMiscControlScripts(ScriptBinder& b) {
    LineImage::BindScript(b);
    ImageScale9::BindScript(b);
    Liquid2DController::BindScript(b);
    AutoImageBg::BindScript(b);
    AutoRoundControlLinks::BindScript(b);
    UIWidgetImageSetters::BindScript(b);
    // One script name covers a call with two arguments and one with three. The short form leaves
    // the accuracy to C++, which a function pointer could not do for a default argument, since its
    // type carries none.
    b.Class<UIFix>()
        .Static("SetSliderValue", [](engine::Slider* s, float v) { UIFix::SetSliderValue(s, v); })
        .Static("SetSliderValue",
                [](engine::Slider* s, float v, float accuracy) { UIFix::SetSliderValue(s, v, accuracy); });
    using E = UIExtendEngine;
    // Each cast picks one C++ overload, because the bare name of an overloaded function does not
    // say which address to bind. The five WorldReferToUI entries share one script name and differ
    // in the number and types of their arguments: a transform or a point first, then a graphic, or
    // a rectangle with a canvas and, in two forms, a second camera. Functions bound without a
    // cast, such as PointToNormalized, must stay free of overloads or they need one too.
    b.Class<UIExtendEngine>()
        .Static("WorldReferToUI",
                static_cast<engine::Vector2 (*)(engine::Transform*, engine::Camera*, engine::Graphic*)>(
                    &E::WorldReferToUI))
        .Static("WorldReferToUI",
                static_cast<engine::Vector2 (*)(engine::Vector3, engine::Camera*, engine::Graphic*)>(
                    &E::WorldReferToUI))
        .Static("WorldReferToUI",
                static_cast<engine::Vector2 (*)(engine::Transform*, engine::Camera*, engine::RectTransform*,
                                                engine::Canvas*, engine::Camera*)>(&E::WorldReferToUI))
        .Static("WorldReferToUI",
                static_cast<engine::Vector2 (*)(engine::Vector3, engine::Camera*, engine::RectTransform*,
                                                engine::Canvas*, engine::Camera*)>(&E::WorldReferToUI))
        .Static("WorldReferToUI",
                static_cast<engine::Vector2 (*)(engine::Transform*, engine::Camera*, engine::RectTransform*,
                                                engine::Canvas*)>(&E::WorldReferToUI))
        .Static("FixedPositionInCanvas",
                static_cast<void (*)(engine::RectTransform*, engine::Canvas*)>(&E::FixedPositionInCanvas))
        .Static("FixedPositionInCanvas",
                static_cast<void (*)(engine::RectTransform*, engine::Canvas*, engine::Rect)>(
                    &E::FixedPositionInCanvas))
        .Static("WorldToLocalPointInRectangle",
                static_cast<engine::Vector2 (*)(engine::Transform*, engine::Camera*, engine::Canvas*,
                                                engine::Camera*)>(&E::WorldToLocalPointInRectangle))
        .Static("WorldToLocalPointInRectangle",
                static_cast<engine::Vector2 (*)(engine::Vector3, engine::Camera*, engine::Canvas*,
                                                engine::Camera*)>(&E::WorldToLocalPointInRectangle))
        .Static("LocalPointToRefer", &E::LocalPointToRefer)
        .Static("PointToNormalized", &E::PointToNormalized)
        .Static("NormalizedToPoint", &E::NormalizedToPoint)
        // The corners come back as a list (bottom left, top left, top right, bottom right).
        .Static("GraphicLocalCornersForVertexHelper",
                [](engine::Graphic* graphic) {
                    // The C++ function fills an array passed by reference, which a script has no
                    // way to supply, so the lambda owns the array and returns its content.
                    std::array<engine::Vector3, 4> corners{};
                    E::GraphicLocalCornersForVertexHelper(graphic, corners);
                    // The list has four entries whatever the graphic, because the array's size is
                    // fixed.
                    return std::vector<engine::Vector3>(corners.begin(), corners.end());
                })
        .Static("GraphicLocalRectForVertexHelper",
                static_cast<engine::Rect (*)(engine::Graphic*)>(&E::GraphicLocalRectForVertexHelper))
        .Static("GraphicDrawingDimensionsForVertexHelper",
                [](engine::Graphic* graphic, engine::Sprite* graphicSprite, bool shouldPreserveAspect) {
                    // Naming all three parameters here fixes the script's signature and lets C++
                    // choose the matching function.
                    return E::GraphicDrawingDimensionsForVertexHelper(graphic, graphicSprite,
                                                                      shouldPreserveAspect);
                })
        .Static("TransRectToBounds", &E::TransRectToBounds)
        .Static("IsCenterPointInRectanle",
                [](engine::Graphic* a, engine::Graphic* b) {
                    // The C++ function also writes a point; the script form drops it and returns
                    // only the function's result. Inside this lambda b is the second graphic and
                    // hides the binder, which is not captured.
                    engine::Vector2 point{};
                    return E::IsCenterPointInRectanle(a, b, point);
                })
        .Static("MarkLayoutForRebuild", &E::MarkLayoutForRebuild)
        .Static("CopyRectTransformFrom", &E::CopyRectTransformFrom)
        .Static("AlignRectTransformFrom",
                static_cast<void (*)(engine::Graphic*, engine::Graphic*)>(&E::AlignRectTransformFrom))
        .Static("AlignRectTransformFrom",
                [](engine::Graphic* self, std::int32_t selfAnchor, engine::Vector2 selfOffsetPos,
                   engine::Graphic* from, std::int32_t fromAnchor, engine::Vector2 fromOffsetPos) {
                    // Scripts pass anchors as integers. The cast does not check them, so a script
                    // must pass a number that TextAnchor declares; the same holds for
                    // GetTextAnchorPivot below.
                    E::AlignRectTransformFrom(self, static_cast<TextAnchor>(selfAnchor), selfOffsetPos, from,
                                              static_cast<TextAnchor>(fromAnchor), fromOffsetPos);
                })
        .Static("IdentityStreech", &E::IdentityStreech)
        .Static("LeftDownStreech", &E::LeftDownStreech)
        .Static("MidDownStreech", &E::MidDownStreech)
        .Static("RightDownStreech", &E::RightDownStreech)
        .Static("GetTextAnchorPivot",
                [](std::int32_t anchor) { return E::GetTextAnchorPivot(static_cast<TextAnchor>(anchor)); })
        .Static("ToCoordinate",
                static_cast<engine::Vector3 (*)(const std::vector<float>&)>(&E::ToCoordinate));
    // The two SetActive forms are told apart by their first argument, a game object or a
    // component.
    b.Class<UIUtils>()
        .Static("SetActive", static_cast<void (*)(engine::GameObject*, bool)>(&UIUtils::SetActive))
        .Static("SetActive", static_cast<void (*)(engine::Component*, bool)>(&UIUtils::SetActive))
        .Static("GetButtonText", &UIUtils::GetButtonText)
        .Static("SetButtonText", &UIUtils::SetButtonText);
    // The three values have a getter and no setter, and each getter returns a copy, so changing a
    // colour read from GREY_COLOR does not alter the constant.
    b.Class<UIExUtil>()
        .Static("ColorDot", &UIExUtil::ColorDot)
        .StaticProperty("GREY_COLOR", [] { return UIExUtil::GREY_COLOR; })
        .StaticProperty("RATIO_UPPER", [] { return UIExUtil::RATIO_UPPER; })
        .StaticProperty("RATIO_LOWER", [] { return UIExUtil::RATIO_LOWER; });
    b.Class<UIFollow3D>().Method("SetTarget", &UIFollow3D::SetTarget).Field("target", &UIFollow3D::target);
    // uiCamer is static, so one value serves every ObjFollowUI and a script sets it on the class;
    // trans belongs to each component and can also come from a template.
    b.Class<ObjFollowUI>()
        .Base<engine::Component>()
        .Field("trans", &ObjFollowUI::trans)
        .StaticField("uiCamer", &ObjFollowUI::uiCamer);
    // The same five fields stand in the template table below, so a field added or renamed has to
    // be changed in both places.
    b.Class<UIExpandSize>()
        .Base<engine::Component>()
        .Field("base_transform", &UIExpandSize::base_transform)
        .Field("expend_width", &UIExpandSize::expend_width)
        .Field("expend_width_value", &UIExpandSize::expend_width_value)
        .Field("expend_height", &UIExpandSize::expend_height)
        .Field("expend_height_value", &UIExpandSize::expend_height_value);
    // CachedRect has no setter. Writing Width or Height changes the size, while writing a corner
    // moves the element and keeps its size. The base given is engine::Component, not the direct
    // base AbsComMono, which is not bound here.
    b.Class<LightLayout>()
        .Base<engine::Component>()
        .Property("CachedRect", &LightLayout::CachedRect)
        .Property("Width", &LightLayout::Width, &LightLayout::SetWidth)
        .Property("Height", &LightLayout::Height, &LightLayout::SetHeight)
        .Property("TopLeft", &LightLayout::TopLeft, &LightLayout::SetTopLeft)
        .Property("TopRight", &LightLayout::TopRight, &LightLayout::SetTopRight)
        .Property("BottomLeft", &LightLayout::BottomLeft, &LightLayout::SetBottomLeft)
        .Property("BottomRight", &LightLayout::BottomRight, &LightLayout::SetBottomRight);
    b.Class<GameObjectScript>().Base<engine::Component>().Method(
        "ToggleValueChangeOpposite", &GameObjectScript::ToggleValueChangeOpposite);
    // FlyPhase and positionEnd go through accessors, so a script's write runs their setters; the
    // three fields are written directly.
    b.Class<FlyItem>()
        .Base<engine::Component>()
        .Method("Show", &FlyItem::Show)
        .Property("FlyPhase", &FlyItem::FlyPhase, &FlyItem::SetFlyPhase)
        .Property("positionEnd", &FlyItem::positionEnd, &FlyItem::SetpositionEnd)
        .Field("maxOffset", &FlyItem::maxOffset)
        .Field("m_ItemId", &FlyItem::m_ItemId)
        .Field("isFlyOver", &FlyItem::isFlyOver);
    b.Class<NewFunctionAlert>()
        .Base<engine::Component>()
        .Field("ids", &NewFunctionAlert::ids)
        .Field("positionIds", &NewFunctionAlert::positionIds)
        .Field("subPositionIds", &NewFunctionAlert::subPositionIds)
        .Property("subs", [](NewFunctionAlert& a) {
            // Scripts see the flags as numbers: {true, false} becomes {1, 0}. They have to compare
            // with 1, because 0 counts as true in Lua. The list is built anew on each read, so
            // changing it does not change subs.
            std::vector<std::int32_t> flags;
            for (bool sub : a.subs)
                flags.push_back(sub ? 1 : 0);
            return flags;
        });
    b.Class<LoadUrlImag>().Method("LoadRes", &LoadUrlImag::LoadRes).StaticProperty("Instance", [] {
        // Read at each access rather than once at binding, so scripts get whatever Instance refers
        // to at that moment.
        return LoadUrlImag::Instance.Get();
    });
}

// The string is the name a template writes for the class, so it is part of the template data and
// has to stay the same when the C++ class is renamed.
void RegisterMiscControlTypes() {
    engine::ComponentTypes::Register<Rw::Quix::Dialog>("Dialog");
    engine::ComponentTypes::Register<Rw::Quix::MessageDialog>("MessageDialog");
    engine::ComponentTypes::Register<Rw::Quix::SelectDialog>("SelectDialog");
    engine::ComponentTypes::Register<Rw::Quix::DialogManager>("DialogManager");
    engine::ComponentTypes::Register<Rw::Localization::LocalizationMono>("LocalizationMono");
    engine::ComponentTypes::Register<LineImage>("LineImage");
    engine::ComponentTypes::Register<ImageCircle>("ImageCircle");
    engine::ComponentTypes::Register<ImageScale9>("ImageScale9");
    engine::ComponentTypes::Register<ImageAutoScreen>("ImageAutoScreen");
    engine::ComponentTypes::Register<Liquid2DController>("Liquid2DController");
    // The types of image_ex.h and, further down, those of AutoRoundControlLinks register
    // themselves; a new type of theirs belongs there and not in this list.
    RegisterImageExTypes();
    engine::ComponentTypes::Register<UIFollow3D>("UIFollow3D");
    engine::ComponentTypes::Register<ObjFollowUI>("ObjFollowUI");
    engine::ComponentTypes::Register<UIExpandSize>("UIExpandSize");
    engine::ComponentTypes::Register<GameObjectScript>("GameObjectScript");
    engine::ComponentTypes::Register<NotchRect>("NotchRect");
    engine::ComponentTypes::Register<LightLayout>("LightLayout");
    engine::ComponentTypes::Register<FlyItem>("FlyItem");
    engine::ComponentTypes::Register<NewFunctionAlert>("NewFunctionAlert");
    engine::ComponentTypes::Register<LoadUrlImag>("LoadUrlImag");
    AutoRoundControlLinks::RegisterTypes();
    // The fields a template sets.
    static const bool fields = [] {
        using engine::resource_detail::TemplateFields;
        // Each table is opened under the same name its class was registered with above. Classes
        // without a table here, such as FlyItem and LightLayout, get no template fields from this
        // function.
        TemplateFields<LineImage>("LineImage")
            .Float("m_whidth", &LineImage::m_whidth)
            .BuiltIn<engine::Material>("black", &LineImage::black)
            .BuiltIn<engine::Material>("yellow", &LineImage::yellow);
        TemplateFields<ImageScale9>("ImageScale9")
            .BuiltInList<engine::Sprite>("sprites", &ImageScale9::sprites);
        TemplateFields<Liquid2DController>("Liquid2DController")
            .ComponentOf<engine::Image>("EffectImg", &Liquid2DController::EffectImg);
        // Only trans can be set here; the static uiCamer is left to scripts and C++ code.
        TemplateFields<ObjFollowUI>("ObjFollowUI")
            .ComponentOf<engine::Transform>("trans", &ObjFollowUI::trans);
        using E = UIExpandSize;
        TemplateFields<E>("UIExpandSize")
            .ComponentOf<engine::RectTransform>("base_transform", &E::base_transform)
            .Bool("expend_width", &E::expend_width)
            .Float("expend_width_value", &E::expend_width_value)
            .Bool("expend_height", &E::expend_height)
            .Float("expend_height_value", &E::expend_height_value);
        // Both default to 0, and with both at 0 NotchRect::Start leaves the rectangle's size as it
        // is.
        TemplateFields<NotchRect>("NotchRect")
            .Float("top", &NotchRect::top)
            .Float("bottom", &NotchRect::bottom);
        using N = NewFunctionAlert;
        // Here subs is a list of booleans, whereas its script property turns it into numbers.
        TemplateFields<N>("NewFunctionAlert")
            .TextList("ids", &N::ids)
            .BoolList("subs", &N::subs)
            .TextList("positionIds", &N::positionIds)
            .TextList("subPositionIds", &N::subPositionIds);
        // The value itself is unused. It lets a static's initialiser run the declarations above
        // once per process, however often this function is called, while the Register calls run
        // every time.
        return true;
    }();
    (void)fields;
}

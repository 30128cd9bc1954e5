// SceneLoadWindow as the scripts and templates see it, and the battle's UI-controls seam answered by it.
#include "battle/units/seam_operations.h"
#include "foundation/base/delegate.h"
#include "platform/core/component.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "ui/controls/screens/scene_load_window.h"
#include "ui/controls/screens/ui_controls_startup.h"

namespace {

using LoadAction = Delegate<void()>;

// An empty delegate must become an empty function. The screen tests callBack before calling it,
// and a lambda around an empty delegate would pass that test and then call nothing valid.
std::function<void()> LoadScriptAction(const LoadAction& action) {
    if (!action) return nullptr;
    // The delegate is captured by value, so it lives as long as the timer or animation that holds
    // the function.
    return [action] { action(); };
}

}  // namespace

// Methods that take a callback are bound through lambdas, which turn the script's delegate into a
// std::function; the others are bound directly. Overloads are entered one by one under the same
// name with different parameter lists. This list is separate from the template fields in
// RegisterSceneLoadWindow, so a new part has to be added to both to be filled from a template and
// reachable from scripts.
void SceneLoadWindow::BindScript(ScriptBinder& b) {
    using W = SceneLoadWindow;
    // The instance is read through a function on access, so a script gets the current screen, or
    // null when there is none.
    b.Class<SceneLoadWindow>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return W::Instance(); })
        .Method("ShowJpgView", [](W& w, LoadAction cb, float closeTime,
                                  bool del) { w.ShowJpgView(LoadScriptAction(cb), closeTime, del); })
        .Method("ShowJpgViewByParent",
                [](W& w, LoadAction cb, engine::Transform* parent, bool del) {
                    w.ShowJpgViewByParent(LoadScriptAction(cb), parent, del);
                })
        .Method("ShowBackView", [](W& w, LoadAction cb) { w.ShowBackView(LoadScriptAction(cb)); })
        .Method("ShowBackView",
                [](W& w, LoadAction cb, engine::Transform* parent) {
                    w.ShowBackView(LoadScriptAction(cb), parent);
                })
        .Method("ShowBackView", [](W& w, LoadAction cb, engine::Transform* parent,
                                   bool del) { w.ShowBackView(LoadScriptAction(cb), parent, del); })
        .Method("ShowFightLoadView", [](W& w, LoadAction cb) { w.ShowFightLoadView(LoadScriptAction(cb)); })
        .Method("ShowFireOpenView", [](W& w, LoadAction cb) { w.ShowFireOpenView(LoadScriptAction(cb)); })
        .Method("CloseFightLoadView", &W::CloseFightLoadView)
        .Method("CloseView", [](W& w, LoadAction cb) { w.CloseView(LoadScriptAction(cb)); })
        .Method(
            "ShowCloudOpenView",
            [](W& w, LoadAction cb, bool autoClose) { w.ShowCloudOpenView(LoadScriptAction(cb), autoClose); })
        .Method("ShowCloudOpenView",
                [](W& w, LoadAction cb, float delay, bool autoClose) {
                    w.ShowCloudOpenView(LoadScriptAction(cb), delay, autoClose);
                })
        .Method("ClearCloudOpenView", &W::ClearCloudOpenView)
        .Method("SetMask", &W::SetMask)
        .Field("bg", &W::bg)
        .Field("pFightLoad", &W::pFightLoad)
        .Field("pBottom", &W::pBottom)
        .Field("bg1", &W::bg1)
        .Field("bg2", &W::bg2)
        .Field("obj3", &W::obj3)
        .Field("bg3", &W::bg3)
        .Field("grp_new", &W::grp_new)
        .Field("mask", &W::mask)
        .Field("img_pro", &W::img_pro)
        .Field("proHandle", &W::proHandle)
        .Field("txt_tip", &W::txt_tip)
        .Field("txt_pro", &W::txt_pro);
}

// Notes this class as the one that answers IUIControlsLinks for the operations overridden below.
SceneLoadWindowLinks::SceneLoadWindowLinks() {
    NoteSeamOwner<IUIControlsLinks, SceneLoadWindowLinks>();
}

// The screen is looked up on each call because it can come and go between calls. Without one, the
// qualified call runs the base version directly, where a plain call would come back here without
// end. The callback goes along, so its fate is left to the base.
void SceneLoadWindowLinks::SceneLoadWindowShowJpgView(std::function<void()> callback, float autoCloseDelay,
                                                      bool clearHpPanels) {
    SceneLoadWindow* w = SceneLoadWindow::Instance();
    if (!w)
        return IUIControlsLinks::SceneLoadWindowShowJpgView(std::move(callback), autoCloseDelay,
                                                            clearHpPanels);
    w->ShowJpgView(std::move(callback), autoCloseDelay, clearHpPanels);
}

void SceneLoadWindowLinks::SceneLoadWindowCloseView(std::function<void()> callback) {
    SceneLoadWindow* w = SceneLoadWindow::Instance();
    // The callback is moved on just one of the two paths, so it reaches either the base or the
    // screen intact.
    if (!w) return IUIControlsLinks::SceneLoadWindowCloseView(std::move(callback));
    w->CloseView(std::move(callback));
}

void SceneLoadWindowLinks::CloseFightLoadView() {
    SceneLoadWindow* w = SceneLoadWindow::Instance();
    if (!w) return IUIControlsLinks::CloseFightLoadView();
    w->CloseFightLoadView();
}

void SceneLoadWindowLinks::ClearCloudOpenView() {
    SceneLoadWindow* w = SceneLoadWindow::Instance();
    if (!w) return IUIControlsLinks::ClearCloudOpenView();
    w->ClearCloudOpenView();
}

// Makes the type known by name and describes how a template's entries fill its parts.
void RegisterSceneLoadWindow() {
    engine::ComponentTypes::Register<SceneLoadWindow>("SceneLoadWindow");
    // The initialiser of a local static runs on the first call alone, so the field table is filled
    // once, while the type registration above is repeated with each call.
    static const bool fields = [] {
        using W = SceneLoadWindow;
        // The strings are the keys used in the templates and must match them exactly. ComponentOf
        // fills a field that refers to a component, Object one that refers to a game object.
        engine::resource_detail::TemplateFields<W>("SceneLoadWindow")
            .ComponentOf<engine::Image>("bg", &W::bg)
            .ComponentOf<engine::Transform>("pFightLoad", &W::pFightLoad)
            .ComponentOf<engine::Transform>("pBottom", &W::pBottom)
            .Object("bg1", &W::bg1)
            .Object("bg2", &W::bg2)
            .Object("obj3", &W::obj3)
            .ComponentOf<engine::Image>("bg3", &W::bg3)
            .Object("grp_new", &W::grp_new)
            .Object("mask", &W::mask)
            .ComponentOf<engine::Image>("img_pro", &W::img_pro)
            .ComponentOf<engine::Image>("proHandle", &W::proHandle)
            .ComponentOf<engine::Text>("txt_tip", &W::txt_tip)
            .ComponentOf<engine::Text>("txt_pro", &W::txt_pro);
        return true;
    }();
    (void)fields;
}

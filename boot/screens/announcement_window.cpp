/*
 * Places, fills and closes the announcement dialog. Init has to run before Start, because Start
 * looks up the widgets and copies the texts from the stored arguments just once. Both buttons and
 * forceHide end in ClickClose, which destroys the object and then runs the callback. Widgets that
 * are not found are skipped, so a template with a part missing still gives a window.
 */
#include "boot/screens/announcement_window.h"

#include <exception>

#include "foundation/patch/patch_hook.h"
#include "platform/io/player_prefs.h"
#include "platform/types/component_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "ui/framework/windows/window_manager.h"
#include "util/p.h"

namespace {

// Gives null for a null parent, an unknown path or an object without a T, so callers can chain
// lookups and test the result once.
template <class T>
T* AnnouncementPart(engine::Transform* parent, const char* path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? found->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void AnnouncementWindow::RegisterTemplateType() {
    engine::ComponentTypes::Register<AnnouncementWindow>("AnnouncementWindow");
}

// Works in one pass: the four characters a, \, n, b become three, with a line break in the middle.
// A backslash at the very end, or before another character, is copied as it is.
std::string AnnouncementWindow::LineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void AnnouncementWindow::Awake() {
    RW_PATCH(AnnouncementWindow, Awake);
    // A second window does not replace the first as the instance.
    if (!s_instance) s_instance = this;
}

void AnnouncementWindow::OnDestroy() {
    RW_PATCH(AnnouncementWindow, OnDestroy);
    // Only the registered window clears the reference, so the end of a second one leaves the first
    // reachable.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void AnnouncementWindow::Init(InitArgs _arg) {
    RW_PATCH(AnnouncementWindow, Init, _arg);
    arg = std::move(_arg);
    GetGameObject()->SetName("AnnouncementWindow");
    WindowManager* windows = WindowManager::Instance();
    engine::Canvas* canvas = windows ? windows->Canvas() : nullptr;
    engine::Transform* top = canvas ? canvas->GetTransform()->Find("AlwaysTop") : nullptr;
    if (top)
        GetTransform()->SetParent(top, false);
    else
        P::LogError(
            "AnnouncementWindow: the window manager's canvas has no AlwaysTop; shown without a parent");
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        // Anchors in the parent's corners with zero offsets make the window exactly as large as
        // its parent, at any screen size.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void AnnouncementWindow::Start() {
    RW_PATCH(AnnouncementWindow, Start);
    InitWidget();
    InitData();
}

void AnnouncementWindow::InitWidget() {
    RW_PATCH(AnnouncementWindow, InitWidget);
    // Without "offset" the texts and the close button stay null, but the mask is looked up from
    // the root and can still close the window.
    engine::Transform* offset = GetTransform()->Find("offset");
    offsetP = offset;
    title = AnnouncementPart<engine::Text>(offset, "title");
    content = AnnouncementPart<engine::Text>(offset, "Scroll View/Viewport/Content/desc");
    closeBtn = AnnouncementPart<engine::Button>(offset, "closeBtn");
    maskBtn = AnnouncementPart<engine::Button>(GetTransform(), "clickMask");
}

void AnnouncementWindow::InitData() {
    RW_PATCH(AnnouncementWindow, InitData);
    for (engine::Button* button : {closeBtn.Get(), maskBtn.Get()})
        if (button) button->onClick.AddListener(engine::Owned(this, [this] { ClickClose(); }));
    // Comes after the listeners, so a window without arguments can still be closed.
    if (!arg) return;
    if (engine::Text* t = title.Get()) t->SetText(arg->title);
    if (engine::Text* t = content.Get()) t->SetText(LineBreaks(arg->content));
}

void AnnouncementWindow::Show() {
    RW_PATCH(AnnouncementWindow, Show);
    GetGameObject()->SetActive(true);
    isClose = false;
    engine::PlayerPrefs::SetInt(kShownKey, arg ? arg->id : -1);
}

void AnnouncementWindow::ClickClose() {
    RW_PATCH(AnnouncementWindow, ClickClose);
    isClose = true;
    // Copied out first, because arg belongs to the window that the next line destroys.
    std::function<void()> callback = arg ? arg->callback : nullptr;
    engine::Object::Destroy(GetGameObject());
    if (!callback) return;
    try {
        // An exception derived from std::exception is logged and goes no further, so it does not
        // reach the button's click event or the script that called.
        callback();
    } catch (const std::exception& e) {
        P::LogError(std::string("AnnouncementWindow: the close action failed: ") + e.what());
    }
}

void AnnouncementWindow::forceHide() {
    RW_PATCH(AnnouncementWindow, forceHide);
    // Keeps the callback from running again after a close. isClose starts as false, so a window
    // that was never shown is closed too, callback included.
    if (!isClose) ClickClose();
}

void AnnouncementWindow::BindScript(ScriptBinder& b) {
    b.Class<AnnouncementWindow>()
        .StaticProperty("instance", [] { return instance(); })
        .Method("Show", &AnnouncementWindow::Show)
        .Method("forceHide", &AnnouncementWindow::forceHide)
        .Method("ClickClose", &AnnouncementWindow::ClickClose)
        .Field("isClose", &AnnouncementWindow::isClose);
}

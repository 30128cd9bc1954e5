/*
 * Feeds texts to a scrolling strip and creates that strip on demand. Show hands a text to the
 * instance, or parks it in s_waiting and starts one load; OnTemplate then makes the instance and
 * passes the parked texts to Add. Update works as a two-state machine on isShow: it either moves
 * the current text left or waits out the interval and takes the next from messages. preTime holds
 * the moment the last text left, and Close sets it back so that no pause applies.
 */
#include "ui/controls/screens/marquee_window.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "ui/framework/windows/window_manager.h"
#include "util/asset_utility.h"
#include "util/p.h"

// Members are listed by hand, so a new one must be added here too, or a copy gets its default
// value.
MarqueeWindow::MarqueeWindow(const MarqueeWindow& other)
    : AbsComMono(other),
      panel(other.panel),
      content(other.content),
      speed(other.speed),
      interval(other.interval),
      maxCount(other.maxCount),
      messages(other.messages),
      startX(other.startX),
      isShow(other.isShow),
      preTime(other.preTime),
      width(other.width) {}

void MarqueeWindow::Show(const std::string& mes, bool force) {
    RW_PATCH_STATIC(MarqueeWindow, Show, mes, force);
    if (mes.empty()) return;
    if (MarqueeWindow* marquee = instance()) {
        marquee->Add(mes, force);
        return;
    }
    s_waiting.emplace_back(mes, force);
    if (isLoading) return;
    // Raised before the load starts, because OnTemplate lowers it. Were the callback to run inside
    // Load, raising the flag afterwards would leave it up and block later loads.
    isLoading = true;
    try {
        ResourceManager::Load<engine::GameObject>(AssetUtility::GetUIPrefabAsset(kTemplateName), &OnTemplate,
                                                  eResCachePolicy::PermanentCache);
    } catch (...) {
        // Runs the failure path before passing the exception on: it lowers isLoading and empties
        // the waiting list, so a later Show can load again.
        OnTemplate(nullptr);
        throw;
    }
}

void MarqueeWindow::OnTemplate(engine::GameObject* original) {
    isLoading = false;
    std::vector<std::pair<std::string, bool>> waiting;
    // Taken out first, so s_waiting is empty whether or not a marquee results.
    waiting.swap(s_waiting);
    if (original && !instance()) {
        auto layer = WindowManager::parentDic.find(WindowBase::WindowSortType::AlwaysTop);
        engine::Transform* parent = layer == WindowManager::parentDic.end() ? nullptr : layer->second.Get();
        engine::GameObject* copy = engine::Object::Instantiate(original, parent, false);
        engine::Transform* t = copy->GetTransform();
        t->SetAsFirstSibling();
        copy->SetActive(true);
        t->SetLocalScale(engine::Vector3::One());
        t->SetLocalPosition(engine::Vector3{});
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(engine::Vector2{});
        // Under an inactive layer the component has not woken yet: it is the instance all the same.
        if (!instance()) s_instance = copy->GetComponentInChildren<MarqueeWindow>(true);
    }
    MarqueeWindow* marquee = instance();
    if (!marquee) {
        std::string dropped;
        for (const auto& [text, force] : waiting)
            dropped += (dropped.empty() ? "" : " | ") + text;
        P::LogError("MarqueeWindow: the template " + std::string(kTemplateName) + " gave no marquee; " +
                    std::to_string(waiting.size()) + " text(s) dropped: " + dropped);
        return;
    }
    // Each forced text goes to the very front, so later ones overtake earlier ones: A, forced B,
    // forced C are shown as C, B, A.
    for (const auto& [text, force] : waiting)
        marquee->Add(text, force);
}

void MarqueeWindow::Close() {
    RW_PATCH_STATIC(MarqueeWindow, Close);
    MarqueeWindow* marquee = instance();
    if (!marquee) return;
    marquee->messages.clear();
    if (marquee->panel) marquee->panel->SetActive(false);
    marquee->preTime = kIdlePreTime;
    marquee->isShow = false;
}

void MarqueeWindow::Reset() {
    s_instance = nullptr;
    s_waiting.clear();
    isLoading = false;
}

void MarqueeWindow::Add(const std::string& mes, bool force) {
    RW_PATCH(MarqueeWindow, Add, mes, force);
    // A negative maxCount means no limit. The size is tested before the new text goes in: with
    // maxCount 10 the eleventh text is still added, and the twelfth first removes the entry at
    // index 10.
    if (maxCount >= 0 && static_cast<int>(messages.size()) > maxCount)
        messages.erase(messages.begin() + maxCount);
    if (force)
        messages.insert(messages.begin(), mes);
    else
        messages.push_back(mes);
}

void MarqueeWindow::Awake() {
    RW_PATCH(MarqueeWindow, Awake);
    if (!s_instance) s_instance = this;
}

void MarqueeWindow::Start() {
    RW_PATCH(MarqueeWindow, Start);
    if (content) startX = content->GetTransform()->LocalPosition().x;
}

void MarqueeWindow::Update() {
    RW_PATCH(MarqueeWindow, Update);
    if (!content) return;
    engine::Transform* t = content->GetTransform();
    MarqueeWindow* shown = instance() ? instance() : this;
    if (isShow) {
        engine::Vector3 at = t->LocalPosition();
        const float x = at.x - engine::Time::DeltaTime() * speed;
        // With startX 400 and a width of 300 the text ends below x = -700. At speed 100 it covers
        // those 1100 units in about 11 seconds.
        if (x < startX - width - kExitDistance) {
            if (shown->panel) shown->panel->SetActive(false);
            isShow = false;
            // The pause counts from the end of a text, not from its start, so long texts do not
            // shorten it.
            preTime = engine::Time::GetTime();
        } else {
            at.x = x;
            t->SetLocalPosition(at);
        }
        return;
    }
    // The initial preTime of -999 makes the difference at least 999, so the first text does not
    // wait out an interval of 20.
    if (messages.empty() || !(engine::Time::GetTime() - preTime > interval)) return;
    content->SetText(messages.front());
    engine::Vector3 at = t->LocalPosition();
    at.x = startX;
    t->SetLocalPosition(at);
    // Measured after SetText, since the width belongs to the new text and decides when it has
    // left.
    width = content->PreferredWidth();
    messages.erase(messages.begin());
    isShow = true;
    if (shown->panel) shown->panel->SetActive(true);
}

void MarqueeWindow::Register() {
    engine::ComponentTypes::Register<MarqueeWindow>("MarqueeWindow");
    // A static local is initialised once, so repeated calls do not describe the fields again.
    static const bool fields = [] {
        engine::resource_detail::TemplateFields<MarqueeWindow>("MarqueeWindow")
            .Object("panel", &MarqueeWindow::panel)
            .ComponentOf<engine::Text>("content", &MarqueeWindow::content)
            .Float("speed", &MarqueeWindow::speed)
            .Float("interval", &MarqueeWindow::interval)
            .Int("maxCount", &MarqueeWindow::maxCount);
        return true;
    }();
    (void)fields;
}

void MarqueeWindow::BindScript(ScriptBinder& b) {
    using M = MarqueeWindow;
    b.Class<MarqueeWindow>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return M::instance(); })
        .StaticProperty("isLoading", [] { return M::isLoading; })
        .Static("Show", [](const std::string& mes, bool force) { M::Show(mes, force); })
        .Static("Close", [] { M::Close(); })
        .Method("Add", &M::Add)
        .Field("speed", &M::speed)
        .Field("interval", &M::interval)
        .Field("maxCount", &M::maxCount)
        .Field("messages", &M::messages)
        .Field("isShow", &M::isShow)
        .Field("preTime", &M::preTime)
        .Field("startX", &M::startX)
        .Field("width", &M::width);
}

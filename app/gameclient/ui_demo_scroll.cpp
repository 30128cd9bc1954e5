#include "app/gameclient/ui_demo_scroll.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/controls/lists/zoom_scroll_view.h"
#include "ui/framework/windows/window_manager.h"

namespace gameclient {
namespace {

// Down, 20 pixels left (past the drag threshold: the drag counts from there), one card further,
// up there.
constexpr int kCarouselTouchFrames = 4;
constexpr engine::TouchPhase kCarouselPhase[kCarouselTouchFrames] = {
    engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Moved,
    engine::TouchPhase::Ended};

ZoomScrollView* CurrentDemoCarousel(const WindowManager& m) {
    const WindowBase* current = m.CurrentWindow();
    if (!current || current->WindowID != "DemoListWindow") return nullptr;
    return current->GetGameObject()->GetComponentInChildren<ZoomScrollView>();
}

// The carousel's canvas camera as the event system sees it (none for an overlay canvas).
engine::Camera* CarouselEventCamera(const ZoomScrollView& view) {
    const auto* graphic = view.GetGameObject()->GetComponent<engine::Graphic>();
    const engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    return canvas ? canvas->EventCamera() : nullptr;
}

// Screen pixels a finger moves along x for the content to move one card: the scroll view's own
// conversion of two screen points into its rectangle, over the distance of two cards' centres.
float CarouselCardPixels(const ZoomScrollView& view, engine::RectTransform* own, engine::Vector2 at) {
    const auto& centres = view.GridCenterList();
    if (centres.size() < 2) return 0.0f;
    engine::Camera* camera = CarouselEventCamera(view);
    engine::Vector2 a{}, b{};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, at, camera, a) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            own, engine::Vector2{at.x + 100.0f, at.y}, camera, b) ||
        b.x == a.x)
        return 0.0f;
    return (centres[1].x - centres[0].x) * 100.0f / (b.x - a.x);
}

// The snap is over, or its glide has brought the selected card to the middle of the view (the
// snap ends on the next frame without moving the content again).
bool CarouselAtRest(const ZoomScrollView& view) {
    if (view.State() == ZoomScrollView::SnapState::None) return true;
    if (view.State() != ZoomScrollView::SnapState::Reverse) return false;
    const int selected = view.CurSelectIndex();
    const auto& cards = view.GridList();
    const auto& centres = view.GridCenterList();
    if (selected < 0 || static_cast<std::size_t>(selected) >= centres.size() || !cards[0]) return false;
    const auto* content = cards[0]->GetTransform()->Parent()->GetComponent<engine::RectTransform>();
    const float middle = engine::RectTransform::GetOrAdd(view.GetGameObject())->GetRect().width * 0.5f;
    return content && std::fabs(content->AnchoredPosition().x - (middle - centres[selected].x)) < 1.0f;
}

}  // namespace

void DemoCarouselDrag::BeforeFrame(const WindowManager& manager, std::vector<engine::Touch>& touches) {
    m_view = m_done ? nullptr : CurrentDemoCarousel(manager);
    if (!m_view || m_touch >= kCarouselTouchFrames) return;
    engine::RectTransform* own = engine::RectTransform::GetOrAdd(m_view->GetGameObject());
    const auto corners = own->GetWorldCorners();
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(
        CarouselEventCamera(*m_view), (corners[0] + corners[2]) * 0.5f);
    // The press comes with the window, before its script builds the cards; the card's width is
    // taken when the finger moves on.
    if (m_touch == 2) {
        m_shift = CarouselCardPixels(*m_view, own, at);
        if (m_shift <= 0.0f) return;
    }
    const float shift[kCarouselTouchFrames] = {0.0f, -20.0f, -20.0f - m_shift, -20.0f - m_shift};
    touches.push_back({1, engine::Vector2{at.x + shift[m_touch], at.y}, {}, kCarouselPhase[m_touch]});
    ++m_touch;
}

void DemoCarouselDrag::AfterFrame() {
    ZoomScrollView* view = m_view;
    m_view = nullptr;
    if (!view || m_touch < kCarouselTouchFrames || !CarouselAtRest(*view)) return;
    m_done = true;
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    const lua::LuaRef selected = env ? env->Global("DemoScrollViews.selected") : lua::LuaRef();
    if (selected.Type() != LUA_TNUMBER) {
        engine::Debug::LogError("ui: the carousel handed the script no card");
        return;
    }
    engine::Debug::Log(fmt::format("[ui] carousel select {}", selected.As<int>()));
}

}  // namespace gameclient

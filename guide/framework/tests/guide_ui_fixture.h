#pragma once
// A guide canvas for tests that click through the UI hit test: on a 1080 x 1920 overlay canvas
// (centre 540, 960), "Below" covers the screen and takes clicks, "Button" (200 x 100 at 390, 960)
// takes clicks and carries the tag "btn", "Icon" (100 x 100 at 690, 960) the tag "img"; "Guide"
// holds the presenter P with its full-screen mask "Mask" (on top), the highlight "Clip" and "Tips".

#include <string>
#include <vector>

#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace guide_testing {

constexpr engine::Vector2 kButton{390.0f, 960.0f};
constexpr engine::Vector2 kIcon{690.0f, 960.0f};
constexpr engine::Vector2 kElsewhere{540.0f, 300.0f};

class GuideClickProbe : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { log->push_back(GetGameObject()->Name()); }
    std::vector<std::string>* log = nullptr;
};

template <class Perform>
class GuideCanvas {
public:
    GuideCanvas() {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        below = Element("Below", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        Probe(below);
        button = Element("Button", canvas, {-150.0f, 0.0f}, {200.0f, 100.0f});
        Probe(button);
        Tag(button, "btn");
        icon = Element("Icon", canvas, {150.0f, 0.0f}, {100.0f, 100.0f});
        Tag(icon, "img");
        guide = engine::GameObject::Create("Guide");
        guide->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(guide)->SetSizeDelta({1080.0f, 1920.0f});
        guide->SetActive(false);
        mask = Element("Mask", guide, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        clip = Element("Clip", mask, {0.0f, 0.0f}, {10.0f, 10.0f});
        clip->GetComponent<engine::Image>()->SetRaycastTarget(false);
        tips = engine::GameObject::Create("Tips");
        tips->GetTransform()->SetParent(guide->GetTransform(), false);
        eventMask = mask->AddComponent<VexaLib::Guide::GuideMask>();
        eventMask->clip_rectTransform = clip->GetComponent<engine::RectTransform>();
        P = guide->AddComponent<Perform>();
        P->m_clip = clip->GetComponent<engine::Image>();
        P->m_EventMask = eventMask;
        P->m_tips = tips;
        // Woken once with its references set, as a loaded canvas is, then hidden until a step.
        guide->SetActive(true);
        guide->SetActive(false);
        player.RunFrame();
    }
    ~GuideCanvas() {
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 at,
                                engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        go->AddComponent<engine::Image>();
        return go;
    }
    void Probe(engine::GameObject* go) { go->AddComponent<GuideClickProbe>()->log = &clicks; }
    VexaLib::Guide::GuideTag* Tag(engine::GameObject* go, const std::string& tag) {
        auto* guideTag = go->AddComponent<VexaLib::Guide::GuideTag>();
        guideTag->m_tag = tag;
        guideTag->m_component = go->GetComponent<engine::Image>();
        return guideTag;
    }
    // One tap: the finger down, then up, at the point.
    void Tap(engine::Vector2 at) {
        engine::Input::QueueTouches({{0, at, {}, engine::TouchPhase::Began}});
        player.RunFrame();
        engine::Input::QueueTouches({{0, at, {}, engine::TouchPhase::Ended}});
        player.RunFrame();
        player.RunFrame();
    }

    engine::Player player;
    std::vector<std::string> clicks;
    engine::GameObject *canvas = nullptr, *below = nullptr, *button = nullptr, *icon = nullptr;
    engine::GameObject *guide = nullptr, *mask = nullptr, *clip = nullptr, *tips = nullptr;
    VexaLib::Guide::GuideMask* eventMask = nullptr;
    Perform* P = nullptr;
};

}  // namespace guide_testing

/*
 * Builds a small text panel under the demo's main window, exercises it once and logs what it
 * shows. Step() drives it: until WindowManager finds the window it returns and tries again on the
 * next call, then Make() builds the chat label and the number and, in the same call, clicks the
 * link, reports the number and shows the announcement. Later steps only watch the marquee.
 * ClickLink() and ReportNumber() use m_chat and m_number without a null check, so Make() must set
 * both first.
 */
#include "app/gameclient/ui_demo_text.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/screens/marquee_window.h"
#include "ui/controls/text/emoji_asset.h"
#include "ui/controls/text/emoji_text.h"
#include "ui/controls/text/number_fonts.h"
#include "ui/framework/windows/window_manager.h"

namespace gameclient {
namespace {

constexpr const char* kDemoChat = "[smile] meet us at [0x01#guild/7=the guild hall]";
constexpr long long kDemoNumber = 123456789;
constexpr const char* kDemoAnnouncement = "The demo kingdom opens its gates";
constexpr const char* kDemoNumberFont = "battle_fontnum";

std::shared_ptr<EmojiAsset> DemoEmojiSheet() {
    return EmojiAsset::FromJson(R"({"spriteSheet": "emoji.png", "emojiSize": 32, "column": 8,
        "spriteInfoList": [{"name": "smile", "index": 2, "frameCount": 3}]})");
}

// The number font's pictures, one cell each of a small texture.
std::shared_ptr<engine::SpriteAtlas> DemoNumberAtlas() {
    // The sprites share one texture and the same 8 by 16 rectangle, so only their names tell them
    // apart, and the names are what ReportNumber() prints.
    auto texture = std::make_shared<engine::Texture2D>(64, 64, std::string(kDemoNumberFont));
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : DynamicAtlasText::DynamicKeyDics().at(kDemoNumberFont)) {
        auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 8, 16}, {0.5f, 0.5f});
        sprite->SetName(name);
        sprites.push_back(std::move(sprite));
    }
    return std::make_shared<engine::SpriteAtlas>(kDemoNumberFont, std::move(sprites));
}

engine::GameObject* DemoChild(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    // Make() fetches this component with a plain GetComponent and uses it unchecked, so it has to
    // exist on each child.
    engine::RectTransform::GetOrAdd(go);
    return go;
}

}  // namespace

void DemoTextPanel::Step() {
    if (!m_made) {
        // The step that makes the panel also returns here, so the marquee is first looked at one
        // step later.
        if (WindowManager::GetWindow("DemoMainWindow")) Make();
        return;
    }
    MarqueeWindow* marquee = MarqueeWindow::instance();
    // The strip only shows texts: touches under it reach the windows (the demo's finger on the list).
    if (marquee && marquee->content && marquee->content->RaycastTarget())
        marquee->content->SetRaycastTarget(false);
    // The flag keeps the text to one log line, however many steps the marquee stays visible.
    if (!m_marqueeSeen && marquee && marquee->isShow && marquee->content) {
        m_marqueeSeen = true;
        engine::Debug::Log("[ui] marquee " + marquee->content->text());
    }
}

void DemoTextPanel::Make() {
    m_made = true;
    WindowBase* main = WindowManager::GetWindow("DemoMainWindow");
    engine::GameObject* panel = DemoChild("DemoTextPanel", main->GetTransform());

    engine::GameObject* chatObject = DemoChild("chat", panel->GetTransform());
    // The label stays inactive until its emoji asset and font size are in place, so activation
    // finds it fully set up.
    chatObject->SetActive(false);
    auto* chatRect = chatObject->GetComponent<engine::RectTransform>();
    chatRect->SetSizeDelta({600, 60});
    chatRect->SetPivot({0, 1});
    auto* chat = chatObject->AddComponent<EmojiText>();
    chat->emojiAsset = DemoEmojiSheet();
    chat->SetFontSize(20);
    chatObject->SetActive(true);
    // Added before ClickLink() runs below; a click without this listener would leave no "[ui]
    // link" line.
    chat->OnHrefClick().AddListener([](std::string address) { engine::Debug::Log("[ui] link " + address); });
    chat->SetText(kDemoChat);
    m_chat = chat;

    engine::GameObject* numberObject = DemoChild("power", panel->GetTransform());
    // Same order as for the chat label: the images, key, atlas name and atlas are set while the
    // object is inactive.
    numberObject->SetActive(false);
    engine::GameObject* digit = DemoChild("digit", numberObject->GetTransform());
    engine::GameObject* unit = DemoChild("unit", numberObject->GetTransform());
    auto* number = numberObject->AddComponent<DynamicAtlasText>();
    number->original = digit->AddComponent<engine::Image>();
    number->Company = unit->AddComponent<engine::Image>();
    number->key = kDemoNumberFont;
    number->AtlasName = kDemoNumberFont;
    number->Init(DemoNumberAtlas());
    numberObject->SetActive(true);
    m_number = number;

    ClickLink();
    ReportNumber(kDemoNumber);
    MarqueeWindow::Show(kDemoAnnouncement, false);
}

// A click in the middle of the link's first box, from the screen as the event system gives it.
void DemoTextPanel::ClickLink() {
    EmojiText* chat = m_chat.Get();
    (void)chat->Mesh();  // lays the label out: the link boxes are known from here
    if (chat->Hrefs().empty() || chat->Hrefs().front().boxes.empty()) {
        engine::Debug::LogError("ui: the demo chat has no link to click");
        return;
    }
    // The box is in the label's local space. A box at x 10, y -30, 100 wide and 20 high gives the
    // centre (60, -20), which then goes through world space to the screen.
    const engine::Rect box = chat->Hrefs().front().boxes.front();
    const engine::Vector3 local{box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0.0f};
    const engine::Vector3 world = chat->GetTransform()->TransformPoint(local);
    const engine::Canvas* canvas = chat->GetComponentInParent<engine::Canvas>();
    engine::PointerEventData click;
    // The camera stored in the event is the one used for the projection, so the label can turn the
    // screen point back into the same local point. It is null when no canvas is found above the
    // label.
    click.pressEventCamera = canvas ? canvas->EventCamera() : nullptr;
    click.position = engine::RectTransformUtility::WorldToScreenPoint(click.pressEventCamera, world);
    chat->OnPointerClick(click);
}

void DemoTextPanel::ReportNumber(long long value) {
    DynamicAtlasText* number = m_number.Get();
    number->SetText(value, 1, false);
    std::string names;
    // Relies on SetText() having filled the images just above. Inactive ones are skipped, and an
    // active image without a sprite prints as "-", so a missing picture still shows in the line.
    for (const auto& image : number->images) {
        if (!image || !image->GetGameObject()->ActiveSelf()) continue;
        names += (names.empty() ? "" : " ") + (image->Sprite() ? image->Sprite()->Name() : std::string("-"));
    }
    // The unit's picture is held apart from the digit images, so it is added by hand and comes
    // last.
    if (number->Company && number->Company->GetGameObject()->ActiveSelf() && number->Company->Sprite())
        names += " " + number->Company->Sprite()->Name();
    engine::Debug::Log(fmt::format("[ui] number {} \u2192 {}", value, names));
}

}  // namespace gameclient

// The app update's dialog: the built-in template "Update" under the loading view, its buttons and
// the rewards of updating with their pictures.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/boot_services.h"
#include "boot/screens/res_loading.h"
#include "boot/update/procedure_update_app.h"
#include "foundation/patch/patch_hook.h"
#include "platform/http/web_request.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resource/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace Vornis {

namespace {

// A null parent or an unmatched path gives null, so lookups can be chained and a part absent from
// the template simply drops out.
engine::GameObject* UpdateDialogChild(engine::GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    engine::Transform* found = parent->GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

template <class T>
T* UpdateDialogPart(engine::GameObject* parent, const char* path) {
    engine::GameObject* go = UpdateDialogChild(parent, path);
    return go ? go->GetComponent<T>() : nullptr;
}

void UpdateDialogShow(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

// The listener is added only when both the child and its Button exist; otherwise the action is
// discarded without a log.
void UpdateDialogClick(engine::GameObject* parent, const char* path, std::function<void()> action) {
    if (auto* button = UpdateDialogPart<engine::Button>(parent, path))
        button->onClick.AddListener(engine::Unowned(std::move(action)));
}

// The notice's two characters backslash and "n" as a line break.
std::string UpdateDialogNotice(const std::string& notice) {
    std::string text;
    text.reserve(notice.size());
    for (std::size_t i = 0; i < notice.size(); ++i) {
        // The length test keeps a backslash at the very end from reading past the text, and it is
        // copied as it stands. The four characters a, backslash, n, b become three: a, line break,
        // b.
        if (notice[i] == '\\' && i + 1 < notice.size() && notice[i + 1] == 'n') {
            text += '\n';
            // Steps over the "n", which would otherwise be printed at the start of the new line.
            ++i;
        } else {
            text += notice[i];
        }
    }
    return text;
}

// One reward picture on its item once fetched: a sprite over the item's own size from the
// texture's corner, pivot in the middle.
void UpdateDialogPicture(engine::Ref<engine::Image> image, std::shared_ptr<engine::WebRequest> request) {
    // Polls rather than blocks: while the request is running, the function schedules itself again
    // and returns. The lambda holds the shared request, which keeps it alive between polls.
    if (!request->IsDone()) {
        // When the delay is not accepted no later poll will come, so the request is disposed here.
        if (!BootServices::Delay(0.0f, [image, request] { UpdateDialogPicture(image, request); }))
            request->Dispose();
        return;
    }
    // Resolved only after the wait, since the item may have gone with its dialog meanwhile. A null
    // target skips the picture, but a failed download is still logged.
    engine::Image* target = image.Get();
    if (request->IsNetworkError() || request->IsHttpError() || request->ResponseCode() != 200) {
        P::LogError("app update: reward picture " + request->Url() + ": " +
                    (request->Error().empty() ? "HTTP status " + std::to_string(request->ResponseCode())
                                              : request->Error()));
    } else if (target) {
        // A decoding failure is logged and stays inside this block, so the dispose below still
        // runs and the item merely lacks its picture.
        try {
            auto texture = std::make_shared<engine::Texture2D>(
                engine::Texture2D::DecodePNG(request->DownloadedBytes(), request->Url()));
            const auto* rect = target->GetGameObject()->GetComponent<engine::RectTransform>();
            const engine::Vector2 size = rect ? rect->SizeDelta() : engine::Vector2{0.0f, 0.0f};
            target->SetSprite(engine::Sprite::Create(
                std::move(texture), engine::Rect{0.0f, 0.0f, size.x, size.y}, engine::Vector2{0.5f, 0.5f}));
        } catch (const std::exception& e) {
            P::LogError("app update: reward picture " + request->Url() + ": " + e.what());
        }
    }
    request->Dispose();
}

}  // namespace

void ProcedureUpdateApp::WireUpdateDialog(const UpdateConfEntry& entry, bool forced) {
    // Any earlier dialog goes first, which also clears the references, so without a template they
    // stay null instead of pointing at an old dialog.
    DestroyUpdateDialog();
    engine::GameObject* original = engine::Resources::Load<engine::GameObject>("Update");
    ResLoading* view = ResLoading::instance();
    if (original) {
        engine::GameObject* go = engine::Object::Instantiate(original, view ? view->GetTransform() : nullptr);
        go->SetName("Update");
        // Anchors at opposite corners with zero offsets stretch the dialog over its whole parent.
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({1.0f, 1.0f});
            rect->SetOffsetMin({0.0f, 0.0f});
            rect->SetOffsetMax({0.0f, 0.0f});
        }
        go->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        updateGo = go;
    } else {
        P::LogError("app update: the built-in template Update is missing; the offer waits");
    }
    // Null when the template could not be loaded; the lookups, texts, buttons and rewards below
    // then do nothing, though the "show" event is still sent.
    engine::GameObject* root = updateGo.Get();
    engine::GameObject* panel = UpdateDialogChild(root, "resUpdate");
    UpdateDialogShow(panel, true);
    if (auto* notice = UpdateDialogPart<engine::Text>(panel, "Scroll View/Viewport/TextContent"))
        notice->SetText(UpdateDialogNotice(entry.notice));
    vSlider = UpdateDialogPart<engine::Slider>(panel, "Slider");
    engine::GameObject* sliderGo = vSlider ? vSlider->GetGameObject() : nullptr;
    // Both labels are looked up beneath the slider, so a panel without a slider leaves them null
    // too.
    vSliderText = UpdateDialogPart<engine::Text>(sliderGo, "SliderText");
    TextLeftTime = UpdateDialogPart<engine::Text>(sliderGo, "TextLeftTime");
    if (engine::Text* t = vSliderText.Get()) t->SetText("");
    if (engine::Text* t = TextLeftTime.Get()) t->SetText("");
    BootServices::Dot(forced ? "2300002" : "2300003", "show");
    // A forced update offers BtnOk alone; an optional one offers BtnOk1 and BtnNo1.
    UpdateDialogShow(UpdateDialogChild(panel, "BtnOk"), forced);
    UpdateDialogShow(UpdateDialogChild(panel, "BtnOk1"), !forced);
    UpdateDialogShow(UpdateDialogChild(panel, "BtnNo1"), !forced);
    engine::GameObject* closed = UpdateDialogChild(root, "versionUpdate");
    engine::Ref<engine::GameObject> closedRef(closed);
    // Closing an optional offer refuses it, just as BtnNo1 does. A forced one cannot be refused
    // here: the click is reported and versionUpdate is shown, whose own BtnOk hides it again.
    UpdateDialogClick(panel, "BtnClose", [this, forced, closedRef] {
        if (!forced) return Refuse();
        BootServices::Dot("2300002", "click", "2");
        UpdateDialogShow(closedRef.Get(), true);
    });
    UpdateDialogClick(closed, "BtnOk", [closedRef] { UpdateDialogShow(closedRef.Get(), false); });
    UpdateDialogClick(panel, "BtnNo1", [this] { Refuse(); });
    // The entry is captured by copy because the click comes after this call, when the caller's
    // reference may no longer be valid.
    UpdateDialogClick(panel, "BtnOk", [this, entry] { Update(entry); });
    UpdateDialogClick(panel, "BtnOk1", [this, entry] { Update(entry); });
    ShowReward(entry, UpdateDialogChild(panel, "grid/item"));
}

void ProcedureUpdateApp::DestroyUpdateDialog() {
    if (engine::GameObject* go = updateGo.Get()) {
        // Hidden first, so the old dialog is out of sight whenever the destruction takes effect.
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    updateGo = nullptr;
    vSlider = nullptr;
    vSliderText = nullptr;
    TextLeftTime = nullptr;
}

void ProcedureUpdateApp::ShowReward(const UpdateConfEntry& entry, engine::GameObject* itemTemplate) {
    RW_PATCH(ProcedureUpdateApp, ShowReward, entry, itemTemplate);
    const auto texts = SpliteExtend::SpliteVerticalLine(entry.rewardtext);
    const auto pictures = SpliteExtend::SpliteHash(entry.rewardpic);
    // Texts and pictures are paired by position, so unequal counts show no rewards at all: two
    // texts with three pictures add no item.
    if (!itemTemplate || texts.empty() || pictures.empty() || texts.size() != pictures.size()) return;
    engine::Transform* parent = itemTemplate->GetTransform()->Parent();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Copies join the template under its own parent and are activated one by one; the
        // template's own state is left alone.
        engine::GameObject* item = engine::Object::Instantiate(itemTemplate, parent);
        item->SetActive(true);
        if (auto* value = UpdateDialogPart<engine::Text>(item, "value"))
            value->SetText(std::string(texts[i]));
        auto request = std::shared_ptr<engine::WebRequest>(engine::WebRequest::Get(std::string(pictures[i])));
        request->SetTimeout(30);
        request->SendWebRequest();
        // Returns without waiting for the download, so the loop starts all the requests and each
        // picture appears as its own one finishes.
        UpdateDialogPicture(engine::Ref<engine::Image>(item->GetComponent<engine::Image>()), request);
    }
}

}  // namespace Vornis

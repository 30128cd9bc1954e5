/*
 * Queues retry actions behind one dialog and runs them when its button is pressed. Show and
 * ShowDownLoad append to the same list before they activate the root object, so several failed
 * steps can wait on a single press. Other code reaches the window through the instance that Awake
 * records, or through the seam.
 */
#include "boot/procedures/network_window.h"

#include <exception>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

engine::Ref<NetworkWindow>& NetworkWindowInstance() {
    static engine::Ref<NetworkWindow> instance;
    return instance;
}

// Looks the window up at each call, so a seam made before the window wakes works once it has. With
// no instance the action is logged and lost, not kept for later.
class NetworkWindowSeam : public INetworkWindow {
public:
    void Show(std::function<void()> action) override {
        if (NetworkWindow* window = NetworkWindow::Instance())
            window->Show(std::move(action));
        else
            P::LogError("NetworkWindow is missing: a retry was dropped");
    }
};

}  // namespace

NetworkWindow* NetworkWindow::Instance() {
    return NetworkWindowInstance().Get();
}

std::shared_ptr<INetworkWindow> NetworkWindow::Seam() {
    return std::make_shared<NetworkWindowSeam>();
}

void NetworkWindow::Awake() {
    RW_PATCH(NetworkWindow, Awake);
    // A second window does not replace a living first one, though it still wires its own button.
    if (!NetworkWindowInstance()) NetworkWindowInstance() = this;
    if (engine::Button* button = okBtn.Get())
        m_click = button->onClick.AddListener(engine::Owned(this, [this] { OkClick(); }));
}

void NetworkWindow::OnDestroy() {
    RW_PATCH(NetworkWindow, OnDestroy);
    if (engine::Button* button = okBtn.Get()) button->onClick.RemoveListener(m_click);
}

void NetworkWindow::Show(std::function<void()> action) {
    RW_PATCH(NetworkWindow, Show, action);
    if (engine::Text* caption = okbtntext.Get()) caption->SetText("重试");
    gotoDownLoad = false;
    callbacks.push_back(std::move(action));
    if (engine::GameObject* root = offset.Get()) root->SetActive(true);
}

void NetworkWindow::ShowDownLoad(const std::string& content, const std::string& buttontext,
                                 std::function<void()> action) {
    RW_PATCH(NetworkWindow, ShowDownLoad, content, buttontext, action);
    if (engine::Text* message = contentText.Get()) message->SetText(content);
    if (engine::Text* caption = okbtntext.Get()) caption->SetText(buttontext);
    gotoDownLoad = true;
    callbacks.push_back(std::move(action));
    if (engine::GameObject* root = offset.Get()) root->SetActive(true);
}

void NetworkWindow::Close() {
    RW_PATCH(NetworkWindow, Close);
    if (engine::GameObject* root = offset.Get()) root->SetActive(false);
}

void NetworkWindow::OkClick() {
    RW_PATCH(NetworkWindow, OkClick);
    // Hidden before the actions run, so that an action calling Show leaves the dialog visible.
    if (engine::GameObject* root = offset.Get()) root->SetActive(false);
    // By index, the length read again: an action may show the dialog again.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        // Copied, because an action that calls Show appends to this vector, which may reallocate
        // and destroy the function while it runs.
        const std::function<void()> action = callbacks[i];
        if (!action) continue;
        try {
            action();
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
    callbacks = {};
}

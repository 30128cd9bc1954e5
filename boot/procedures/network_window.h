#pragma once
// The start-up's network dialog (NetworkWindow, part of the loading view): it says the network
// failed and offers one button, which runs every retry that the failing steps handed it, once, in
// the order they came. It answers config's network dialog seam. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/table_load_services.h"
#include "platform/base/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class NetworkWindow : public AbsComMono {
public:
    // The first instance that woke (null before and once it is destroyed).
    static NetworkWindow* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The network-failure form: caption "重试", the message kept as it is.
    void Show(std::function<void()> action);
    // A caller's message and caption (the scripts' download offer).
    void ShowDownLoad(const std::string& content, const std::string& buttontext,
                      std::function<void()> action);
    // Hides the dialog; the waiting actions stay.
    void Close();
    // The button: hides the dialog, runs the waiting actions in order (one added meanwhile runs in
    // the same pass; one that throws is logged), then forgets them.
    void OkClick();

    // The seam config's table loader shows.
    static std::shared_ptr<INetworkWindow> Seam();
    // Instance, Show and ShowDownLoad with a script function as the action, Close, gotoDownLoad.
    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::GameObject> offset;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> okbtntext;
    bool gotoDownLoad = false;
    std::vector<std::function<void()>> callbacks;

private:
    engine::ListenerId m_click = 0;
};

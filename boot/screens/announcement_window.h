#pragma once
// The opening announcement's dialog (AnnouncementWindow), built from the app's built-in template
// "AnnouncementWindow" on the window manager's top layer ("AlwaysTop"): a title, a scrollable
// text and two ways to close it (its button and the mask behind it). Showing it remembers its id
// in the preference "AnnouncementWindow", so it is not shown again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class AnnouncementWindow : public AbsComMono {
public:
    struct InitArgs {
        InitArgs() = default;
        InitArgs(std::int32_t _id, std::string _title, std::string _data,
                 std::function<void()> _callback = {})
            : callback(std::move(_callback)), id(_id), title(std::move(_title)), content(std::move(_data)) {}

        std::function<void()> callback;
        std::int32_t id = 0;
        std::string title;
        std::string content;
    };

    // The preference that keeps the last id shown.
    static constexpr const char* kShownKey = "AnnouncementWindow";

    // The first window that woke (none once it is gone).
    static AnnouncementWindow* instance() { return s_instance.Get(); }
    // Its class known to the template reader.
    static void RegisterTemplateType();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Keeps the arguments, names the object and stretches it over the canvas's "AlwaysTop".
    void Init(InitArgs _arg);
    void Show();
    void forceHide();
    // Closed: the object destroyed, the arguments' callback called.
    void ClickClose();
    void InitWidget();
    void InitData();

    // The two characters backslash and "n" as a line break.
    static std::string LineBreaks(const std::string& text);
    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::Transform> offsetP;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> maskBtn;
    std::optional<InitArgs> arg;
    bool isClose = false;

private:
    static inline engine::Ref<AnnouncementWindow> s_instance;
};

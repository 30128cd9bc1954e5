#pragma once
// The announcement marquee: queued texts scroll one at a time from right to left across a strip on
// the top UI layer, with a pause between them; a forced text jumps the queue. The template
// "oldMarqueeWindow" is loaded on the first Show into the permanent cache and made once; texts
// shown while it loads wait and are added in order when it arrives. A failed load drops them (one
// log line) and the next Show tries again. The first marquee created is the instance.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class MarqueeWindow : public AbsComMono {
public:
    static constexpr const char* kTemplateName = "oldMarqueeWindow";
    // A text has left the strip once its right end is this far left of the start.
    static constexpr float kExitDistance = 800.0f;
    static constexpr float kIdlePreTime = -999.0f;

    MarqueeWindow() = default;
    MarqueeWindow(const MarqueeWindow& other);

    static void BindScript(ScriptBinder& b);
    // The component class and its template fields.
    static void Register();

    static MarqueeWindow* instance() { return s_instance.Get(); }
    static inline bool isLoading = false;

    // Queues mes (an empty text is ignored); force puts it first.
    static void Show(const std::string& mes, bool force);
    // Drops every queued text and hides the strip; the next text starts at once.
    static void Close();
    // Forgets the instance and any texts waiting for the template (tests).
    static void Reset();

    void Add(const std::string& mes, bool force);

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> panel;  // set on the template
    engine::Ref<engine::Text> content;      // set on the template
    float speed = 100.0f;
    float interval = 20.0f;
    int maxCount = 10;
    std::vector<std::string> messages;
    float startX = 400.0f;
    bool isShow = false;
    float preTime = kIdlePreTime;
    float width = 0.0f;

private:
    static void OnTemplate(engine::GameObject* original);

    static inline engine::Ref<MarqueeWindow> s_instance;
    // Texts shown while the template loads, in order, with their force flag.
    static inline std::vector<std::pair<std::string, bool>> s_waiting;
};

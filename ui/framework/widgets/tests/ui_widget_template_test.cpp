// A widget's slots and its animation component set from a template, and a copy of the loaded
// template binding its own components.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/ui_widget.h"

namespace {

// Result of one Load call. A finished load fills either the object or the failure text; both stay
// empty when neither callback has run within the frames that Load allows.
struct WidgetTemplateAnswer {
    engine::GameObject* object = nullptr;
    std::string failure;
};

class UIWidgetTemplateTest : public ::testing::Test {
protected:
    UIWidgetTemplateTest() { UIFramework::Startup(); }
    ~UIWidgetTemplateTest() override { UIFramework::Reset(); }

    // Writes a prefab whose UIWidget component carries widgetFields and returns what loading it
    // gives. The text goes into the JSON object unquoted, so it must be a complete member such as
    // "array": [...] without a trailing comma.
    WidgetTemplateAnswer Load(const std::string& widgetFields) {
        // The counter lives across calls and tests, so each load gets a path of its own (W1, W2
        // and so on) and no answer can come from an asset loaded earlier under the same path.
        static int serial = 0;
        const std::string name = "Assets/W" + std::to_string(++serial) + ".prefab";
        dir.Write(name,
                  R"({"name": "Cell", "components": [{"type": "RectTransform"}, {"type": "UIWidget", )" +
                      widgetFields +
                      R"(}, {"type": "DOTweenAnimation", "animationType": "Scale", "endValueV3": [2, 2, 2],
                "duration": 0.5, "easeType": "OutBack", "loops": 2, "loopType": "Yoyo", "autoPlay": false}],
              "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                           {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})");
        // Made once, after the first prefab is on disk; later calls in the same test reuse it and
        // only add files to the folder.
        if (!resources) resources.emplace(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        WidgetTemplateAnswer answer;
        bool done = false;
        engine::LoadAssetCallbacks callbacks;
        callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
            done = true;
            // An asset that is not a GameObject leaves the object null with an empty failure text.
            answer.object = dynamic_cast<engine::GameObject*>(asset);
        };
        callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                                const std::any&) {
            done = true;
            answer.failure = message;
        };
        resources->LoadAsset(name, engine::AssetKind::GameObject, callbacks);
        // The answer comes while frames run. The loop stops as soon as either callback sets done,
        // and after three frames at the latest.
        for (int i = 0; i < 3 && !done; ++i)
            player.RunFrame();
        return answer;
    }

    engine::test::ScratchDir dir;
    engine::Player player;
    std::optional<engine::ResourceComponent> resources;
};

// An entry reads "child path:component type" and its place in the array is its key. The null keeps
// key 1 empty instead of moving the button down to it, and an empty path means the widget's own
// object.
TEST_F(UIWidgetTemplateTest, TheArrayBindsTheNamedComponentsInKeyOrder) {
    const WidgetTemplateAnswer answer =
        Load(R"("array": ["Title:Text", null, "Ok:Button", ":RectTransform"])");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    // The checks run on a copy, since the loaded object is the template that copies are made from.
    engine::GameObject* cell = engine::Instantiate(answer.object);
    auto* widget = cell->GetComponent<UIWidget>();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->Size(), 4);
    auto* title = dynamic_cast<engine::Text*>(widget->Get(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetGameObject()->GetTransform()->Parent(), cell->GetTransform())
        << "the copy's own label";
    EXPECT_EQ(widget->Get(1), nullptr);
    EXPECT_NE(dynamic_cast<engine::Button*>(widget->Get(2)), nullptr);
    EXPECT_EQ(widget->Get(3)->GetGameObject(), cell);
    widget->SetText(0, "hello");
    EXPECT_EQ(title->text(), "hello");

    auto* anim = cell->GetComponent<engine::DOTweenAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->animationType, engine::DOTweenAnimation::AnimationType::Scale);
    EXPECT_EQ(anim->easeType, engine::Ease::OutBack);
    EXPECT_EQ(anim->loops, 2);
    EXPECT_EQ(anim->loopType, engine::LoopType::Yoyo);
    EXPECT_FALSE(anim->autoPlay);
    // 0.5 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(anim->duration, 0.5f);
}

TEST_F(UIWidgetTemplateTest, AnEntryThatFindsNothingRefusesTheTemplateNamingIt) {
    // Each message is a fragment to be found in the failure text, not the whole text. The last
    // case gives a plain string where an array is expected.
    struct Case {
        const char* array;
        const char* message;
    } cases[] = {
        {R"(["Title:Button"])", "\"Title\" has no Button"},
        {R"(["Missing:Text"])", "nothing at \"Missing\""},
        {R"(["Title"])", "names no component type"},
        {R"(["Title:Nope"])", "\"Nope\" is not a component type"},
        {R"("Title:Text")", "is not an array"},
    };
    for (const Case& c : cases) {
        const WidgetTemplateAnswer answer = Load(std::string(R"("array": )") + c.array);
        EXPECT_EQ(answer.object, nullptr) << c.array;
        EXPECT_NE(answer.failure.find(c.message), std::string::npos) << answer.failure;
    }
}

}  // namespace

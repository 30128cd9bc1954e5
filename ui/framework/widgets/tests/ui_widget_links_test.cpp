// The widget binder's layout, culling, animation, copying, guide-tag and world-map setters, called
// by scripts on a real Lua VM.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "ui/framework/ui_links.h"
#include "util/ui_widget.h"

namespace {

// Fixes a frame at a quarter of a second, a value binary floating point holds exactly. The
// animation test counts on it: two frames are half a second and four a full one.
engine::Player::Settings WidgetLinksFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.25;
    settings.maximumDeltaTime = 0.25;
    return settings;
}

// A guide tag as the guide builds it: it records what the widget asks of it.
class RecordingGuideTag : public engine::MonoBehaviour, public IGuideTag {
public:
    std::string Tag() const override { return m_tag; }
    void SetTag(const std::string& tag) override { m_tag = tag; }
    // Each entry carries the tag held at that moment, so the log also shows whether SetGuideTag
    // took effect before the registration.
    void RegisterTag() override { calls.push_back("register " + m_tag); }
    void UnRegisterTag() override { calls.push_back("unregister " + m_tag); }
    std::vector<std::string> calls;

private:
    std::string m_tag;
};

// The world map's line: answers every entity with a fixed point and records the call.
class RecordingEntityMap : public IWorldMapCamera {
public:
    std::optional<engine::Vector2> GetEntityToUIPosition(const lua::LuaRef& entity,
                                                         engine::RectTransform& rect,
                                                         engine::Vector3 offset) override {
        // Reads the id from the script's table, which proves that the entity passed through the
        // widget intact.
        entityId = entity.Get("id").As<int>();
        into = &rect;
        seenOffset = offset;
        // A fixed answer unlike any position the tests set, so a moved element can only have got
        // it from here.
        return engine::Vector2{12.0f, 34.0f};
    }
    int entityId = 0;
    engine::RectTransform* into = nullptr;
    engine::Vector3 seenOffset{};
};

// One panel with a UIWidget, known to scripts as w. Tests bind components to it, and the order of
// the Bind calls gives the keys, from 0, that the scripts use.
class UIWidgetLinksTest : public ::testing::Test {
protected:
    UIWidgetLinksTest() : player(WidgetLinksFrames()) {
        UIWidget::BindScript(env.Binder());
        UIWidget::RegisterCopyRedirect();
        root = engine::GameObject::Create("Panel");
        engine::RectTransform::GetOrAdd(root)->SetSizeDelta(engine::Vector2{300.0f, 100.0f});
        widget = root->AddComponent<UIWidget>();
        env.SetGlobal("w", widget);
    }
    // The world map link is global; clearing it lets the next test start without a map.
    ~UIWidgetLinksTest() override { UILinks::SetWorldMapCamera(nullptr); }

    // Builds a named child of a given size. SetParent gets false, so the child keeps its local
    // values and not its place in the world.
    engine::RectTransform* Rect(const char* name, engine::Vector2 size, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        return rect;
    }
    // Runs a call under pcall and returns the error text. A call that succeeds gives "nil", so a
    // search for the expected type name then fails the test.
    std::string Error(const std::string& call) {
        return env.DoString("local ok, e = pcall(function() " + call + " end) return tostring(e)", "call")[0]
            .As<std::string>();
    }
    void Run(const std::string& chunk) { env.DoString(chunk, "widget"); }

    // Members are destroyed in reverse order, so the Lua VM closes while the player still exists.
    engine::Player player;
    lua::LuaEnv env;
    engine::GameObject* root = nullptr;
    UIWidget* widget = nullptr;
};

// Checks that the setters only need one DelayRebuildLayout on the row to show, nested groups
// included, and that no frame has to run in between.
TEST_F(UIWidgetLinksTest, LayoutSettersTakeEffectOnTheRebuildOfEveryRectangleBelowTheElement) {
    engine::RectTransform* row = Rect("Row", engine::Vector2{300.0f, 50.0f}, root);
    auto* group = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // Without this the cells would share out the spare part of the 300 width instead of keeping
    // their preferred 40 and 20.
    group->childForceExpandWidth = false;
    engine::RectTransform* first = Rect("First", engine::Vector2{10.0f, 10.0f}, row->GetGameObject());
    auto* size = first->GetGameObject()->AddComponent<engine::LayoutElement>();
    engine::RectTransform* second = Rect("Second", engine::Vector2{10.0f, 10.0f}, row->GetGameObject());
    second->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(20.0f);
    // A nested column inside the second cell, laid out by the same call.
    auto* inner = second->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The column neither sizes nor stretches its leaf, which stays 4 by 4; the expected height
    // below relies on that.
    inner->childControlWidth = inner->childControlHeight = false;
    inner->childForceExpandWidth = inner->childForceExpandHeight = false;
    engine::RectTransform* leaf = Rect("Leaf", engine::Vector2{4.0f, 4.0f}, second->GetGameObject());
    auto* renderer = leaf->GetGameObject()->AddComponent<engine::CanvasRenderer>();
    // The order fixes the keys: 0 the group, 1 the layout element, 2 the renderer, 3 the row.
    for (engine::Component* c : std::initializer_list<engine::Component*>{group, size, renderer, row})
        widget->Bind(c);

    Run("w:SetHSpacing(0, 7) w:SetHRight(0, 3) w:SetPreferredW(1, 40) w:SetPreferredH(1, 12)"
        " w:DelayRebuildLayout(3) w:SetCull(2, true)");
    EXPECT_EQ(group->spacing, 7.0f);
    EXPECT_EQ(group->padding.right, 3);
    EXPECT_EQ(size->PreferredHeight(), 12.0f);
    EXPECT_EQ(first->GetRect().width, 40.0f);
    // Positions are measured from the row's centre, so its left edge is at -150 and the centre of
    // a 40-wide cell at -130.
    EXPECT_EQ(first->GetTransform()->LocalPosition().x, -150.0f + 20.0f) << "first cell at the left edge";
    // The second cell starts after 40 of width and 7 of spacing, 47 in all, and half of its own 20
    // is added: -93.
    EXPECT_EQ(second->GetTransform()->LocalPosition().x, -150.0f + 47.0f + 10.0f) << "7 apart";
    // The cell fills the row's height of 50, so its top is at 25, and the 4-high leaf has its
    // centre 2 below that, at 23.
    EXPECT_EQ(leaf->GetTransform()->LocalPosition().y, 25.0f - 2.0f) << "the nested column at the cell's top";
    EXPECT_TRUE(renderer->Cull());
    Run("w:SetCull(2, false)");
    EXPECT_FALSE(renderer->Cull());
    // A key bound to a component of another kind raises an error naming the wanted type: key 0 is
    // the group, key 1 the layout element.
    EXPECT_NE(Error("w:SetCull(0, true)").find("type = [CanvasRenderer]"), std::string::npos);
    EXPECT_NE(Error("w:SetHSpacing(1, 2)").find("type = [HorizontalLayoutGroup]"), std::string::npos);
}

TEST_F(UIWidgetLinksTest, ScriptsPlayPauseRewindAndRestartTheAnimationComponent) {
    engine::RectTransform* badge = Rect("Badge", engine::Vector2{10.0f, 10.0f}, root);
    auto* anim = badge->GetGameObject()->AddComponent<engine::DOTweenAnimation>();
    anim->animationType = engine::DOTweenAnimation::AnimationType::UIPosition;
    anim->endValueV3 = engine::Vector3{0.0f, 100.0f, 0.0f};
    // Linear easing makes half the time half the way, so the values on the way can be computed.
    anim->easeType = engine::Ease::Linear;
    // Keeps the animation still until the script plays it.
    anim->autoPlay = false;
    widget->Bind(anim);
    auto y = [badge] { return badge->AnchoredPosition().y; };

    Run("w:DOPlay(0)");
    player.RunFrames(2);
    // Two frames of 0.25 s cover half of the way to 100.
    EXPECT_FLOAT_EQ(y(), 50.0f);
    Run("w:DOPause(0)");
    // Frames go on while the animation is paused, and the position must not.
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(y(), 50.0f);
    Run("w:DORewind(0)");
    // Rewinding moves the element back inside the call, before another frame.
    EXPECT_EQ(y(), 0.0f);
    Run("w:DORestart(0)");
    player.RunFrames(4);
    // Starting again from 0, four frames reach the end value exactly.
    EXPECT_EQ(y(), 100.0f);
    // Nothing is bound to key 1; an unbound key raises the same kind of error as a wrong
    // component.
    EXPECT_NE(Error("w:DOPlay(1)").find("type = [DOTweenAnimation]"), std::string::npos);
}

// A copy must refer to its own children. If its key 0 still led to the original's label, SetText
// on the copy would change the original, which is what the checks on both labels tell apart.
TEST_F(UIWidgetLinksTest, ACopiedItemBindsItsOwnComponentsUnderTheGivenRectangle) {
    engine::RectTransform* item = Rect("Item", engine::Vector2{50.0f, 20.0f}, root);
    auto* itemWidget = item->GetGameObject()->AddComponent<UIWidget>();
    auto* label = Rect("Label", engine::Vector2{50.0f, 20.0f}, item->GetGameObject())
                      ->GetGameObject()
                      ->AddComponent<engine::Text>();
    // This key 0 belongs to the item's own widget; in the panel's widget key 0 is the item and key
    // 1 the content rectangle that receives the copy.
    itemWidget->Bind(label);
    engine::RectTransform* content = Rect("Content", engine::Vector2{300.0f, 100.0f}, root);
    widget->Bind(itemWidget);
    widget->Bind(content);

    Run("copy = w:InstantiateObj(0, 1) copy:SetText(0, 'second')");
    auto* copy = env.Global("copy").As<UIWidget*>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, itemWidget);
    EXPECT_EQ(copy->GetTransform()->Parent(), content->GetTransform());
    EXPECT_EQ(copy->GetGameObject()->Name(), "Item(Clone)");
    EXPECT_EQ(label->text(), "") << "the original's label is untouched";
    auto* copiedLabel = dynamic_cast<engine::Text*>(copy->Get(0));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->text(), "second");
    EXPECT_EQ(copiedLabel->GetTransform()->Parent(), copy->GetTransform());
    // Key 1 is a rectangle, which cannot be copied as an item.
    EXPECT_NE(Error("w:InstantiateObj(1, 1)").find("type = [UIWidget]"), std::string::npos);
}

// Persistent listeners, as a template brings them, and run-time listeners live side by side on one
// button; the widget's removal and reset may only touch the second sort.
TEST_F(UIWidgetLinksTest, NativeClickListenersGoByTheirIdAndTheTemplatesStay) {
    auto* button =
        Rect("Button", engine::Vector2{10.0f, 10.0f}, root)->GetGameObject()->AddComponent<engine::Button>();
    widget->Bind(button);
    std::vector<std::string> heard;
    button->onClick.AddPersistentListener(engine::Unowned([&heard] { heard.push_back("template"); }));
    // Only this id is kept, since removal is by id; "b" stays because its id is a different one.
    const engine::ListenerId a = widget->AddClickListener(
        0, [&heard] { heard.push_back("a"); }, false);
    widget->AddClickListener(
        0, [&heard] { heard.push_back("b"); }, false);
    widget->RemoveClickListener(0, a);
    button->Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"template", "b"}));
    heard.clear();
    // The last argument, true, drops the earlier run-time listeners before adding, so "b" is gone
    // while "template" is still heard first.
    widget->AddClickListener(
        0, [&heard] { heard.push_back("c"); }, true);
    button->Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"template", "c"})) << "reset drops the run-time ones only";
}

TEST_F(UIWidgetLinksTest, GuideTagsAndWorldMapEntitiesGoThroughTheirNeighbours) {
    auto* tag =
        Rect("Ok", engine::Vector2{10.0f, 10.0f}, root)->GetGameObject()->AddComponent<RecordingGuideTag>();
    engine::RectTransform* marker = Rect("Marker", engine::Vector2{10.0f, 10.0f}, root);
    engine::RectTransform* space = Rect("Space", engine::Vector2{300.0f, 100.0f}, root);
    widget->Bind(tag);
    widget->Bind(marker);
    env.SetGlobal("space", space);
    env.SetGlobal("off", engine::Vector3{0.0f, 2.0f, 0.0f});

    Run("w:SetGuideTag(0, 'btn_ok') w:RegisterTag(0) w:UnRegisterTag(0)");
    EXPECT_EQ(tag->Tag(), "btn_ok");
    EXPECT_EQ(tag->calls, (std::vector<std::string>{"register btn_ok", "unregister btn_ok"}));
    // Key 1 is the marker, whose object has no guide tag.
    EXPECT_NE(Error("w:RegisterTag(1)").find("type = [GuideTag]"), std::string::npos);

    // A known starting point, needed to show that the call without a world map leaves the element
    // where it was.
    marker->SetAnchoredPosition(engine::Vector2{5.0f, 6.0f});
    Run("w:SetEntityToUIPosition(1, {id = 7}, space, off)");
    EXPECT_EQ(marker->AnchoredPosition().x, 5.0f) << "no world map: the element stays";
    // The test keeps its own shared pointer in order to read the recorded call afterwards.
    auto map = std::make_shared<RecordingEntityMap>();
    UILinks::SetWorldMapCamera(map);
    Run("w:SetEntityToUIPosition(1, {id = 7}, space, off)");
    EXPECT_EQ(map->entityId, 7);
    // The rectangle handed to the map is the space argument, not the marker that is to be moved.
    EXPECT_EQ(map->into, space);
    EXPECT_EQ(map->seenOffset.y, 2.0f);
    // The map's answer of (12, 34) is written to the marker as its anchored position.
    EXPECT_EQ(marker->AnchoredPosition().x, 12.0f);
    EXPECT_EQ(marker->AnchoredPosition().y, 34.0f);
    // Key 0 is the guide tag component; its object does have a rectangle, but the bound component
    // itself must be one.
    EXPECT_NE(Error("w:SetEntityToUIPosition(0, {id = 7}, space, off)").find("type = [RectTransform]"),
              std::string::npos);
}

}  // namespace

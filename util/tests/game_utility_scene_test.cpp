// GameUtility's scene-object helpers: finders, component lists, adding by name, the reward item
// template, renderer and particle switches, and stripping UI listeners.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/serialize/value.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"
#include "util/game_utility_scene.h"
#include "util/game_utility_ui_links.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Stand-ins for the UI controls' components.
class ScaleAnimButton : public engine::Button {};

// Is both a component and the click interface, which lets GameUtility add it by type name and then
// call AddClick through the interface.
class UILuaButton : public engine::MonoBehaviour, public ILuaButtonClick {
public:
    // Puts the script call on the button of the same object. Existing listeners are removed first,
    // so each call replaces the previous click action instead of adding to it. Without a button it
    // returns early and addClicks does not move.
    void AddClick(const ScriptFunction& onClick, std::vector<Rw::Reflection::Value> args) override {
        auto* button = GetComponent<engine::Button>();
        if (!button) return;
        button->onClick.RemoveAllListeners();
        // The function and its arguments are captured by copy because the click comes long after
        // this call has returned and the caller's references may have ended.
        button->onClick.AddListener(engine::Unowned([onClick, args] { onClick(args); }));
        ++addClicks;
    }
    int addClicks = 0;
};

// Hands out whatever action is set; a default one counts as empty. Unlike the other three
// components it is not registered by name in SetUpTestSuite.
class EventTriggerListener : public engine::MonoBehaviour, public IEventTriggerClick {
public:
    EventTriggerClick ClickAction() const override { return onClick; }
    EventTriggerClick onClick;
};

// Carries no data, so the list tests can count it without side effects. Its registered name is
// "Marker", which is what lookups by name have to use.
class EmptyMarker : public engine::MonoBehaviour {};

class GameUtilitySceneTest : public ::testing::Test {
protected:
    // The helpers under test take type names as strings, so these classes must be known under a
    // name before a test runs. Once for the suite is enough.
    static void SetUpTestSuite() {
        engine::ComponentTypes::Register<ScaleAnimButton>("ScaleAnimButton");
        engine::ComponentTypes::Register<UILuaButton>("UILuaButton");
        engine::ComponentTypes::Register<EmptyMarker>("Marker");
    }
    // The award template is a static reference. If it were left set, the next test would start
    // with a template and its loader would not be asked.
    void TearDown() override {
        GameUtilityUILinks::Reset();
        GameUtility::awardItemObj.Reset();
    }

    // Creates a named object and hangs it under parent if one is given. Children are appended, so
    // the order of calls in a test decides the index order that the searches follow.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent, false);
        return t;
    }

    // The lambda is called on the spot, because the settings need a statement to change the mode
    // before the player is constructed. A fixed frame step keeps the tests independent of real
    // time.
    engine::Player player{[] {
        engine::Player::Settings s;
        s.mode = engine::Player::Mode::FixedDelta;
        return s;
    }()};
};

TEST_F(GameUtilitySceneTest, IsNullFollowsTheEnginesExistence) {
    GameObject* go = GameObject::Create("Gone");
    engine::Ref<engine::Object> ref(go);
    EXPECT_FALSE(GameUtility::IsNull(ref));
    engine::Destroy(go);
    EXPECT_FALSE(GameUtility::IsNull(ref));  // still there until the end of the frame
    player.RunFrame();
    EXPECT_TRUE(GameUtility::IsNull(ref));
    EXPECT_TRUE(GameUtility::IsNull(engine::Ref<engine::Object>()));

    // An address that is not an engine object has no lifetime to look up, so here only the null
    // pointer counts as null.
    int plain = 0;
    EXPECT_FALSE(GameUtility::IsNull(&plain));
    EXPECT_TRUE(GameUtility::IsNull(nullptr));
}

TEST_F(GameUtilitySceneTest, FindChildPrefersTheEnginesLookupOverADeeperMatch) {
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    // The inner call runs first and returns Inner under A, so this Target ends up three levels
    // below Root.
    Transform* deep = Make("Target", Make("Inner", a));
    Transform* direct = Make("Target", root);  // added after the deeper one
    // A comes first in index order and contains a Target, yet the direct child wins: the lookup on
    // root itself is tried before any deeper search.
    EXPECT_EQ(GameUtility::FindChild(root, "Target"), direct);
    EXPECT_EQ(GameUtility::FindChild(root, "A/Inner/Target"), deep);
    // Not a direct child of root: found by searching below each child, index order first.
    Transform* b = Make("B", root);
    Transform* inB = Make("Only", b);
    EXPECT_EQ(GameUtility::FindChild(root, "Only"), inB);
    EXPECT_EQ(GameUtility::FindChild(root, "Nowhere"), nullptr);
    EXPECT_EQ(GameUtility::FindChild(nullptr, "Target"), nullptr);
}

TEST_F(GameUtilitySceneTest, FindChildOfAComponentClass) {
    Transform* root = Make("Root");
    Transform* node = Make("Button", Make("Panel", root));
    auto* button = node->GetGameObject()->AddComponent<engine::Button>();
    EXPECT_EQ(GameUtility::FindChild<engine::Button>(root, "Button"), button);
    // The node named Button is found but has no InputField; the result is then null just as for a
    // missing name.
    EXPECT_EQ(GameUtility::FindChild<engine::InputField>(root, "Button"), nullptr);
    EXPECT_EQ(GameUtility::FindChild<engine::Button>(root, "Missing"), nullptr);
}

TEST_F(GameUtilitySceneTest, TransformFindChildMatchesPartOfTheNameDepthFirst) {
    Transform* root = Make("Btn");  // the target itself is not a candidate
    Transform* first = Make("Panel", root);
    Transform* closeButton = Make("BtnClose", first);
    Make("BtnOk", root);
    // Both BtnClose and BtnOk contain "Btn". The search goes down into Panel before it moves on to
    // BtnOk, so the deeper object is returned.
    EXPECT_EQ(GameUtility::TransformFindChild(root, "Btn"), closeButton);
    EXPECT_EQ(GameUtility::TransformFindChild(root, "Pan"), first);  // a child before its children
    EXPECT_EQ(GameUtility::TransformFindChild(root, "Cancel"), nullptr);
    EXPECT_EQ(GameUtility::TransformFindChild(nullptr, "Btn"), nullptr);
}

TEST_F(GameUtilitySceneTest, ComponentsByTypeName) {
    Transform* root = Make("Root");
    Transform* hidden = Make("Hidden", root);
    auto* button = hidden->GetGameObject()->AddComponent<ScaleAnimButton>();
    // Deactivated after the component was added, so the two lookups below differ in their last
    // argument alone: false skips the hidden child and true reaches it.
    hidden->GetGameObject()->SetActive(false);

    EXPECT_EQ(GameUtility::GetComponentInChildren(root, "Button", false), nullptr);
    EXPECT_EQ(GameUtility::GetComponentInChildren(root, "Button", true), button);  // a subclass counts
    // The search starts with the root's own components, so the root's transform is returned rather
    // than the child's.
    EXPECT_EQ(GameUtility::GetComponentInChildren(root, "Transform", false), root);
    // An unknown type name is an error here, whereas HasComponent simply answers false for the
    // same name.
    EXPECT_THROW(GameUtility::GetComponentInChildren(root, "NoSuchType", true), std::invalid_argument);

    EXPECT_TRUE(GameUtility::HasComponent(hidden, "Button"));
    EXPECT_TRUE(GameUtility::HasComponent(hidden, "ScaleAnimButton"));
    EXPECT_FALSE(GameUtility::HasComponent(root, "Button"));  // own object only
    EXPECT_FALSE(GameUtility::HasComponent(hidden, "NoSuchType"));
    EXPECT_FALSE(GameUtility::HasComponent(nullptr, "Button"));
}

// One parent, its optional marker and a number of children with one marker each. The value -1
// stands for no list at all, which differs from 0, an empty list.
struct ListCase {
    const char* name;
    bool parentHasOne;
    int childrenWithOne;
    bool includeParent;
    int expected;  // -1 = none
    int expectedOnParent;
};

// The first and fourth rows show that difference: with a marker on the parent alone and the parent
// left out there is no list, but with no marker anywhere there is an empty one. In the fifth row
// three markers are found and dropping the parent's leaves 2.
const ListCase kListCases[] = {
    {"parent only, without the parent", true, 0, false, -1, 0},
    {"parent and one child, without the parent", true, 1, false, 1, 0},
    {"one child only", false, 1, false, 1, 0},
    {"none at all", false, 0, false, 0, 0},
    {"parent and two children, without the parent", true, 2, false, 2, 0},
    {"parent only, with the parent", true, 0, true, 1, 1},
    {"parent and two children, with the parent", true, 2, true, 3, 1},
};

TEST_F(GameUtilitySceneTest, ComponentListsWithAndWithoutTheParent) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("Parent");
        if (c.parentHasOne) parent->GetGameObject()->AddComponent<EmptyMarker>();
        for (int i = 0; i < c.childrenWithOne; ++i)
            Make("Child", parent)->GetGameObject()->AddComponent<EmptyMarker>();
        const auto found = GameUtility::GetComponentsInChildren<EmptyMarker>(parent->GetGameObject(), false,
                                                                             c.includeParent);
        if (c.expected < 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(static_cast<int>(found->size()), c.expected);
        int onParent = 0;
        // The comparison yields 0 or 1, so the sum counts how many of the listed markers sit on
        // the parent itself.
        for (EmptyMarker* m : *found)
            onParent += m->GetGameObject() == parent->GetGameObject();
        EXPECT_EQ(onParent, c.expectedOnParent);
    }
    EXPECT_FALSE(GameUtility::GetComponentsInChildren<EmptyMarker>(nullptr, true, true).has_value());
}

// Complements the table's first row. A single marker on the parent gives no list, but two of them
// are found and then filtered out, leaving a list that exists and is empty. Callers have to handle
// both results.
TEST_F(GameUtilitySceneTest, TwoOnTheParentOnlyGiveAnEmptyList) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<EmptyMarker>();
    parent->AddComponent<EmptyMarker>();
    const auto found = GameUtility::GetComponentsInChildren<EmptyMarker>(parent, false, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->empty());
}

TEST_F(GameUtilitySceneTest, RemoveComponentsInChildrenDestroysWhatTheListHolds) {
    Transform* parent = Make("Parent");
    // Refs are used because they turn false once the component is destroyed; raw pointers could
    // not be tested after the frame. The parent's own marker survives as the last argument leaves
    // the parent out.
    engine::Ref<EmptyMarker> own = parent->GetGameObject()->AddComponent<EmptyMarker>();
    engine::Ref<EmptyMarker> child = Make("Child", parent)->GetGameObject()->AddComponent<EmptyMarker>();
    GameUtility::RemoveComponentsInChildren<EmptyMarker>(parent->GetGameObject(), false, false);
    EXPECT_TRUE(child);  // at the end of the frame
    player.RunFrame();
    EXPECT_FALSE(child);
    EXPECT_TRUE(own);
}

TEST_F(GameUtilitySceneTest, AddComponentKnowsTwoNames) {
    GameObject* go = GameObject::Create("UI");
    auto* image = dynamic_cast<engine::Image*>(GameUtility::AddComponent(go, "Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(go->GetComponent<engine::RectTransform>(), nullptr);  // UI components need one
    EXPECT_NE(dynamic_cast<ScaleAnimButton*>(GameUtility::AddComponent(go, "ScaleAnimButton")), nullptr);

    // Button is an engine component and Marker is registered above, yet both are turned down: a
    // known type is not enough, the name must be one of the two accepted. The unchanged count
    // shows that nothing was added before null was returned.
    const int count = go->ComponentCount();
    EXPECT_EQ(GameUtility::AddComponent(go, "Button"), nullptr);
    EXPECT_EQ(GameUtility::AddComponent(go, "Marker"), nullptr);
    EXPECT_EQ(GameUtility::AddComponent(go, ""), nullptr);
    EXPECT_EQ(go->ComponentCount(), count);
    EXPECT_EQ(GameUtility::AddComponent(nullptr, "Image"), nullptr);

    // Builds an object that carries both accepted components, so it depends on ScaleAnimButton
    // being registered.
    GameObject* test = GameUtility::TestGameObject();
    EXPECT_EQ(test->Name(), "awardItemtest");
    EXPECT_NE(test->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(test->GetComponent<ScaleAnimButton>(), nullptr);
}

TEST_F(GameUtilitySceneTest, DestroyNowOrAtTheEndOfTheFrame) {
    engine::Ref<GameObject> later = GameUtility::NewGameObject();
    engine::Ref<GameObject> now = GameUtility::NewGameObject();
    engine::Ref<GameObject> dropped = GameUtility::NewGameObject();
    // The flag chooses the moment: false leaves the object alive until the frame ends, true
    // removes it before the call returns. The checks before and after RunFrame tell the two apart.
    GameUtility::Destroy(later.Get(), false);
    GameUtility::Destroy(now.Get(), true);
    GameUtility::DestoryGameObect(dropped);
    GameUtility::Destroy(nullptr, true);  // nothing
    EXPECT_TRUE(later);
    EXPECT_FALSE(now);
    player.RunFrame();
    EXPECT_FALSE(later);
    EXPECT_FALSE(dropped);
}

// An asset loader with one cached template, or none.
class TemplateLoader : public IResourceLoader {
public:
    // With immediate set, the callback runs before Load returns, as for an asset already in
    // memory. Otherwise it is stored in pending and the test finishes the load by calling it.
    // Every request is recorded, so repeated loads can be counted.
    void Load(std::string_view path, std::function<void(engine::Object*)> onLoaded,
              eResCachePolicy policy) override {
        paths.emplace_back(path);
        policies.push_back(policy);
        if (immediate)
            onLoaded(asset);
        else
            pending = std::move(onLoaded);
    }
    engine::Object* asset = nullptr;
    bool immediate = true;
    std::function<void(engine::Object*)> pending;
    std::vector<std::string> paths;
    std::vector<eResCachePolicy> policies;
};

TEST_F(GameUtilitySceneTest, AwardItemCopiesTheTemplateLoadedOnce) {
    auto loader = std::make_shared<TemplateLoader>();
    GameObject* prefab = GameObject::Create("awardItem");
    loader->asset = prefab;
    GameUtilityUILinks::SetResourceLoader(loader);

    GameObject* first = GameUtility::GetAnAwardItem();
    GameObject* second = GameUtility::GetAnAwardItem();
    ASSERT_NE(first, nullptr);
    // The caller receives a copy and not the template, so changing or destroying one award item
    // does not affect the next. The "(Clone)" suffix in the name comes from the engine's copying.
    EXPECT_NE(first, prefab);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->Name(), "awardItem(Clone)");
    // Two items but one load: the second call used the template kept from the first. This is an
    // ASSERT because the entries are indexed next.
    ASSERT_EQ(loader->paths.size(), 1u);
    EXPECT_EQ(loader->paths[0], "Assets/Art/Prefab/UI/awardItem.prefab");
    EXPECT_EQ(loader->policies[0], eResCachePolicy::PermanentCache);
}

TEST_F(GameUtilitySceneTest, AwardItemIsMissingUntilTheLoadCompletes) {
    auto loader = std::make_shared<TemplateLoader>();
    loader->immediate = false;
    GameUtilityUILinks::SetResourceLoader(loader);
    // The load has started but its callback has not run, so there is nothing to copy yet and the
    // call returns null instead of waiting.
    EXPECT_EQ(GameUtility::GetAnAwardItem(), nullptr);
    loader->pending(GameObject::Create("awardItem"));
    EXPECT_NE(GameUtility::GetAnAwardItem(), nullptr);

    // Anything but an object template is not kept.
    GameUtility::awardItemObj.Reset();
    loader->immediate = true;
    // The loaded asset is a component rather than a GameObject. It is rejected as a template, so
    // awardItemObj stays empty.
    loader->asset = GameObject::Create("holder")->AddComponent<EmptyMarker>();
    EXPECT_EQ(GameUtility::GetAnAwardItem(), nullptr);
    EXPECT_FALSE(GameUtility::awardItemObj);
}

// Knows one object name, "Boss". The notScene switch decides which of the two sources
// GetContainerS turns to.
class FakePool : public IMapPool {
public:
    bool IsNotSceneForMap_ZS() const override { return notScene; }
    Transform* FindChildByMap_ZS(std::string_view name) const override {
        return name == "Boss" ? node : nullptr;
    }
    bool notScene = true;
    Transform* node = nullptr;
};

class FakeRecruit : public IRecruitScene {
public:
    Transform* InstanceNode() const override { return node; }
    Transform* node = nullptr;
};

TEST_F(GameUtilitySceneTest, ContainerFromTheMapTemplateOrTheRecruitScene) {
    auto pool = std::make_shared<FakePool>();
    pool->node = Make("Boss");
    auto recruit = std::make_shared<FakeRecruit>();
    recruit->node = Make("RecruitScene");
    GameUtilityUILinks::SetMapPool(pool);
    GameUtilityUILinks::SetRecruitScene(recruit);

    // While notScene is true, the first argument has to be "Map_ZS" for the pool to be asked;
    // "City" gives null even for a name the pool knows.
    EXPECT_EQ(GameUtility::GetContainerS("Map_ZS", "Boss"), pool->node);
    EXPECT_EQ(GameUtility::GetContainerS("Map_ZS", "Other"), nullptr);
    EXPECT_EQ(GameUtility::GetContainerS("City", "Boss"), nullptr);
    pool->notScene = false;
    // With notScene false the recruit scene's node is returned and the object name has no
    // influence. Without a recruit scene the answer is null.
    EXPECT_EQ(GameUtility::GetContainerS("City", "ignored"), recruit->node);
    GameUtilityUILinks::SetRecruitScene(nullptr);
    EXPECT_EQ(GameUtility::GetContainerS("City", "ignored"), nullptr);
}

TEST_F(GameUtilitySceneTest, ModelMeshListAlwaysHasFourEntries) {
    Transform* model = Make("Model");
    Transform* holder = Make("Holder", model);
    auto* body = Make("hero", holder)->GetGameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    auto* weapon2 = Make("hero_w2", holder)->GetGameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    Make("hero_h", holder);  // no renderer
    const auto list = GameUtility::getModelMeshRenderList(model, "hero");
    // Each part has a fixed position, and a missing one leaves a null there instead of moving the
    // others up. That is why hero_w2 stays third although the second part does not exist, and
    // callers must check entries for null.
    EXPECT_EQ(list, (std::vector<engine::SkinnedMeshRenderer*>{body, nullptr, weapon2, nullptr}));

    engine::LogCapture log;
    const auto missing = GameUtility::getModelMeshRenderList(model, "villain");
    // Without a matching body the error is logged, yet the list still has four entries, so code
    // that indexes it stays within bounds. The same holds for an empty model and a null one.
    EXPECT_EQ(missing.size(), 4u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "model bodyName null"), 1u);
    EXPECT_EQ(GameUtility::getModelMeshRenderList(Make("Empty"), "hero").size(), 4u);
    EXPECT_EQ(GameUtility::getModelMeshRenderList(nullptr, "hero").size(), 4u);
}

TEST_F(GameUtilitySceneTest, AllRotateTurnsAboutTheAxisByTheGivenAngle) {
    Transform* t = Make("Spinner");
    GameUtility::AllRotate(t, engine::Vector3{0, 1, 0}, 90.0f);
    // A quarter turn about the up axis takes forward from (0, 0, 1) to (1, 0, 0). The small
    // tolerance absorbs rounding in the rotation.
    const engine::Vector3 forward = t->Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(GameUtilitySceneTest, LightingAndMaterialSwitches) {
    Transform* root = Make("Root");
    auto* renderer = root->GetGameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    GameUtility::CloseLightingSetting(renderer);
    EXPECT_EQ(renderer->ShadowCastingMode(), engine::rendering::ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->ReceiveShadows());
    EXPECT_EQ(renderer->LightProbeUsage(), engine::rendering::LightProbeUsage::Off);
    EXPECT_EQ(renderer->ReflectionProbeUsage(), engine::rendering::ReflectionProbeUsage::Off);
    EXPECT_FALSE(renderer->AllowOcclusionWhenDynamic());
    EXPECT_EQ(renderer->MotionVectorGenerationMode(), engine::rendering::MotionVectorGenerationMode::Camera);

    Transform* hidden = Make("Hidden", root);
    auto* hiddenSkin = hidden->GetGameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    hidden->GetGameObject()->SetActive(false);
    auto material = std::make_shared<engine::Material>(nullptr);
    // Two entries go in and a list with one null entry comes out, so the slots are replaced rather
    // than emptied one by one. The hidden renderer shares the same material object and still has
    // it afterwards.
    renderer->SetSharedMaterials({material, material});
    hiddenSkin->SetSharedMaterials({material});
    GameUtility::RemoveMaterialsBySkinnedMeshRenderer(root);
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{nullptr}));
    EXPECT_EQ(hiddenSkin->SharedMaterials().size(), 1u);
    EXPECT_EQ(hiddenSkin->SharedMaterials()[0], material);  // inactive ones keep theirs
}

TEST_F(GameUtilitySceneTest, PauseAndResumeParticles) {
    Transform* root = Make("Effect");
    auto* top = root->GetGameObject()->AddComponent<engine::ParticleSystem>();
    auto* child = Make("Sparks", root)->GetGameObject()->AddComponent<engine::ParticleSystem>();
    top->Play();
    // Playing the parent system starts its child too. This is asserted first because the pause
    // checks would mean little if the child were not running.
    ASSERT_TRUE(child->IsPlaying());
    // The count of 2 includes the system on the root itself.
    EXPECT_EQ(GameUtility::GetPsCompentsInChildren(root).size(), 2u);

    GameUtility::PauseParticles(root, true);
    EXPECT_TRUE(top->IsPaused());
    EXPECT_TRUE(child->IsPaused());
    GameUtility::PauseParticles(root, false);
    EXPECT_TRUE(top->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    GameUtility::PauseParticles(nullptr, true);  // nothing
}

TEST_F(GameUtilitySceneTest, AddButtonClickGoesThroughTheLuaButton) {
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    int oldClicks = 0;
    // This listener was there before the Lua click; its counter staying at 0 shows that
    // AddButtonClick takes over the button.
    button->onClick.AddListener(engine::Unowned([&] { ++oldClicks; }));
    std::vector<int> seen;
    // Records how many arguments arrive with each click, which reveals which of the two
    // registrations below fired.
    ScriptFunction script = ScriptFunction::FromCallable(
        [&](std::span<const Rw::Reflection::Value> args) { seen.push_back(static_cast<int>(args.size())); });
    GameUtility::AddButtonClick(button, script,
                                {Rw::Reflection::Value::From(7), Rw::Reflection::Value::From(8)});
    GameUtility::AddButtonClick(button, script, {Rw::Reflection::Value::From(1)});
    ASSERT_NE(go->GetComponent<UILuaButton>(), nullptr);
    EXPECT_EQ(go->GetComponents<UILuaButton>().size(), 1u);  // got, not added again
    EXPECT_EQ(go->GetComponent<UILuaButton>()->addClicks, 2);
    // One press gives {1} and not {2, 1}: the second registration, with one argument, replaced the
    // first one with two.
    button->Press();
    EXPECT_EQ(oldClicks, 0);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    GameUtility::AddButtonClick(nullptr, script, {});  // nothing
}

TEST_F(GameUtilitySceneTest, RemoveListenersStripsTheObjectAndItsActiveDescendants) {
    Transform* window = Make("Window");
    auto* own = window->GetGameObject()->AddComponent<engine::Button>();
    auto* nested = Make("Close", Make("Panel", window))->GetGameObject()->AddComponent<engine::Button>();
    Transform* hiddenNode = Make("Hidden", window);
    auto* hidden = hiddenNode->GetGameObject()->AddComponent<engine::Button>();
    hiddenNode->GetGameObject()->SetActive(false);
    auto* field = Make("Name", window)->GetGameObject()->AddComponent<engine::InputField>();
    // Each button starts with one listener, so the counts below read 0 where it was stripped and 1
    // where it was left.
    for (engine::Button* b : {own, nested, hidden})
        b->onClick.AddListener([] {});
    field->onEndEdit.AddListener([](const std::string&) {});
    field->onValueChanged.AddListener([](const std::string&) {});
    field->onValidateInput = [](const std::string&, int, char32_t c) { return c; };

    // Given a component: its object is the target.
    GameUtility::RemoveListeners(
        engine::Ref<engine::Object>(window->GetGameObject()->GetComponent<engine::Button>()));
    EXPECT_EQ(own->onClick.ListenerCount(), 0);
    EXPECT_EQ(nested->onClick.ListenerCount(), 0);
    EXPECT_EQ(hidden->onClick.ListenerCount(), 1);  // inactive: left alone
    EXPECT_EQ(field->onEndEdit.ListenerCount(), 0);
    EXPECT_EQ(field->onValueChanged.ListenerCount(), 0);
    // The validation hook is a single function and not a list of listeners, so it is tested for
    // being empty instead of being counted.
    EXPECT_FALSE(field->onValidateInput);

    GameUtility::RemoveListeners(nullptr);  // nothing
}

// Covers an object without children, passed as the GameObject itself rather than through one of
// its components. Its own button must still be stripped.
TEST_F(GameUtilitySceneTest, RemoveListenersOnALeafObject) {
    GameObject* leaf = GameObject::Create("Leaf");
    auto* button = leaf->AddComponent<engine::Button>();
    button->onClick.AddListener([] {});
    GameUtility::RemoveListeners(engine::Ref<engine::Object>(leaf));
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

TEST_F(GameUtilitySceneTest, EventTriggerClickAction) {
    Transform* node = Make("Trigger");
    auto* listener = node->GetGameObject()->AddComponent<EventTriggerListener>();
    EXPECT_FALSE(GameUtility::GetEventTriggerClickAction(node));  // none set
    int clicks = 0;
    // The lambda below captures nothing and reaches the counter through this static pointer. It is
    // assigned in the test body because clicks is a local, with a new address possible on each
    // run.
    static int* counter = nullptr;
    counter = &clicks;
    listener->onClick = EventTriggerClick([](GameObject*) { ++*counter; });
    EventTriggerClick action = GameUtility::GetEventTriggerClickAction(node);
    ASSERT_TRUE(action);
    // The action obtained from the helper is called directly, without a click event, which shows
    // that it is the listener's own action and takes the object as its argument.
    action(node->GetGameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(GameUtility::GetEventTriggerClickAction(Make("Plain")));
    EXPECT_FALSE(GameUtility::GetEventTriggerClickAction(nullptr));
}

TEST_F(GameUtilitySceneTest, PreferredSizeAfterARebuild) {
    GameObject* go = GameObject::Create("Label");
    // The preferred size is read from a RectTransform; an object without one gives zero, as the
    // NoRect check shows.
    engine::RectTransform::GetOrAdd(go);
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(120.0f);
    // The minimum of 48 is above the preferred height of 40 on purpose. The larger of the two
    // counts, so the expected height is 48, while the width has no minimum set and stays 120.
    element->SetMinHeight(48.0f);
    element->SetPreferredHeight(40.0f);
    EXPECT_EQ(GameUtility::GetPreferredSize(go), (engine::Vector2{120.0f, 48.0f}));
    EXPECT_EQ(GameUtility::GetPreferredSize(GameObject::Create("NoRect")), engine::Vector2::Zero());
    EXPECT_EQ(GameUtility::GetPreferredSize(nullptr), engine::Vector2::Zero());
}

}  // namespace

// Component shortcuts (upward past the own object, downward without the own component,
// get-or-add), existence tests and the UI widget lookup.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/component_ex.h"
#include "util/object_ex.h"
#include "util/ui_widget.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Builds small trees of game objects and checks which component a lookup returns from them, by
// pointer or by label. One component type carries a label and is the one searched for, the other
// is a neutral starting point. The shared fixture creates the objects and holds the player, whose
// frames carry out deferred destruction. The last test sets hooks in the shared patch registry and
// clears them before it ends, because other tests call the same functions.
class Marker : public engine::MonoBehaviour {
public:
    explicit Marker(std::string tag = {}) : label(std::move(tag)) {}
    std::string label;
};

// Unrelated to Marker, so a search can start from a component that is not itself a candidate for
// the result.
class Other : public engine::MonoBehaviour {};

class ComponentExTest : public ::testing::Test {
protected:
    // Parents are linked through the transforms; with no parent given the object stays a root. The
    // order of the calls sets the order of siblings, which the downward list test depends on.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform());
        return go;
    }
    // Keeps the order of the input, so comparing labels checks the order of a search as well as
    // its content. The pointers are dereferenced and must not be null.
    static std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
        std::vector<std::string> out;
        for (const Marker* m : markers)
            out.push_back(m->label);
        return out;
    }

    // A fresh fixture is made for each test, so the player exists before the body creates objects.
    // Objects passed to Destroy stay alive until a test calls RunFrame on it.
    engine::Player player;
};

TEST_F(ComponentExTest, UpwardSearchSkipsTheOwnObject) {
    GameObject* grand = Make("grand");
    GameObject* parent = Make("parent", grand);
    GameObject* self = Make("self", parent);
    Marker* onGrand = grand->AddComponent<Marker>("grand");
    // The decoy: a search that began on the own object would return this one instead of an
    // ancestor's.
    Marker* onSelf = self->AddComponent<Marker>("self");
    Other* probe = self->AddComponent<Other>();

    // Nothing on the parent: the search goes on to the grandparent.
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(probe), onGrand);
    // A nearer match now hides the one on the grandparent, so the same call must change its
    // answer.
    Marker* onParent = parent->AddComponent<Marker>("parent");
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(probe), onParent);
    // The component asked from may itself be a T: it still does not count.
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(onSelf), onParent);
    // Without a T on the own object the search from it finds the parent's just the same.
    GameObject* bare = Make("bare", parent);
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(bare->GetTransform()), onParent);
    // The own object has a transform too, so getting the parent's shows that the own object is
    // skipped for built-in components as well.
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Transform>(onSelf), parent->GetTransform());
}

TEST_F(ComponentExTest, UpwardSearchFindsNoneWithoutAParentOrAComponent) {
    GameObject* root = Make("root");
    // The only Marker in reach is the one asked from, and a root has nothing above it, so the
    // result is null.
    Marker* own = root->AddComponent<Marker>();
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(own), nullptr);
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(Ref<engine::Component>()), nullptr);

    // The child hangs below root, which does hold a Marker. The null expected further down
    // therefore comes from the dead reference and not from ancestors without a match.
    Ref<engine::Component> gone(Make("gone", root)->GetTransform());
    // Frees the object at once, so no frame has to run before the check, unlike with Destroy.
    engine::Object::DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(ComponentEx::GetComponentInParentEx<Marker>(gone), nullptr);
}

TEST_F(ComponentExTest, DownwardListLeavesOutTheOwnComponent) {
    GameObject* self = Make("self");
    GameObject* a = Make("a", self);
    GameObject* b = Make("b", self);
    GameObject* deep = Make("deep", a);
    Marker* own = self->AddComponent<Marker>("own");
    // Two components of the same type on one object tell "leave out the own component" apart from
    // "leave out the own object".
    self->AddComponent<Marker>("own-second");
    a->AddComponent<Marker>("a");
    b->AddComponent<Marker>("b");
    deep->AddComponent<Marker>("deep");
    // Only b is switched off. The marker on deep hangs below a and stays visible to the search
    // that ignores inactive objects.
    b->SetActive(false);

    struct Row {
        bool includeInactive;
        std::vector<std::string> labels;
    };
    // Only the first T of the own object goes: a second one stays, in the engine's order.
    for (const Row& row :
         {Row{false, {"own-second", "a", "deep"}}, Row{true, {"own-second", "a", "deep", "b"}}}) {
        SCOPED_TRACE(row.includeInactive);
        // With inactive objects the full order is own, own-second, a, deep, b, so a child comes
        // before its parent's next sibling. Dropping own leaves the four labels of the second row.
        EXPECT_EQ(Labels(ComponentEx::GetComponentsInChildEx<Marker>(own, row.includeInactive)), row.labels);
    }

    // An object without its own T loses nothing.
    GameObject* bare = Make("bare");
    // The kid is the first match here. Code that dropped the first result without checking whose
    // it is would return an empty list.
    Make("kid", bare)->AddComponent<Marker>("kid");
    EXPECT_EQ(Labels(ComponentEx::GetComponentsInChildEx<Marker>(bare->GetTransform(), false)),
              (std::vector<std::string>{"kid"}));
    EXPECT_TRUE(ComponentEx::GetComponentsInChildEx<Marker>(Ref<engine::Component>(), true).empty());
}

TEST_F(ComponentExTest, AnOwnTAndTwoChildrensGiveTheChildrensTwo) {
    GameObject* self = Make("self");
    Marker* own = self->AddComponent<Marker>("own");
    Make("c1", self)->AddComponent<Marker>("c1");
    Make("c2", self)->AddComponent<Marker>("c2");
    // The search starts from the transform, not from the Marker, yet own is still left out: the
    // exclusion goes by the object and the searched type. Three matches exist and two come back.
    EXPECT_EQ(Labels(ComponentEx::GetComponentsInChildEx<Marker>(own->GetTransform(), false)),
              (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ComponentExTest, GetOrAddAddsOnce) {
    GameObject* go = Make("holder");
    Other* from = go->AddComponent<Other>();
    // Taken after Other was added, so the checks below count just what the shortcut itself adds.
    const int before = go->ComponentCount();

    Marker* first = ComponentEx::GetOrAddGetComponent<Marker>(from);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject(), go);
    EXPECT_EQ(go->ComponentCount(), before + 1);
    // Asked through another component of the same object, the shortcut must find the Marker added
    // above and not create a second one.
    EXPECT_EQ(ComponentEx::GetOrAddGetComponent<Marker>(go->GetTransform()), first);
    EXPECT_EQ(go->ComponentCount(), before + 1);

    // The transform exists already, so this takes the "get" path.
    EXPECT_EQ(ComponentEx::GetOrAddGetComponent<Transform>(from), go->GetTransform());
    EXPECT_EQ(ComponentEx::GetOrAddGetComponent<Marker>(Ref<engine::Component>()), nullptr);
}

TEST_F(ComponentExTest, IsNullFollowsTheEnginesExistence) {
    GameObject* go = Make("doomed");
    Ref<engine::Object> ref(go);
    Ref<engine::Object> component(go->AddComponent<Marker>());
    EXPECT_FALSE(ObjectEx::IsNull(ref));
    engine::Destroy(go);
    EXPECT_FALSE(ObjectEx::IsNull(ref));  // freed at the end of the frame, not before
    player.RunFrame();
    EXPECT_TRUE(ObjectEx::IsNull(ref));
    // The Marker was not destroyed by name; it goes together with the object that holds it.
    EXPECT_TRUE(ObjectEx::IsNull(component));
    EXPECT_TRUE(ObjectEx::IsNull(Ref<engine::Object>()));

    // Plain pointers have no engine lifetime, so this overload comes down to a comparison with
    // null.
    int plain = 0;
    EXPECT_FALSE(ObjectEx::IsNull(&plain));
    EXPECT_TRUE(ObjectEx::IsNull(static_cast<const int*>(nullptr)));
}

TEST_F(ComponentExTest, UIWidgetThroughEachOverload) {
    GameObject* with = Make("with");
    engine::RectTransform* withRect = engine::RectTransform::GetOrAdd(with);
    UIWidget* widget = with->AddComponent<UIWidget>();
    GameObject* without = Make("without");
    engine::RectTransform* withoutRect = engine::RectTransform::GetOrAdd(without);

    struct Row {
        const char* overload;
        UIWidget* some;
        UIWidget* none;
        UIWidget* absent;
    };
    // The nine lookups run while this array is being initialised; the loop only compares their
    // results. Each row covers an object with a widget, one without and a null reference.
    const Row rows[] = {
        {"object", ObjectEx::GetUIWidget(Ref<GameObject>(with)),
         ObjectEx::GetUIWidget(Ref<GameObject>(without)), ObjectEx::GetUIWidget(Ref<GameObject>())},
        {"node", ObjectEx::GetUIWidget(with->GetTransform()), ObjectEx::GetUIWidget(without->GetTransform()),
         ObjectEx::GetUIWidget(Ref<Transform>())},
        {"rectangle", ObjectEx::GetUIWidget(withRect), ObjectEx::GetUIWidget(withoutRect),
         ObjectEx::GetUIWidget(Ref<engine::RectTransform>())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.overload);
        EXPECT_EQ(row.some, widget);
        EXPECT_EQ(row.none, nullptr);
        EXPECT_EQ(row.absent, nullptr);
    }

    // A destroyed object has no widget once it is freed.
    Ref<Transform> node(with->GetTransform());
    // The reference in node was taken while the object lived, so the lookup has to notice the
    // destruction through it.
    engine::Destroy(with);
    player.RunFrame();
    EXPECT_EQ(ObjectEx::GetUIWidget(node), nullptr);
}

TEST_F(ComponentExTest, OverloadHooksAreNumberedInDeclarationOrder) {
    auto& registry = Rw::Patch::Registry::Instance();
    // Overloads count from 0, so 2 picks the rectangle form of GetUIWidget and 1 the plain pointer
    // form of IsNull. Reordering the declarations would shift these numbers.
    Rw::Patch::SlotBase* onRect = registry.Find("ObjectEx", "GetUIWidget", 2);
    Rw::Patch::SlotBase* onPlain = registry.Find("ObjectEx", "IsNull", 1);
    ASSERT_NE(onRect, nullptr);
    ASSERT_NE(onPlain, nullptr);

    GameObject* go = Make("patched");
    UIWidget* widget = go->AddComponent<UIWidget>();
    // The signature given to Set must be that of the chosen overload, with the class pointer in
    // front. The lambda captures the local widget by reference, so the hook must not outlive this
    // test.
    onRect->Set<UIWidget*(ObjectEx*, Ref<engine::RectTransform>)>(
        [&](ObjectEx*, Ref<engine::RectTransform>) { return widget; });
    onPlain->Set<bool(ObjectEx*, const void*)>([](ObjectEx*, const void*) { return true; });

    int plain = 0;
    // A null reference normally gives null, so a widget can only come from the hook.
    EXPECT_EQ(ObjectEx::GetUIWidget(Ref<engine::RectTransform>()), widget);
    EXPECT_EQ(ObjectEx::GetUIWidget(Ref<GameObject>()), nullptr);  // another overload, unpatched
    EXPECT_TRUE(ObjectEx::IsNull(&plain));
    // The object is alive and this overload has no hook, so the real answer, false, comes through.
    EXPECT_FALSE(ObjectEx::IsNull(Ref<engine::Object>(go)));
    // The registry outlives the test; a hook left in place would change later calls and refer to a
    // dead local.
    onRect->Clear();
    onPlain->Clear();
}

}  // namespace

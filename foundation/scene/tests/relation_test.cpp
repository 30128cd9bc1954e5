// Relation dictionaries and links, relation hooks driving a view, and components published by key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/scene/component_ref_type.h"
#include "foundation/scene/dictionary_object.h"
#include "foundation/scene/relation_dictionary.h"
#include "foundation/scene/relation_hook.h"
#include "foundation/scene/relation_link.h"
#include "foundation/serialize/data_assembly.h"
#include "foundation/serialize/json_assembly.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace relation_test {

// A component to find by its class name.
class Marker : public engine::MonoBehaviour {};

}  // namespace relation_test

namespace {

using engine::GameObject;
using relation_test::Marker;
using Rw::Mono::DictionaryObject;
using Rw::Relation::RelationDictionary;
using Rw::Relation::RelationLink;
using Names = std::vector<std::string>;

// Turns objects into names so that a failed comparison prints readable text. Null entries are kept
// as "null", because their position in the list is part of what is tested.
Names NamesOf(const std::vector<GameObject*>& objects) {
    Names names;
    for (const GameObject* go : objects)
        names.push_back(go ? go->Name() : "null");
    return names;
}

class RelationTest : public ::testing::Test {
protected:
    // The registry is static and outlives the test's objects. It is cleared on both sides so that
    // a key left by one test can't answer a lookup in another.
    void SetUp() override { DictionaryObject::dic.clear(); }
    void TearDown() override { DictionaryObject::dic.clear(); }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }

    engine::Player player;
};

TEST_F(RelationTest, DictionaryLookupByKeyThenByTree) {
    GameObject* body = GameObject::Create("body");
    GameObject* hand = Child(body, "Hand");
    GameObject* arm = Child(body, "Arm");
    GameObject* finger = Child(arm, "Finger");
    // Read as a path, "a/b" means a child "b" below a child "a", and there is no such object. Only
    // a comparison with the whole name finds this one.
    GameObject* slash = Child(body, "a/b");  // a name the path lookup cannot reach
    GameObject* sword = GameObject::Create("sword");
    auto* dict = body->AddComponent<RelationDictionary>();
    // Three pairs share a key on purpose: the single lookup stops at the first, the plural one
    // returns all three, the empty one included.
    dict->objects = {{"weapon", sword}, {"weapon", nullptr}, {"weapon", hand}, {"Empty", nullptr}};

    struct Case {
        const char* key;
        GameObject* expected;
    };
    const Case cases[] = {
        {"weapon", sword},                       // the first pair decides
        {"Hand", hand},                          // no pair: a child by name
        {"Arm/Finger", finger}, {"a/b", slash},  // not a path below: the direct child of that name
        {"Empty", nullptr},                      // a pair with an empty object: no tree search
        {"Finger", nullptr},                     // not a direct child
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dict->GetRelationObject(c.key), c.expected) << c.key;

    // One entry for each matching pair, in the order of the pairs. An empty pair gives a null
    // entry and is not dropped.
    EXPECT_EQ(NamesOf(dict->GetRelationObjects("weapon")), (Names{"sword", "null", "Hand"}));
    EXPECT_TRUE(dict->GetRelationObjects("Hand").empty());  // pairs only
    EXPECT_TRUE(dict->GetRelationObjects("none").empty());

    hand->AddComponent<Marker>();
    EXPECT_NE(dict->GetRelationComponent<Marker>("Hand"), nullptr);
    EXPECT_EQ(dict->GetRelationComponent<Marker>("Arm"), nullptr);
    // The result lines up with the pairs of that key: the sword has no Marker, the second pair has
    // no object, and only the hand has one.
    const std::vector<Marker*> markers = dict->GetRelationComponents<Marker>("weapon");
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0], nullptr);
    EXPECT_EQ(markers[1], nullptr);
    EXPECT_EQ(markers[2], hand->GetComponent<Marker>());
}

TEST_F(RelationTest, DictionariesOnOneObjectAreToldApartByTheirKey) {
    GameObject* owner = GameObject::Create("owner");
    GameObject* panel = GameObject::Create("panel");
    // Both components have the same type on the same object, so a lookup by type alone could not
    // choose between them. This one keeps the default key.
    auto* first = panel->AddComponent<RelationDictionary>();
    auto* ui = panel->AddComponent<RelationDictionary>();
    ui->key = "ui";
    auto* dict = owner->AddComponent<RelationDictionary>();
    // The second pair has no object, so the plural lookup below must answer null in that place
    // instead of looking for a dictionary on it.
    dict->objects = {{"panel", panel}, {"panel", nullptr}};

    EXPECT_EQ(first->key, "default");
    EXPECT_EQ(RelationDictionary::GetRelationDictionary(panel, "ui"), ui);
    EXPECT_EQ(RelationDictionary::GetRelationDictionary(panel, "default"), first);
    EXPECT_EQ(RelationDictionary::GetRelationDictionary(panel, "other"), nullptr);
    EXPECT_EQ(RelationDictionary::GetRelationDictionary(nullptr, "ui"), nullptr);
    EXPECT_EQ(dict->GetRelationDictionary("panel", "ui"), ui);
    EXPECT_EQ(dict->GetRelationDictionarys("panel", "ui"), (std::vector<RelationDictionary*>{ui, nullptr}));
}

TEST_F(RelationTest, LinkLookupByPosition) {
    GameObject* owner = GameObject::Create("owner");
    auto* link = owner->AddComponent<RelationLink>();
    std::vector<GameObject*> made;
    for (const char* name : {"o0", "o1", "o2", "o3"})
        made.push_back(GameObject::Create(name));
    link->objects = {made[0], made[1], made[2], made[3]};
    made[3]->AddComponent<Marker>();

    EXPECT_EQ(link->GetRelationObject(2), made[2]);
    EXPECT_EQ(link->GetRelationObject(4), nullptr);
    EXPECT_EQ(link->GetRelationObject(-1), nullptr);
    struct Case {
        std::int32_t p, count;
        Names expected;
    };
    // A range yields exactly count entries, with null for positions outside the list: 2 and 3 are
    // "o2" and "o3", and 4 is past the end. A count of zero or less gives an empty list. The last
    // case starts at the largest 32-bit integer, where adding 1 to the position no longer fits the
    // type.
    const Case cases[] = {
        {2, 3, {"o2", "o3", "null"}},      {-1, 2, {"null", "o0"}}, {0, 0, {}}, {0, -3, {}},
        {2147483647, 2, {"null", "null"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesOf(link->GetRelationObjects(c.p, c.count)), c.expected) << c.p << "," << c.count;
    EXPECT_EQ(link->GetRelationObjects().size(), 4u);

    EXPECT_EQ(link->GetRelationComponent<Marker>(3), made[3]->GetComponent<Marker>());
    EXPECT_EQ(link->GetRelationComponent<Marker>(0), nullptr);
    // Positions 2 and 3: "o2" has no Marker and holds its place with null.
    const std::vector<Marker*> markers = link->GetRelationComponents<Marker>(2, 2);
    EXPECT_EQ(markers, (std::vector<Marker*>{nullptr, made[3]->GetComponent<Marker>()}));

    // By class name, answered as the asked type.
    EXPECT_EQ(link->GetRelationComponent<Marker>("Marker", 3), made[3]->GetComponent<Marker>());
    // The class is found by its bare name and by its name with the namespace, written with a dot.
    // The template argument only sets the type of the answer, so a base class works as well.
    EXPECT_EQ(link->GetRelationComponent<engine::MonoBehaviour>("relation_test.Marker", 3),
              made[3]->GetComponent<Marker>());
    EXPECT_EQ(link->GetRelationComponent<RelationLink>("Marker", 3), nullptr);  // not a RelationLink
    EXPECT_EQ(link->GetRelationComponent<Marker>("Nothing", 3), nullptr);

    auto* second = made[1]->AddComponent<RelationLink>();
    second->key = "side";
    EXPECT_EQ(link->GetRelationLink(1, "side"), second);
    // The link on "o1" was renamed to "side", and a key that doesn't match has no fallback to
    // whatever link is there.
    EXPECT_EQ(link->GetRelationLink(1, "default"), nullptr);
    EXPECT_EQ(RelationLink::GetRelationLink(owner, "default"), link);
    EXPECT_EQ(RelationLink::GetRelationLink(nullptr, "default"), nullptr);
}

// Writes each call it gets.
struct View : Rw::Relation::RelationBase {
    std::vector<std::string>* journal = nullptr;
    void OnUpdate() override { journal->push_back("update"); }
    void OnEnable() override { journal->push_back("enable"); }
    void OnDisable() override { journal->push_back("disable"); }
    void OnDestroy() override { journal->push_back("destroy"); }
};

TEST_F(RelationTest, RelationHookDrivesItsView) {
    std::vector<std::string> journal;
    auto view = std::make_shared<View>();
    // Has to be set before the hook gets the view: AddHook calls into it at once, and View writes
    // through this pointer without a check.
    view->journal = &journal;
    EXPECT_STREQ(Rw::Relation::RelationBase::Tag_Relation, "Relation");

    GameObject* go = GameObject::Create("view");
    auto* hook = go->AddComponent<Rw::Relation::RelationHook>();
    // The view is told the current state right away, so it need not wait for the next change of
    // the object.
    hook->AddHook(view);
    EXPECT_EQ(journal, Names{"enable"});
    go->SetActive(false);  // before its first frame: the hook passes nothing on
    go->SetActive(true);
    EXPECT_EQ(journal, Names{"enable"});
    player.RunFrame();
    // The first frame adds an update but no second "enable", since AddHook has already reported
    // that state.
    EXPECT_EQ(journal, (Names{"enable", "update"}));
    go->SetActive(false);
    go->SetActive(true);
    engine::Destroy(go);
    player.RunFrame();
    // Switching off and on gives "disable" and "enable". Destroying the active object then gives
    // "disable" before "destroy", and the last frame brings no further update.
    EXPECT_EQ(journal, (Names{"enable", "update", "disable", "enable", "disable", "destroy"}));
}

// The counterpart of the immediate "enable": on an inactive object AddHook reports "disable",
// although the view was never enabled before.
TEST_F(RelationTest, AddHookOnAnInactiveObjectTellsTheViewItIsDisabled) {
    std::vector<std::string> journal;
    auto view = std::make_shared<View>();
    view->journal = &journal;
    GameObject* go = GameObject::Create("view");
    auto* hook = go->AddComponent<Rw::Relation::RelationHook>();
    go->SetActive(false);
    hook->AddHook(view);
    EXPECT_EQ(journal, Names{"disable"});
}

TEST_F(RelationTest, DictionaryObjectPublishesUnderItsKey) {
    GameObject* first = GameObject::Create("Shop");
    first->AddComponent<Marker>();
    // Switched off first so that the type can be set before the component starts to work.
    // Activating the object then registers it at once, without a frame.
    first->SetActive(false);
    auto* published = first->AddComponent<DictionaryObject>();
    published->type = "Marker";
    first->SetActive(true);
    EXPECT_EQ(published->key, "Shop");  // an empty key becomes the object's name
    EXPECT_EQ(DictionaryObject::Get("Shop"), first->GetComponent<Marker>());
    EXPECT_EQ(DictionaryObject::Get<Marker>("Shop"), first->GetComponent<Marker>());
    // The key exists, but the published component is a Marker; a typed lookup answers null instead
    // of a wrongly typed pointer.
    EXPECT_EQ(DictionaryObject::Get<RelationLink>("Shop"), nullptr);
    EXPECT_EQ(DictionaryObject::Get("Nothing"), nullptr);

    // A second object of the same name takes the key over; the first's end leaves it registered.
    GameObject* second = GameObject::Create("Shop");
    second->AddComponent<Marker>();
    DictionaryObject::Attach(second, "", "Marker");  // registered at its next step: the first frame
    EXPECT_EQ(DictionaryObject::Get("Shop"), first->GetComponent<Marker>());
    player.RunFrame();
    EXPECT_EQ(DictionaryObject::Get("Shop"), second->GetComponent<Marker>());
    // The entry now belongs to the second object. The first may clear the key only while it still
    // points to its own component, or this would unregister its successor.
    engine::Destroy(first);
    player.RunFrame();
    EXPECT_EQ(DictionaryObject::Get("Shop"), second->GetComponent<Marker>());
    engine::Destroy(second);
    player.RunFrame();
    // Counts the entry itself, because a null from Get would not tell whether the key was really
    // erased.
    EXPECT_EQ(DictionaryObject::dic.count("Shop"), 0u);
}

TEST_F(RelationTest, DictionaryObjectFactories) {
    GameObject* go = GameObject::Create("bag");
    go->AddComponent<Marker>();
    // Here the namespace is written with "::", while the link test uses a dot.
    DictionaryObject::Attach(go, "inventory", "relation_test::Marker");
    player.RunFrame();
    // Called before the two tables are read below; the "DictionaryObject" factories are expected
    // to be in both of them by then.
    DictionaryObject::Initialize();

    auto fromData = Rw::Tool::DataAssembly::dic().at("DictionaryObject");
    // The key is the third text. The second can be anything, as "x" shows here.
    const Rw::Reflection::Value made = fromData({"DictionaryObject", "x", "inventory"});
    const auto* ref = made.TryGet<engine::Ref<engine::Component>>();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->Get(), go->GetComponent<Marker>());
    EXPECT_TRUE(fromData({"DictionaryObject", "inventory"}).IsNull());  // no third text
    EXPECT_TRUE(fromData({"a", "b", "missing"}).IsNull());

    auto fromJson = Rw::Tool::JsonAssembly::dic().at("DictionaryObject");
    // Keys and values are both boxed as std::string. The entry named "key" says which published
    // component is wanted.
    Rw::Reflection::ValueDictionary map;
    map.insert({Rw::Reflection::Value::From(std::string("key")),
                Rw::Reflection::Value::From(std::string("inventory"))});
    const Rw::Reflection::Value madeFromJson = fromJson(map);
    const auto* viaJson = madeFromJson.TryGet<engine::Ref<engine::Component>>();
    ASSERT_NE(viaJson, nullptr);
    EXPECT_EQ(viaJson->Get(), go->GetComponent<Marker>());
    // A map without "key" gives a null value, as the short text list does above, and no exception.
    EXPECT_TRUE(fromJson({}).IsNull());
}

}  // namespace

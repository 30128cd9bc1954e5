// A class's template fields: each kind read back from a template, its copies' references moved to
// their own objects, and a bad value refusing the template naming the key.
#include "platform/resource/template_fields.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/io/text_asset.h"
#include "platform/render/material.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/testing/scratch_dir.h"
#include "platform/types/component_types.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {

// Has a field for each kind the fixture registers. The Ref fields are those whose targets must
// change when the object is copied; the others are carried over by value.
class FieldProbe : public MonoBehaviour {
public:
    enum class Mode { Off, On };
    bool flag = false;
    std::int32_t count = 0;
    float weight = 0.0f;
    std::string label;
    Vector2 size{};
    Vector3 offset{};
    Color tint{};
    Mode mode = Mode::Off;
    Ref<GameObject> part;
    Ref<Transform> pivot;
    std::vector<Ref<GameObject>> parts;
    std::vector<Ref<Component>> joints;
    // Starts with one element, so a template with an empty array has to clear the list and not
    // merely add nothing to it.
    std::vector<float> marks{7.0f};
};

// Found through an interface and held as a plain component.
class JointMark {
public:
    // A virtual destructor makes the interface polymorphic, which a dynamic_cast from it to
    // Component requires.
    virtual ~JointMark() = default;
};
// Registered as a component type but given no template fields, so its entry in a template holds
// only the type.
class FieldJoint : public MonoBehaviour, public JointMark {};

// A load that answers sets one of the two: object on success, failure otherwise. The object is not
// owned here; it stays valid as long as the fixture's component does.
struct FieldAnswer {
    GameObject* object = nullptr;
    std::string failure;
};

class TemplateFieldsTest : public ::testing::Test {
protected:
    TemplateFieldsTest() {
        // A new fixture is made for every test, while the registrations are kept by type name for
        // the whole process. The static initialiser therefore runs them once, on the first
        // construction.
        static const bool registered = [] {
            ComponentTypes::Register<FieldProbe>("FieldProbe");
            ComponentTypes::Register<FieldJoint>("FieldJoint");
            // Ties each key to the member it fills. The same key is what a refused value's message
            // names, with an index added for a list element.
            resource_detail::TemplateFields<FieldProbe>("FieldProbe")
                .Bool("flag", &FieldProbe::flag)
                .Int("count", &FieldProbe::count)
                .Float("weight", &FieldProbe::weight)
                .Text("label", &FieldProbe::label)
                .Vector2Field("size", &FieldProbe::size)
                .Vector3Field("offset", &FieldProbe::offset)
                .ColorField("tint", &FieldProbe::tint)
                .Enum("mode", &FieldProbe::mode,
                      {{"Off", FieldProbe::Mode::Off}, {"On", FieldProbe::Mode::On}})
                .Object("part", &FieldProbe::part)
                .ComponentOf<Transform>("pivot", &FieldProbe::pivot)
                .ObjectList("parts", &FieldProbe::parts)
                .ComponentListOf<Component, JointMark>("joints", &FieldProbe::joints)
                .FloatList("marks", &FieldProbe::marks);
            return true;
        }();
        (void)registered;
    }
    // Puts the fields into a fixed tree: the root Probe, its child Arm, and below that Hand, which
    // has the FieldJoint. Paths start below the root, so Hand is "Arm/Hand". The fields follow a
    // comma, so at least one must be given or the text is no longer valid JSON.
    FieldAnswer Load(const std::string& fields) {
        return LoadPrefab(
            R"({"name": "Probe", "components": [{"type": "FieldProbe", )" + fields +
            R"(}], "children": [{"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "FieldJoint"}]}]}]})");
    }
    // Writes a template of this text and loads it (its callbacks run within three frames).
    FieldAnswer LoadPrefab(const std::string& text) {
        // Gives each load a path of its own, so a later template is never answered with one
        // already loaded under the same name.
        static int serial = 0;
        const std::string name = "Assets/T" + std::to_string(++serial) + ".prefab";
        dir.Write(name, text);
        // Made on the first load and kept for the later ones, so an object from an earlier answer
        // can still be compared after a second load.
        if (!component) component.emplace(dir.Path(), AssetFolder::ReadOn::Caller);
        FieldAnswer answer;
        bool done = false;
        LoadAssetCallbacks callbacks;
        callbacks.success = [&](const std::string&, Object* asset, float, const std::any&) {
            done = true;
            // An asset of another type gives null here, which a test sees as a load without an
            // object.
            answer.object = dynamic_cast<GameObject*>(asset);
        };
        callbacks.failure = [&](const std::string&, LoadResourceStatus, const std::string& message,
                                const std::any&) {
            done = true;
            answer.failure = message;
        };
        component->LoadAsset(name, AssetKind::GameObject, callbacks);
        // Stops as soon as a callback has run. If none has after the third frame, both members
        // stay empty, and that fails the tests for good and for bad templates alike.
        for (int i = 0; i < 3 && !done; ++i)
            player.RunFrame();
        return answer;
    }

    // Destroyed in reverse order, so the loaded templates go while the player and the folder still
    // exist.
    test::ScratchDir dir;
    Player player;
    std::optional<ResourceComponent> component;  // owns the loaded templates
};

TEST_F(TemplateFieldsTest, EveryKindReadsBackAndCopiesReferToTheirOwnParts) {
    const FieldAnswer answer = Load(
        R"("flag": true, "count": -7, "weight": 2.5, "label": "hi", "size": [3, 4], "offset": [1, 2, 3],
           "tint": [0.5, 0.25, 1, 0], "mode": "On", "part": "Arm", "pivot": "Arm/Hand")");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    const auto* probe = answer.object->GetComponent<FieldProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->weight, 2.5f);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->size, (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(probe->offset, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(probe->tint.g, 0.25f);
    EXPECT_FLOAT_EQ(probe->tint.a, 0.0f);
    EXPECT_EQ(probe->mode, FieldProbe::Mode::On);
    // A reference is written as a path and resolved within the template: part to the object
    // itself, pivot to the transform found there.
    EXPECT_EQ(probe->part.Get(), answer.object->GetTransform()->Find("Arm")->GetGameObject());
    EXPECT_EQ(probe->pivot.Get(), answer.object->GetTransform()->Find("Arm/Hand"));

    // Copying the Ref members alone would leave the copy pointing at the template's Arm and Hand.
    // The checks below look the parts up in the copy's own tree to show that the references were
    // moved.
    auto* copy = dynamic_cast<GameObject*>(Object::Instantiate(answer.object));
    ASSERT_NE(copy, nullptr);
    const auto* copied = copy->GetComponent<FieldProbe>();
    EXPECT_EQ(copied->part.Get(), copy->GetTransform()->Find("Arm")->GetGameObject())
        << "moved into the copy";
    EXPECT_EQ(copied->pivot.Get(), copy->GetTransform()->Find("Arm/Hand"));
    EXPECT_EQ(copied->label, "hi");
}

TEST_F(TemplateFieldsTest, ReferenceListsReadBackInOrderAndCopiesReferToTheirOwnParts) {
    // The empty path names the root itself, so parts[1] is the loaded object. A path may appear
    // twice, and both entries are kept in their places.
    const FieldAnswer answer =
        Load(R"("parts": ["Arm/Hand", "", "Arm"], "joints": ["Arm/Hand", "Arm/Hand"])");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    const auto* probe = answer.object->GetComponent<FieldProbe>();
    Transform* root = answer.object->GetTransform();
    GameObject* hand = root->Find("Arm/Hand")->GetGameObject();
    ASSERT_EQ(probe->parts.size(), 3u);
    EXPECT_EQ(probe->parts[0].Get(), hand);
    EXPECT_EQ(probe->parts[1].Get(), answer.object);
    EXPECT_EQ(probe->parts[2].Get(), root->Find("Arm")->GetGameObject());
    ASSERT_EQ(probe->joints.size(), 2u);
    // The path names an object, and the component there that implements JointMark is found and
    // stored as a plain Component.
    EXPECT_EQ(probe->joints[0].Get(), hand->GetComponent<FieldJoint>());
    EXPECT_EQ(probe->joints[1].Get(), probe->joints[0].Get());

    auto* copy = dynamic_cast<GameObject*>(Object::Instantiate(answer.object));
    ASSERT_NE(copy, nullptr);
    const auto* copied = copy->GetComponent<FieldProbe>();
    GameObject* copiedHand = copy->GetTransform()->Find("Arm/Hand")->GetGameObject();
    ASSERT_EQ(copied->parts.size(), 3u);
    EXPECT_EQ(copied->parts[0].Get(), copiedHand) << "moved into the copy";
    EXPECT_EQ(copied->parts[1].Get(), copy);
    ASSERT_EQ(copied->joints.size(), 2u);
    EXPECT_EQ(copied->joints[1].Get(), copiedHand->GetComponent<FieldJoint>());
    // Moving the copy's references must not write through to the template, or every later copy
    // would point into the first one.
    EXPECT_EQ(probe->parts[0].Get(), hand) << "the template keeps its own";

    const FieldAnswer empty = Load(R"("parts": [], "joints": [])");
    ASSERT_NE(empty.object, nullptr) << empty.failure;
    EXPECT_TRUE(empty.object->GetComponent<FieldProbe>()->parts.empty());
}

TEST_F(TemplateFieldsTest, FloatListsReadBackInOrderAndCopiesCarryThem) {
    // Whole numbers, negatives and exponents are all taken. 3.4e38 lies just under the largest
    // float, about 3.4028e38; the bad values further down include 3.5e38, just over it.
    const FieldAnswer answer = Load(R"("marks": [0, 90.5, -45, 3.4e38, 1e-3])");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    const std::vector<float> expected{0.0f, 90.5f, -45.0f, 3.4e38f, 1e-3f};
    EXPECT_EQ(answer.object->GetComponent<FieldProbe>()->marks, expected);
    auto* copy = dynamic_cast<GameObject*>(Object::Instantiate(answer.object));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<FieldProbe>()->marks, expected);

    // The field starts as {7}, so an empty result shows that the array replaced the default.
    const FieldAnswer empty = Load(R"("marks": [])");
    ASSERT_NE(empty.object, nullptr) << empty.failure;
    EXPECT_TRUE(empty.object->GetComponent<FieldProbe>()->marks.empty()) << "[] empties the list";
}

TEST_F(TemplateFieldsTest, BadValuesRefuseTheTemplateNamingTheKey) {
    // Each row has one bad value and the text its message must contain. 3000000000 is above the
    // 32-bit limit of 2147483647, and 1e39 and -1e300 fit a double but no float. A tint part may
    // reach 1 but not 2. List indexes count from zero: in ["Arm", "Leg"] the missing Leg is
    // parts[1]. In the joints row Arm does exist but has no JointMark, so finding the object is
    // not enough.
    const struct {
        const char* fields;
        const char* named;
    } cases[] = {
        {R"("flag": 1)", "flag"},
        {R"("count": 2.5)", "count"},
        {R"("count": 3000000000)", "count"},
        {R"("weight": "x")", "weight"},
        {R"("weight": 1e39)", "weight"},
        {R"("offset": [1, 2, -1e300])", "offset"},
        {R"("label": 3)", "label"},
        {R"("size": [1])", "size"},
        {R"("offset": [1, 2, "z"])", "offset"},
        {R"("tint": [2, 0, 0, 1])", "tint"},
        {R"("mode": "Maybe")", "mode"},
        {R"("part": "Leg")", "part"},
        {R"("pivot": 4)", "pivot"},
        {R"("unknown": 1)", "unknown"},
        {R"("parts": "Arm")", "parts"},
        {R"("parts": ["Arm", 3])", "parts[1]"},
        {R"("parts": ["Arm", "Leg"])", "parts[1]"},
        {R"("joints": ["Arm/Hand", "Arm"])", "joints[1]"},
        {R"("marks": 5)", "marks"},
        {R"("marks": [1, "2"])", "marks[1]"},
        {R"("marks": [0, true])", "marks[1]"},
        {R"("marks": [3.5e38])", "marks[0]"},
        {R"("marks": [1, -1e39, 2])", "marks[1]"},
    };
    for (const auto& c : cases) {
        const FieldAnswer answer = Load(c.fields);
        // One bad value refuses the whole template; no object comes back with the field left at
        // its default.
        EXPECT_EQ(answer.object, nullptr) << c.fields;
        EXPECT_NE(answer.failure.find(c.named), std::string::npos) << c.fields << ": " << answer.failure;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class MaterialProbe : public MonoBehaviour {
public:
    // Held by shared_ptr and not by Ref: a material is no part of the template's tree, so a copy
    // shares it and nothing is moved.
    std::vector<std::shared_ptr<Material>> looks;
};

TEST_F(TemplateFieldsTest, MaterialListsLoadTheBuiltInMaterialsByPathAndCopiesShareThem) {
    static const bool registered = [] {
        ComponentTypes::Register<MaterialProbe>("MaterialProbe");
        resource_detail::TemplateFields<MaterialProbe>("MaterialProbe")
            .MaterialList("looks", &MaterialProbe::looks);
        return true;
    }();
    (void)registered;
    // The queue number marks LookA so that it can be recognised after loading. LookB is an empty
    // object, which is enough for a material with default values.
    dir.Write("Resources/Materials/LookA.mat", R"({"renderQueue": 3001})");
    dir.Write("Resources/Materials/LookB.mat", "{}");
    // The content root and the built-in resources are shared by the whole process. The root is set
    // first and the loaded resources are dropped after it, so the next request reads from this
    // folder and not from what an earlier test left.
    ContentRoot::SetPath(dir.Path());
    Resources::UnloadBuiltIn();
    const auto load = [this](const std::string& looks) {
        return LoadPrefab(R"({"name": "Looks", "components": [{"type": "MaterialProbe", "looks": )" + looks +
                          "}]}");
    };
    // Built-in paths leave out the Resources folder and the file ending: "Materials/LookA" is
    // Resources/Materials/LookA.mat. The first path is repeated so that elements 0 and 2 can be
    // compared.
    const FieldAnswer answer = load(R"(["Materials/LookA", "Materials/LookB", "Materials/LookA"])");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    const auto* probe = answer.object->GetComponent<MaterialProbe>();
    ASSERT_EQ(probe->looks.size(), 3u);
    EXPECT_EQ(probe->looks[0]->RenderQueue(), 3001);
    EXPECT_EQ(probe->looks[0], probe->looks[2]) << "one built-in material answers every request";
    GameObject* copy = Object::Instantiate(answer.object);
    // Compares pointers: the copy has the same material object, not an equal one.
    EXPECT_EQ(copy->GetComponent<MaterialProbe>()->looks[1], probe->looks[1]);
    const FieldAnswer missing = load(R"(["Materials/LookA", "Materials/Nowhere"])");
    EXPECT_EQ(missing.object, nullptr);
    EXPECT_NE(missing.failure.find("looks[1]: no material at \"Materials/Nowhere\""), std::string::npos)
        << missing.failure;
    // A single path is not taken as a list of one.
    EXPECT_EQ(load(R"("Materials/LookA")").object, nullptr) << "not an array";
    // Puts the shared state back in the same order, root first and then the loaded resources, so
    // later tests don't get materials from this scratch folder.
    ContentRoot::Reset();
    Resources::UnloadBuiltIn();
}

class ListsProbe : public MonoBehaviour {
public:
    // Filled from an array of exactly two numbers, min first: [-2, 3.5] gives min -2 and max 3.5,
    // and [1] is refused.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    std::vector<std::string> names;
    std::vector<bool> flags;
    Range range;
    Vector2Int cells{};
    // Takes whole numbers from 0 to 255. The bad values below try 256 and -1, one step past either
    // end.
    std::uint8_t unit = 0;
    std::shared_ptr<Material> look;
    std::shared_ptr<TextAsset> note;
    std::vector<std::shared_ptr<TextAsset>> notes;
    // Holds what the decoder made from the text, not the text asset itself.
    std::shared_ptr<std::string> decoded;
};

TEST_F(TemplateFieldsTest, TextAndBoolListsRangesCellsBytesAndBuiltInResourcesReadBack) {
    static const bool registered = [] {
        ComponentTypes::Register<ListsProbe>("ListsProbe");
        resource_detail::TemplateFields<ListsProbe>("ListsProbe")
            .TextList("names", &ListsProbe::names)
            .BoolList("flags", &ListsProbe::flags)
            .FloatPair("range", &ListsProbe::range)
            .Vector2IntField("cells", &ListsProbe::cells)
            .Byte("unit", &ListsProbe::unit)
            .BuiltIn<Material>("look", &ListsProbe::look)
            .BuiltIn<TextAsset>("note", &ListsProbe::note)
            .BuiltInList<TextAsset>("notes", &ListsProbe::notes)
            .DecodedText("decoded", &ListsProbe::decoded, [](std::string_view text) {
                // A null result tells the loader that the text could not be read, and the template
                // is refused. "ok a" gives a string, while "b" gives null.
                return text.starts_with("ok") ? std::make_shared<std::string>(text) : nullptr;
            });
        return true;
    }();
    (void)registered;
    dir.Write("Resources/Materials/Line.mat", R"({"renderQueue": 3002})");
    dir.Write("Resources/Notes/A.txt", "ok a");
    // Lacks the "ok" the decoder wants, so this one file is a good value for note and a refused
    // one for decoded.
    dir.Write("Resources/Notes/B.txt", "b");
    ContentRoot::SetPath(dir.Path());
    Resources::UnloadBuiltIn();
    const auto load = [this](const std::string& fields) {
        return LoadPrefab(R"({"name": "Lists", "components": [{"type": "ListsProbe", )" + fields + "}]}");
    };
    // Includes the edges that must be accepted: an empty string inside a list, a negative cell and
    // 255, the largest byte.
    const FieldAnswer answer = load(
        R"("names": ["a", "", "c"], "flags": [true, false], "range": [-2, 3.5], "cells": [4, -5], "unit": 255,
           "look": "Materials/Line", "note": "Notes/B", "notes": ["Notes/A", "Notes/B"], "decoded": "Notes/A")");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    // The checks below look only at the copy, so each covers both reading the value and carrying
    // it over.
    GameObject* copy = Object::Instantiate(answer.object);
    const auto* probe = copy->GetComponent<ListsProbe>();
    EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->range.min, -2.0f);
    EXPECT_EQ(probe->range.max, 3.5f);
    EXPECT_EQ(probe->cells, (Vector2Int{4, -5}));
    EXPECT_EQ(probe->unit, 255);
    ASSERT_NE(probe->look, nullptr);
    EXPECT_EQ(probe->look->RenderQueue(), 3002);
    EXPECT_EQ(probe->note->Text(), "b");
    ASSERT_EQ(probe->notes.size(), 2u);
    EXPECT_EQ(probe->notes[0]->Text(), "ok a");
    // note and notes[1] name the same path through different fields and still get the same object.
    EXPECT_EQ(probe->notes[1], probe->note) << "one built-in resource answers every request";
    ASSERT_NE(probe->decoded, nullptr);
    EXPECT_EQ(*probe->decoded, "ok a");

    // The last two rows tell two failures apart: Notes/B exists but its text is refused by the
    // decoder, while Notes/C has no asset at all. In the range and cells rows the pair has the
    // right length and its second number is at fault, being too large for its type or not whole.
    const struct {
        const char* fields;
        const char* named;
    } bad[] = {
        {R"("names": "a")", "names"},
        {R"("names": ["a", 1])", "names[1]"},
        {R"("flags": [true, 0])", "flags[1]"},
        {R"("range": [1])", "range"},
        {R"("range": [1, 1e39])", "range"},
        {R"("cells": [1, 2.5])", "cells"},
        {R"("cells": [1, 3000000000])", "cells"},
        {R"("unit": 256)", "unit"},
        {R"("unit": -1)", "unit"},
        {R"("look": "Materials/Nowhere")", "look: no Material at \"Materials/Nowhere\""},
        {R"("look": 1)", "look"},
        {R"("notes": ["Notes/A", "Notes/C"])", "notes[1]: no TextAsset"},
        {R"("decoded": "Notes/B")", "decoded: \"Notes/B\" could not be read"},
        {R"("decoded": "Notes/C")", "decoded: no TextAsset"},
    };
    for (const auto& c : bad) {
        const FieldAnswer refused = load(c.fields);
        EXPECT_EQ(refused.object, nullptr) << c.fields;
        EXPECT_NE(refused.failure.find(c.named), std::string::npos) << c.fields << ": " << refused.failure;
    }
    // As in the material test, later tests must not see this folder or the resources loaded from
    // it.
    ContentRoot::Reset();
    Resources::UnloadBuiltIn();
}

// The atlas is held by shared_ptr, so copies of the template share one atlas.
class AtlasProbe : public MonoBehaviour {
public:
    std::shared_ptr<SpriteAtlas> digits;
    std::string label;
};

TEST_F(TemplateFieldsTest, AnAtlasWithoutASpriteIsHandedToTheDeclaredAtlasField) {
    static const bool registered = [] {
        ComponentTypes::Register<AtlasProbe>("AtlasProbe");
        // Atlas is given only the member and no key, because the entry's "atlas" key is fixed. An
        // entry with that key and no "sprite" is handed to this field.
        resource_detail::TemplateFields<AtlasProbe>("AtlasProbe")
            .Text("label", &AtlasProbe::label)
            .Atlas(&AtlasProbe::digits);
        return true;
    }();
    (void)registered;
    // The picture is 4 by 2 pixels, just enough for two sprites of 2 by 2: n_0 starts at x = 0 and
    // n_1 at x = 2.
    const auto picture = Texture2D(4, 2).EncodeToPNG();
    dir.Write("Assets/Num/digits.png", std::string(picture.begin(), picture.end()));
    dir.Write("Assets/Num.spriteatlas", R"({"texture": "Assets/Num/digits.png",
        "sprites": [{"name": "n_0", "rect": [0, 0, 2, 2]}, {"name": "n_1", "rect": [2, 0, 2, 2]}]})");
    // The image beside it keeps reading its picture from the same pair of keys.
    const auto load = [this](const std::string& fields) {
        return LoadPrefab(R"({"name": "Digits", "components": [{"type": "AtlasProbe", )" + fields +
                          R"(}], "children": [{"name": "Digit", "components": [
                              {"type": "Image", "atlas": "Assets/Num.spriteatlas", "sprite": "n_1"}]}]})");
    };
    const FieldAnswer answer = load(R"("label": "hp", "atlas": "Assets/Num.spriteatlas")");
    ASSERT_NE(answer.object, nullptr) << answer.failure;
    const auto* probe = answer.object->GetComponent<AtlasProbe>();
    EXPECT_EQ(probe->label, "hp") << "the entry's other fields are still set";
    ASSERT_NE(probe->digits, nullptr);
    EXPECT_EQ(probe->digits->SpriteCount(), 2);
    const auto* image = answer.object->GetTransform()->Find("Digit")->GetGameObject()->GetComponent<Image>();
    // Sprites are compared by identity, so this holds only if the image and the probe were given
    // the same atlas object.
    EXPECT_EQ(image->Sprite(), probe->digits->GetSprite("n_1")) << "one atlas read for the whole template";
    GameObject* copy = Object::Instantiate(answer.object);
    EXPECT_EQ(copy->GetComponent<AtlasProbe>()->digits, probe->digits);

    // A missing atlas is reported by its path, a value of the wrong type by its key.
    const struct {
        const char* fields;
        const char* named;
    } bad[] = {
        {R"("atlas": "Assets/Nowhere.spriteatlas")", "Assets/Nowhere.spriteatlas"},
        {R"("atlas": 1)", "atlas is not a path"},
    };
    for (const auto& c : bad) {
        const FieldAnswer refused = load(c.fields);
        EXPECT_EQ(refused.object, nullptr) << c.fields;
        EXPECT_NE(refused.failure.find(c.named), std::string::npos) << c.fields << ": " << refused.failure;
    }
}

}  // namespace
}  // namespace engine

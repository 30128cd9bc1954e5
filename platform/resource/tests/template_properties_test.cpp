// Component properties in templates: read with the template, set on the built objects and kept by
// their copies; a property a class does not have, or a bad value, fails the load naming it.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/template_properties.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"

namespace engine {
namespace {

// ExpectUnit repeats these numbers by hand, so a change here needs the same change there. The text
// mixes both forms of a component entry: objects with properties, and bare names such as
// "SphereCollider" that set nothing. The root leaves out "tag" and the "attack" clip leaves out
// "loop", so their defaults are checked too.
constexpr const char* kUnit = R"({"name": "Unit", "components": [
    {"type": "CapsuleCollider", "height": 0.8, "radius": 0.3, "center": [0, 0.4, 0], "direction": 2, "isTrigger": true},
    {"type": "NavMeshAgent", "speed": 5, "angularSpeed": 360, "acceleration": 20, "height": 2.5, "radius": 0.25,
     "stoppingDistance": 1.5, "areaMask": 8},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 3},
    {"type": "BoxCollider", "center": [1, 2, 3], "size": [2, 4, 6]},
    "SphereCollider", "MeshCollider"],
  "children": [{"name": "Model", "tag": "model", "components": [{"type": "Animator", "clips": [
    {"name": "idle", "length": 1.0, "loop": true}, {"name": "attack", "length": 0.9, "endEvent": "OnAttackEnd",
     "events": [{"time": 0.4, "function": "OnHit"}]}]}]}]})";

// One load's outcome, filled by whichever callback runs. If done stays false, no callback ran. If
// done is true with a null object, the load failed or gave an asset that is not a GameObject.
// Status has a value only after the failure callback, so it tells those two apart.
struct TemplateAnswer {
    bool done = false;
    GameObject* object = nullptr;
    std::optional<LoadResourceStatus> status;
    std::string message;
};

class TemplatePropertiesTest : public ::testing::Test {
protected:
    // Starts the load, then runs frames until a callback has filled the local answer, which is
    // returned by value. A test should look at done or object before it uses the rest, since the
    // wait is bounded.
    TemplateAnswer Load(const std::string& name) {
        // Built on the first call and kept, so one test can write a further file and load it
        // through the same component, as the registered-property and bad-value tests do.
        if (!component) component.emplace(dir.Path(), AssetFolder::ReadOn::Caller);
        TemplateAnswer answer;
        LoadAssetCallbacks callbacks;
        callbacks.success = [&answer](const std::string&, Object* asset, float, const std::any&) {
            answer.done = true;
            // An asset of another class turns into null here, so the callers' null checks on
            // object catch it even though the load itself succeeded.
            answer.object = dynamic_cast<GameObject*>(asset);
        };
        callbacks.failure = [&answer](const std::string&, LoadResourceStatus status,
                                      const std::string& message, const std::any&) {
            // Replaces the whole answer by position: done, object, status, message. Reordering the
            // fields of TemplateAnswer means reordering this list.
            answer = {true, nullptr, status, message};
        };
        component->LoadAsset(name, AssetKind::GameObject, callbacks);
        // The condition is tested before a frame runs, so an answer given inside LoadAsset costs
        // no frame. Otherwise at most three frames pass, and a load that gives no answer ends with
        // done still false instead of hanging the test.
        for (int i = 0; i < 3 && !answer.done; ++i)
            player.RunFrame();
        return answer;
    }

    test::ScratchDir dir;
    Player player;
    // Members are destroyed in reverse order, so the component, which was given the scratch
    // folder's path, goes before the player and the folder. It is optional because it is built
    // only when Load first needs it.
    std::optional<ResourceComponent> component;
};

// Shared by the template and its copy, so both are held to the same values. The function returns
// void because the ASSERT macros need that. A failed ASSERT leaves only this function and the
// calling test goes on, while the null checks keep the lines below them from using a missing
// component.
void ExpectUnit(const GameObject& unit) {
    const auto* capsule = unit.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Height(), 0.8f);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_EQ(capsule->Center(), (Vector3{0.0f, 0.4f, 0.0f}));
    // 2 is accepted here, while the bad-value table expects 3 and 1.5 to be refused.
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_TRUE(capsule->IsTrigger());

    const auto* agent = unit.GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 20.0f);
    EXPECT_FLOAT_EQ(agent->Height(), 2.5f);
    EXPECT_FLOAT_EQ(agent->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 1.5f);
    EXPECT_EQ(agent->AreaMask(), 8);

    const auto* body = unit.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);

    const auto* box = unit.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(box->Size(), (Vector3{2.0f, 4.0f, 6.0f}));
    const auto* sphere = unit.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.5f) << "an entry by name alone keeps the defaults";
    const auto* mesh = unit.GetComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Enabled());
    // The JSON gives the root no tag, so this is the default. The child below sets "model", which
    // shows that a tag belongs to its own object and does not spread to the parent.
    EXPECT_TRUE(unit.CompareTag("Untagged"));

    // The count is checked before the child is fetched, so a template built without its child ends
    // in the ASSERT below and not in a request for child 0 of none.
    const Transform* model =
        unit.GetTransform()->ChildCount() > 0 ? unit.GetTransform()->GetChild(0) : nullptr;
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->GetGameObject()->CompareTag("model"));
    const auto* animator = model->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    const auto& clips = animator->Controller()->AnimationClips();
    // An ASSERT, because the lines below index the list. The order is that of the JSON: "idle" is
    // 0 and "attack" is 1.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "idle");
    EXPECT_FLOAT_EQ(clips[0]->Length(), 1.0f);
    EXPECT_EQ(clips[0]->GetWrapMode(), WrapMode::Loop);
    EXPECT_EQ(clips[1]->Name(), "attack");
    EXPECT_FLOAT_EQ(clips[1]->Length(), 0.9f);
    // "attack" has no "loop" key, so a clip plays once unless the template says otherwise.
    EXPECT_EQ(clips[1]->GetWrapMode(), WrapMode::Once);
    EXPECT_TRUE(clips[0]->Events().empty());
    // The two events come from different keys: "events" gives OnHit at 0.4, and "endEvent" gives
    // OnAttackEnd at the clip's length, 0.9. The JSON writes endEvent first, so the expected order
    // follows from the times and not from the place in the text.
    ASSERT_EQ(clips[1]->Events().size(), 2u) << "in time order";
    EXPECT_EQ(clips[1]->Events()[0].functionName, "OnHit");
    EXPECT_FLOAT_EQ(clips[1]->Events()[0].time, 0.4f);
    EXPECT_EQ(clips[1]->Events()[1].functionName, "OnAttackEnd");
    EXPECT_FLOAT_EQ(clips[1]->Events()[1].time, 0.9f) << "at the clip's end";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"))
        << "the first clip is the entry state";
}

// Runs the same checks twice, first on the loaded template and then on an instance of it, so a
// property that is read correctly but lost in copying fails under the "copy" trace alone.
TEST_F(TemplatePropertiesTest, PropertiesReachTheBuiltObjectsAndTheirCopies) {
    dir.Write("Assets/Art/Prefab/Unit.prefab", kUnit);
    const TemplateAnswer answer = Load("Assets/Art/Prefab/Unit.prefab");
    ASSERT_TRUE(answer.done);
    ASSERT_NE(answer.object, nullptr) << answer.message;
    {
        // The inner block ends this trace before the "copy" trace begins. Without it, a failure in
        // the copy would be reported under both labels.
        SCOPED_TRACE("template");
        ExpectUnit(*answer.object);
    }
    const GameObject* copy = Object::Instantiate(answer.object);
    ASSERT_NE(copy, nullptr);
    SCOPED_TRACE("copy");
    ExpectUnit(*copy);
}

// Covers the Animator keys that shape the controller beyond its clips: a state named apart from
// its clip, bool switches between states, and trigger parameters declared by name.
TEST_F(TemplatePropertiesTest, TheDemoModelsControllerRules) {
    dir.Write("Assets/Art/Prefab/Model.prefab", R"({"name": "Model", "components": [{"type": "Animator",
      "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "run", "length": 0.8},
                {"name": "win_clip", "length": 2, "state": "victory"}],
      "triggers": true, "switches": [{"bool": "isRun", "on": "run", "off": "idle"}],
      "parameters": ["sp", "attack"]}]})");
    const TemplateAnswer answer = Load("Assets/Art/Prefab/Model.prefab");
    ASSERT_NE(answer.object, nullptr) << answer.message;
    const auto* animator = answer.object->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->TriggerEntersState());
    ASSERT_EQ(animator->BoolSwitches().size(), 1u);
    EXPECT_EQ(animator->BoolSwitches()[0].parameter, "isRun");
    EXPECT_EQ(animator->BoolSwitches()[0].onState, "run");
    EXPECT_EQ(animator->BoolSwitches()[0].offState, "idle");
    // State 2 is the third clip, counted from 0. Its "state" key replaces the state's name only.
    EXPECT_EQ(animator->Controller()->StateName(2), "victory");
    // The lookup goes by the hash of the state's name, "victory", and the clip it finds is still
    // called "win_clip". A lookup keyed on clip names would miss it.
    EXPECT_EQ(animator->Controller()->FindClip(Animator::StringToHash("victory"))->Name(), "win_clip");
    // Declared trigger parameters are known and unset, in the template and in its copies.
    EXPECT_EQ(animator->ParameterCount(), 2);
    EXPECT_FALSE(animator->GetTrigger("sp"));
    GameObject* copy = Object::Instantiate(answer.object);
    ASSERT_NE(copy, nullptr);
    const auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // Two stands for "sp" and "attack". The switch's "isRun" is not among the declared parameters
    // and does not add to the count.
    EXPECT_EQ(copied->ParameterCount(), 2);
    EXPECT_FALSE(copied->GetTrigger("attack"));
}

// Sets built-in ParticleSystem and TextMesh properties next to one registered by the test itself,
// then loads a bad value for the registered one, to show that a property added from outside is
// applied and refused like the others.
TEST_F(TemplatePropertiesTest, ParticleSystemsAndRegisteredProperties) {
    // A class above the engine names its own properties; here one more for the rigid body.
    resource_detail::RegisterComponentProperty(
        "Rigidbody", "testMassTimesTen", [](const nlohmann::json& value, const std::string& where) {
            // The value is checked while the template is being read, so a wrong type fails the
            // load before any setup for it exists.
            if (!value.is_number())
                throw resource_detail::LoadFailure(LoadResourceStatus::AssetError, where + " is bad");
            const float mass = value.get<float>() * 10.0f;
            // The setup captures the finished float by value, so it does not depend on the JSON
            // value when it runs later on a component. The cast to a reference would throw if it
            // were handed a component of another class.
            return resource_detail::ComponentSetup(
                [mass](Component& c) { dynamic_cast<Rigidbody&>(c).SetMass(mass); });
        });
    dir.Write("Assets/Fx.prefab", R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "duration": 2, "loop": false, "startDelay": 0.5, "startLifetime": 1.5,
         "playOnAwake": false},
        {"type": "TextMesh", "text": "x3", "fontSize": 40, "characterSize": 0.1},
        {"type": "Rigidbody", "testMassTimesTen": 0.3}]})");
    const TemplateAnswer answer = Load("Assets/Fx.prefab");
    ASSERT_NE(answer.object, nullptr) << answer.message;
    const auto* ps = answer.object->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->Main().duration, 2.0f);
    EXPECT_FALSE(ps->Main().loop);
    EXPECT_FLOAT_EQ(ps->Main().startDelay, 0.5f);
    EXPECT_FLOAT_EQ(ps->Main().startLifetime, 1.5f);
    EXPECT_FALSE(ps->Main().playOnAwake);
    const auto* label = answer.object->GetComponent<engine::TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "x3");
    EXPECT_EQ(label->FontSize(), 40);
    EXPECT_FLOAT_EQ(label->CharacterSize(), 0.1f);
    // 0.3 in the file times 10 in the registered function gives 3. The float comparison allows for
    // the rounding in between.
    EXPECT_FLOAT_EQ(answer.object->GetComponent<Rigidbody>()->Mass(), 3.0f);
    dir.Write("Assets/Bad/registered.prefab",
              R"({"name": "Bad", "components": [{"type": "Rigidbody", "testMassTimesTen": "x"}]})");
    const TemplateAnswer bad = Load("Assets/Bad/registered.prefab");
    EXPECT_EQ(bad.object, nullptr);
    // The registered function adds only " is bad" to the place it was given, so the property's
    // name has to come from the loader.
    EXPECT_NE(bad.message.find("testMassTimesTen"), std::string::npos) << bad.message;
}

TEST_F(TemplatePropertiesTest, LayoutGroupsAndSizeFittersTakeTheirFields) {
    dir.Write("Assets/Content.prefab", R"({"name": "Content", "components": [{"type": "RectTransform"},
        {"type": "VerticalLayoutGroup", "spacing": 4, "padding": [1, 2, 3, 5], "childControlHeight": false,
         "childForceExpandHeight": false},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize", "horizontalFit": "MinSize"}]})");
    const TemplateAnswer answer = Load("Assets/Content.prefab");
    ASSERT_NE(answer.object, nullptr) << answer.message;
    // The checks below look at the copy alone, so a field has to be both read from the JSON and
    // carried over by Instantiate.
    const GameObject* copy = Object::Instantiate(answer.object);
    const auto* group = copy->GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->spacing, 4.0f);
    EXPECT_EQ(group->padding.left, 1);
    // Padding is a list of four. The first number, 1, is left and the last, 5, is bottom; as the
    // four values differ, a shifted order would show here.
    EXPECT_EQ(group->padding.bottom, 5);
    EXPECT_FALSE(group->childControlHeight);
    EXPECT_FALSE(group->childForceExpandHeight);
    // Not set in the JSON, so it keeps its default. This also shows that turning off the height
    // flag leaves the width flag alone.
    EXPECT_TRUE(group->childControlWidth);
    const auto* fitter = copy->GetComponent<ContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(fitter->horizontalFit, ContentSizeFitter::FitMode::MinSize);
}

// Each row is one faulty component entry, wrapped in a template of its own. The load must answer
// with AssetError, give no object, and name both the property and the file in its message.
TEST_F(TemplatePropertiesTest, UnknownPropertiesAndBadValuesFailTheLoad) {
    struct Case {
        const char* entry;
        // Names in single quotes are expected where the name itself is at fault, unknown or used
        // twice. Known properties with a bad value are searched without quotes.
        const char* named;  // what the message must name
    };
    // Some rows sit just past a limit. 4294967296 is 2 to the power 32, one more than 32 bits can
    // hold. 1e39 is a valid double but above the largest float, about 3.4e38. An event at time 2
    // lies outside a clip of length 1. A clip "b" with state "a" collides with clip "a", whose
    // state takes the clip's name by default. The numbers 1 and 0 do not pass for booleans.
    const Case cases[] = {
        {R"({"type": "NavMeshAgent", "sped": 3})", "'sped'"},
        {R"({"type": "Button", "radius": 1})", "'radius'"},
        {R"({"type": "CapsuleCollider", "height": "tall"})", "height"},
        {R"({"type": "CapsuleCollider", "radius": -0.1})", "radius"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "direction"},
        {R"({"type": "CapsuleCollider", "direction": 1.5})", "direction"},
        {R"({"type": "CapsuleCollider", "center": [0, 1]})", "center"},
        {R"({"type": "Rigidbody", "isKinematic": 1})", "isKinematic"},
        {R"({"type": "NavMeshAgent", "areaMask": 4294967296})", "areaMask"},
        {R"({"type": "NavMeshAgent", "speed": 1e39})", "speed"},
        {R"({"type": "Animator", "clips": [{"name": "idle"}]})", "length"},
        {R"({"type": "Animator", "clips": [{"name": "idle", "length": 1, "speed": 2}]})", "'speed'"},
        {R"({"type": "Animator", "clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})", "'a'"},
        {R"({"type": "Animator", "clips": {"name": "a"}})", "clips"},
        {R"({"type": "Animator", "clips": [{"name": "a", "length": 1}, {"name": "b", "length": 1, "state": "a"}]})",
         "'a'"},
        {R"({"type": "Animator", "clips": [{"name": "a", "length": 1, "endEvent": 3}]})", "endEvent"},
        {R"({"type": "Animator", "clips": [{"name": "a", "length": 1, "events": [{"time": 2, "function": "f"}]}]})",
         "events[0].time"},
        {R"({"type": "Animator", "clips": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})", "events[0]"},
        {R"({"type": "Animator", "triggers": "yes"})", "triggers"},
        {R"({"type": "Animator", "switches": [{"bool": "isRun", "on": "run"}]})", "switches[0]"},
        {R"({"type": "Animator", "switches": [{"bool": "isRun", "on": "run", "off": ""}]})", "off"},
        {R"({"type": "Animator", "parameters": "sp"})", "parameters"},
        {R"({"type": "Animator", "parameters": ["sp", ""]})", "parameters[1]"},
        {R"({"type": "ParticleSystem", "startLifetime": -1})", "startLifetime"},
        {R"({"type": "ParticleSystem", "loop": 0})", "loop"},
        {R"({"type": "ParticleSystem", "speed": 2})", "'speed'"},
        {R"({"type": "VerticalLayoutGroup", "padding": [1, 2, 3]})", "padding"},
        {R"({"type": "ContentSizeFitter", "verticalFit": "Preferred"})", "verticalFit"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A fresh file name for each row, from "Assets/Bad/0.prefab" upwards, so finding the name
        // in the message proves that it speaks of this load and not of an earlier one.
        const std::string name = "Assets/Bad/" + std::to_string(n++) + ".prefab";
        // The first row becomes {"name": "Bad", "components": [{"type": "NavMeshAgent", "sped":
        // 3}]}, so the faulty entry is the only component.
        dir.Write(name, std::string(R"({"name": "Bad", "components": [)") + c.entry + "]}");
        const TemplateAnswer answer = Load(name);
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(answer.object, nullptr);
        // Empty if the success callback ran, so it has to be checked before the value is read
        // below.
        ASSERT_TRUE(answer.status.has_value());
        EXPECT_EQ(*answer.status, LoadResourceStatus::AssetError);
        EXPECT_NE(answer.message.find(c.named), std::string::npos) << answer.message;
        EXPECT_NE(answer.message.find(name), std::string::npos) << answer.message;
    }
    // The roots above are all named "Bad", so finding none shows that a refused template leaves no
    // half-built object behind.
    EXPECT_EQ(GameObject::Find("Bad"), nullptr);

    // A tag belongs to the object and not to a component, so it cannot be a row in the table. The
    // empty tag sits on a child, which shows that children are checked as well.
    dir.Write("Assets/Bad/tag.prefab", R"({"name": "Bad", "children": [{"name": "Model", "tag": ""}]})");
    const TemplateAnswer answer = Load("Assets/Bad/tag.prefab");
    EXPECT_EQ(answer.object, nullptr);
    EXPECT_NE(answer.message.find("tag"), std::string::npos) << answer.message;
}

}  // namespace
}  // namespace engine

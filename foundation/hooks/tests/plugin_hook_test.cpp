// Plug-in hooks: firing masks and destroy-on-fire, binding at run time and from stored settings,
// the hook table's key form, the root's path and child walks, delayed entries and the debug lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/debug.h"
#include "foundation/hooks/rw_hook_manager.h"
#include "foundation/hooks/rw_plugin_flags.h"
#include "foundation/hooks/rw_plugin_hook_n.h"
#include "foundation/hooks/rw_plugin_hook_root.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace plugin_hook_test {

using Rw::Hook::RwHookInterface;
using Rw::Hook::RwHookStep;
using Rw::Hook::RwPluginHookN;
using Rw::Reflection::TypeBuilder;
using Rw::Reflection::ValueDictionary;
using Rw::Xml::XmlNode;

const char* StepName(RwHookStep step) {
    switch (step) {
        case RwHookStep::Attach:
            return "Attach";
        case RwHookStep::Awake:
            return "Awake";
        case RwHookStep::Start:
            return "Start";
        case RwHookStep::Enable:
            return "Enable";
        case RwHookStep::Disable:
            return "Disable";
        case RwHookStep::Destory:
            return "Destory";
        default:
            return "?";
    }
}

// A configuration with one text value, from XML (<n v="..."/>) or JSON ({"v":"..."}).
struct TextNode : Rw::Xml::RxmlNode {
    std::string v;

    void Serialize(XmlNode source, bool) {
        v = source.Node().attribute("v").as_string();
        node = source;
    }
    void Serialize(ValueDictionary source, bool) {
        for (auto it = source.begin(); it != source.end(); ++it)
            if (it->first.Get<std::string>() == "v") v = it->second.Get<std::string>();
        dic = std::move(source);
    }
    static void Reflect(TypeBuilder<TextNode>& t) {
        t.Name("PluginHookTest.TextNode", "foundation_tests").Base<Rw::Xml::RxmlNode>();
        RW_FIELD(t, v, Rw::Xml::RxmlField());
        t.Method("Serialize", static_cast<void (TextNode::*)(XmlNode, bool)>(&TextNode::Serialize));
        t.Method("Serialize", static_cast<void (TextNode::*)(ValueDictionary, bool)>(&TextNode::Serialize));
    }
};

// A configuration with its own life: <life step="1" destroy="true"/>.
struct LifeNode : Rw::Hook::RXMLPluginLife {
    void Serialize(XmlNode source, bool) {
        life = std::make_shared<Rw::Hook::RXMLPluginLifeData>();
        life->step = static_cast<RwHookStep>(source.Node().attribute("step").as_int());
        life->destroy = source.Node().attribute("destroy").as_bool();
        node = source;
    }
    static void Reflect(TypeBuilder<LifeNode>& t) {
        t.Name("PluginHookTest.LifeNode", "foundation_tests").Base<Rw::Hook::RXMLPluginLife>();
        t.Method("Serialize", &LifeNode::Serialize);
    }
};

// Records "object:Step" for every firing; its settings are set by each test.
class ProbeHook : public RwHookInterface {
public:
    RwHookStep mask = RwHookStep::All;
    bool destroy = false;
    const Rw::Reflection::TypeInfo* xml = nullptr;
    std::vector<std::string> fired;
    std::vector<std::string> values;  // TextNode values seen
    bool currWasComponent = true;
    std::function<void(RwPluginHookN*)> onFire;

    const Rw::Reflection::TypeInfo* GetXmlType() override { return xml; }
    RwHookStep GetStep() override { return mask; }
    void FireEvent(RwPluginHookN* go, Rw::Xml::RxmlNode* node, RwHookStep step) override {
        fired.push_back(go->Name() + ":" + StepName(step));
        if (RwPluginHookN::curr.Get() != go) currWasComponent = false;
        if (const auto* text = dynamic_cast<const TextNode*>(node)) values.push_back(text->v);
        if (onFire) onFire(go);
    }
    bool DestroyOnFire() override { return destroy; }

    static void Reflect(TypeBuilder<ProbeHook>& t) {
        t.Name("PluginHookTest.ProbeHook", "foundation_tests").Implements<RwHookInterface>();
    }
};

// A second hook class: its own instance.
class OtherHook : public ProbeHook {
public:
    static void Reflect(TypeBuilder<OtherHook>& t) {
        t.Name("PluginHookTest.OtherHook", "foundation_tests").Base<ProbeHook>();
    }
};

// A registered class that is not a hook.
struct NotAHook {
    static void Reflect(TypeBuilder<NotAHook>& t) { t.Name("PluginHookTest.NotAHook", "foundation_tests"); }
};

}  // namespace plugin_hook_test

namespace {

using namespace plugin_hook_test;
using Rw::Hook::RwHookManager;
using Rw::Hook::RwPluginHookRoot;
using Rw::Reflection::TypeOf;
using Strings = std::vector<std::string>;
using engine::GameObject;

constexpr const char* kProbeType = "foundation_tests:PluginHookTest.ProbeHook";

class PluginHookTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        RwHookManager::dic_avriable.clear();
        RwHookManager::dic_delegate.clear();
        RwHookManager::SetFormat(RwHookManager::Format::Xml);
        RwPluginHookRoot::ClearGlobalEvent();
    }

    template <class H = ProbeHook>
    std::shared_ptr<H> Probe() {
        return std::dynamic_pointer_cast<H>(RwHookManager::GetHookInterface(&TypeOf<H>()));
    }
    static std::shared_ptr<Rw::Xml::RxmlNode> Parse(const std::string& xml,
                                                    const Rw::Reflection::TypeInfo& type) {
        Rw::Reflection::Value made = Rw::Xml::RxmlNode::SerializeXML(xml, type);
        auto* node =
            static_cast<Rw::Xml::RxmlNode*>(made.Type()->CastTo(made.Data(), TypeOf<Rw::Xml::RxmlNode>()));
        return std::shared_ptr<Rw::Xml::RxmlNode>(made.Shared(), node);
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    static int Hooks(const GameObject* go) {
        return static_cast<int>(go->GetComponents<RwPluginHookN>().size());
    }

    // Turns a debug tag on for the scope.
    struct TagOn {
        explicit TagOn(std::int32_t t) : tag(t) { Rw::Tool::Debug::SetTag(tag, true); }
        ~TagOn() { Rw::Tool::Debug::SetTag(tag, false); }
        std::int32_t tag;
    };

    engine::Player player;
};

TEST_F(PluginHookTest, MaskAndDestroyOnFire) {
    using S = RwHookStep;
    struct Case {
        const char* what;
        RwHookStep mask;
        bool destroy;
        Strings fired;  // through the first frame, then the object's destruction
        bool survives;
    };
    const Case cases[] = {
        {"All never destroys",
         S::All,
         true,
         {"o:Attach", "o:Awake", "o:Enable", "o:Start", "o:Disable", "o:Destory"},
         true},
        {"every step but not All",
         S::Attach | S::Awake | S::Enable | S::Start | S::Disable | S::Destory,
         false,
         {"o:Attach", "o:Awake", "o:Enable", "o:Start", "o:Disable", "o:Destory"},
         true},
        {"goes after its first firing", S::Awake | S::Enable, true, {"o:Awake"}, false},
        {"no Enable in the mask", S::Attach | S::Start, false, {"o:Attach", "o:Start"}, true},
        {"None fires nothing", S::None, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RwHookManager::dic_delegate.clear();
        auto probe = Probe();
        probe->mask = c.mask;
        probe->destroy = c.destroy;
        GameObject* go = GameObject::Create("o");
        RwPluginHookN::Attach(go, &TypeOf<ProbeHook>(), nullptr);
        player.RunFrame();
        EXPECT_EQ(Hooks(go), c.survives ? 1 : 0);
        engine::Destroy(go);
        player.RunFrame();
        EXPECT_EQ(probe->fired, c.fired);
        EXPECT_TRUE(probe->currWasComponent);
    }
}

TEST_F(PluginHookTest, ALifeNodeReplacesTheHooksOwnMaskAndDestroy) {
    auto probe = Probe();  // All, no destroy
    GameObject* go = GameObject::Create("o");
    RwPluginHookN::Attach(go, &TypeOf<ProbeHook>(),
                          Parse("<life step=\"9\" destroy=\"true\"/>", TypeOf<LifeNode>()));
    // Attach (1) fires and takes the component with it: Enable (8) never comes.
    EXPECT_EQ(probe->fired, Strings{"o:Attach"});
    RwPluginHookN* hook = go->GetComponent<RwPluginHookN>();
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->is_destroy);
    ASSERT_NE(hook->life, nullptr);
    EXPECT_EQ(hook->data, "<life step=\"9\" destroy=\"true\"/>");
    player.RunFrame();
    EXPECT_EQ(Hooks(go), 0);
    EXPECT_EQ(probe->fired, Strings{"o:Attach"});
}

TEST_F(PluginHookTest, SetOnAnInactiveObjectWaitsForItsActivation) {
    auto probe = Probe();
    GameObject* go = GameObject::Create("o");
    go->SetActive(false);
    RwPluginHookN::Attach(go, &TypeOf<ProbeHook>(), nullptr);
    EXPECT_EQ(probe->fired, Strings{"o:Attach"});
    RwPluginHookN* hook = go->GetComponent<RwPluginHookN>();
    EXPECT_EQ(hook->hook_type, kProbeType);
    EXPECT_FALSE(hook->awaked);
    go->SetActive(true);
    EXPECT_EQ(probe->fired, (Strings{"o:Attach", "o:Awake", "o:Enable"}));
    player.RunFrame();
    EXPECT_EQ(probe->fired.back(), "o:Start");
}

TEST_F(PluginHookTest, AnEqualHookIsAttachedOnce) {
    Probe()->xml = &TypeOf<TextNode>();
    GameObject* go = GameObject::Create("o");
    auto attach = [&](const char* xml) {
        RwPluginHookN::Attach(go, &TypeOf<ProbeHook>(), xml ? Parse(xml, TypeOf<TextNode>()) : nullptr);
        return Hooks(go);
    };
    EXPECT_EQ(attach("<n v=\"1\"/>"), 1);
    EXPECT_EQ(attach("<n v=\"1\"/>"), 1);  // same class, same text
    EXPECT_EQ(attach("<n v=\"2\"/>"), 2);
    EXPECT_EQ(attach(nullptr), 3);
    EXPECT_EQ(attach(nullptr), 3);
    RwPluginHookN::Attach(go, &TypeOf<OtherHook>(), nullptr);  // another class's instance
    EXPECT_EQ(Hooks(go), 4);
    RwPluginHookN::Attach(go, nullptr, nullptr);  // no class: nothing
    EXPECT_EQ(Hooks(go), 4);
}

TEST_F(PluginHookTest, StoredSettingsResolveWhenCreated) {
    struct Case {
        RwHookManager::Format format;
        const char* data;
    };
    const Case cases[] = {{RwHookManager::Format::Xml, "<n v=\"7\"/>"},
                          {RwHookManager::Format::Json, R"({"v":"7"})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        RwHookManager::dic_delegate.clear();
        RwHookManager::SetFormat(c.format);
        auto probe = Probe();
        probe->xml = &TypeOf<TextNode>();
        GameObject* go = GameObject::Create("stored");
        go->SetActive(false);
        RwPluginHookN* hook = go->AddComponent<RwPluginHookN>();
        hook->hook_type = kProbeType;
        hook->data = c.data;
        go->SetActive(true);
        EXPECT_EQ(probe->fired, (Strings{"stored:Awake", "stored:Enable"}));  // never Attach
        EXPECT_EQ(probe->values, (Strings{"7", "7"}));
        EXPECT_TRUE(hook->awaked);
        engine::Destroy(go);
        player.RunFrame();
    }
}

TEST_F(PluginHookTest, ACopyResolvesItsStoredSettingsItself) {
    auto probe = Probe();
    probe->xml = &TypeOf<TextNode>();
    GameObject* original = GameObject::Create("T");
    RwPluginHookN::Attach(original, &TypeOf<ProbeHook>(), Parse("<n v=\"c\"/>", TypeOf<TextNode>()));
    probe->fired.clear();
    probe->values.clear();
    GameObject* copy = engine::Instantiate(original);
    EXPECT_EQ(probe->fired, (Strings{"T(Clone):Awake", "T(Clone):Enable"}));
    EXPECT_EQ(probe->values, (Strings{"c", "c"}));  // parsed again from the copied text
    EXPECT_EQ(copy->GetComponent<RwPluginHookN>()->hook_type, kProbeType);
}

TEST_F(PluginHookTest, AnUnresolvableHookLeavesTheComponentInert) {
    const char* types[] = {"foundation_tests:PluginHookTest.Missing", "PluginHookTest.ProbeHook",
                           "foundation_tests:PluginHookTest.NotAHook",
                           "other_module:PluginHookTest.ProbeHook"};
    (void)TypeOf<NotAHook>();
    for (const char* type : types) {
        SCOPED_TRACE(type);
        engine::LogCapture capture;
        GameObject* go = GameObject::Create("inert");
        go->SetActive(false);
        RwPluginHookN* hook = go->AddComponent<RwPluginHookN>();
        hook->hook_type = type;
        go->SetActive(true);
        player.RunFrame();
        EXPECT_EQ(hook->hook, nullptr);
        EXPECT_FALSE(hook->awaked);
        EXPECT_TRUE(capture.Contains(type) || capture.Contains("NotAHook"));
        engine::Destroy(go);
        player.RunFrame();
    }
}

TEST_F(PluginHookTest, FormatKeyDropsABracketThatDoesNotOpenTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tower(Clone)", "Tower"},
        {"Hero (Clone)", "Hero"},
        {"(A)B", "(A)B"},
        {"A(B", "A(B"},
        {"A)B(", "A)B("},
        {"A(1)(2)", "A(2)"},
        {" Pad (x) ", "Pad"},
        {"Plain", "Plain"},
        {"", ""},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(RwHookManager::FormatKey(key), expected) << key;

    RwHookManager::dic_avriable["Hero"].push_back({std::make_shared<RwHookManager::AvirableData>(), 0});
    EXPECT_NE(RwHookManager::GetAvriable("Hero(Clone)"), nullptr);
    EXPECT_EQ(RwHookManager::GetAvriable("(Hero)"), nullptr);
}

TEST_F(PluginHookTest, GetHookInterfaceCachesOneInstancePerClass) {
    auto first = RwHookManager::GetHookInterface(&TypeOf<ProbeHook>());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RwHookManager::GetHookInterface(kProbeType), first);
    EXPECT_NE(RwHookManager::GetHookInterface(&TypeOf<OtherHook>()), first);
    EXPECT_EQ(RwHookManager::GetHookInterface(static_cast<const Rw::Reflection::TypeInfo*>(nullptr)),
              nullptr);
    EXPECT_EQ(RwHookManager::GetHookInterface("no colon"), nullptr);
    EXPECT_THROW(RwHookManager::GetHookInterface(&TypeOf<NotAHook>()), Rw::Reflection::ReflectionException);
    EXPECT_EQ(RwHookManager::dic_delegate.count("PluginHookTest.NotAHook"), 0u);
}

// A tree for the walks: Root -> [A -> [X, B -> [Leaf]], C].
class HookRootTest : public PluginHookTest {
protected:
    void SetUp() override {
        PluginHookTest::SetUp();
        probe = Probe();
        root = GameObject::Create("Root");
        GameObject* a = Child(root, "A");
        Child(a, "X");
        Child(Child(a, "B"), "Leaf");
        Child(root, "C");
    }

    static std::shared_ptr<RwHookManager::AvirableData> Entry() {
        auto data = std::make_shared<RwHookManager::AvirableData>();
        data->hook = RwHookManager::GetHookInterface(&TypeOf<ProbeHook>());
        return data;
    }
    void List(std::shared_ptr<RwHookManager::AvirableData> data, std::int32_t offset = 0) {
        RwHookManager::dic_avriable["Root"].push_back({std::move(data), offset});
    }
    // Takes every hook component off the tree again.
    void Strip() {
        for (RwPluginHookN* hook : root->GetComponentsInChildren<RwPluginHookN>(true))
            engine::DestroyImmediate(hook);
        probe->fired.clear();
    }
    // The objects that got a hook component, in the order the hook was attached.
    Strings Attached() {
        Strings names;
        for (const std::string& line : probe->fired) {
            const std::string name = line.substr(0, line.find(':'));
            if (line.ends_with(":Attach")) names.push_back(name);
        }
        return names;
    }

    std::shared_ptr<ProbeHook> probe;
    GameObject* root = nullptr;
};

TEST_F(HookRootTest, ChildWalk) {
    struct Case {
        const char* what;
        Strings path;
        std::vector<std::int32_t> index;
        std::int32_t offset;
        std::int32_t disableLayer;
        bool disableSelf;
        Strings attached;
    };
    const Case cases[] = {
        {"indices then names match", {"Root", "A", "B"}, {0, 1}, 0, 0, false, {"B"}},
        {"as many levels as asked", {"Root", "A", "B"}, {0, 1}, 0, 2, false, {"B"}},
        {"fewer levels than disableLayer", {"Root", "A", "B"}, {0, 1}, 0, 3, false, {}},
        {"index outside the children", {"Root", "A", "B"}, {0, 5}, 0, 0, false, {}},
        {"negative index", {"Root", "A", "B"}, {-1, 1}, 0, 0, false, {}},
        {"name differs", {"Root", "A", "X"}, {0, 1}, 0, 0, false, {}},
        {"tail by name", {"Root", "A", "B", "Leaf"}, {0, 1}, 0, 0, false, {"Leaf"}},
        {"tail name missing", {"Root", "A", "B", "Nope"}, {0, 1}, 0, 0, false, {}},
        {"names above the root", {"Scene", "Root", "A", "B"}, {9, 0, 1}, 1, 0, false, {"B"}},
        {"the root itself", {"Root"}, {}, 0, 0, false, {"Root"}},
        {"the root itself refused", {"Root"}, {}, 0, 0, true, {}},
        {"no name past the indices", {"Root", "A"}, {0, 1}, 0, 0, false, {}},
        {"offset before the start", {"Root", "A", "B"}, {0, 1}, -1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RwHookManager::dic_avriable.clear();
        Strip();
        auto data = Entry();
        data->child_path = c.path;
        data->child_index = c.index;
        data->disableLayer = c.disableLayer;
        data->disableSelf = c.disableSelf;
        List(data, c.offset);
        RwPluginHookRoot::CheckAttach(RwHookManager::dic_avriable["Root"][0], root);
        EXPECT_EQ(Attached(), c.attached);
    }
}

TEST_F(HookRootTest, PathWalk) {
    const std::pair<const char*, Strings> cases[] = {
        {"Scene/Root/A/B", {"B"}}, {"Root/A", {"A"}}, {"Root/A/B/Leaf", {"Leaf"}}, {"Scene/Other/A", {}},
        {"/Root/A", {}},           {"Root", {}},      {"Root/A/Missing", {}},      {"", {"Root"}},
    };
    for (const auto& [path, attached] : cases) {
        SCOPED_TRACE(path);
        RwHookManager::dic_avriable.clear();
        Strip();
        auto data = Entry();
        data->path = path;
        List(data);
        RwPluginHookRoot::CheckAttach(RwHookManager::dic_avriable["Root"][0], root);
        EXPECT_EQ(Attached(), attached);
    }
}

TEST_F(HookRootTest, TheRootAttachesItsEntriesAndRemovesItself) {
    auto toB = Entry();
    toB->child_path = Strings{"Root", "A", "B"};
    toB->child_index = std::vector<std::int32_t>{0, 1};
    List(toB);
    auto self = Entry();  // no path: the root itself
    List(self);
    root->SetName("Root(Clone)");  // finds the entries stored under Root

    EXPECT_TRUE(RwPluginHookRoot::AttachRoot(root));
    EXPECT_EQ(Attached(), (Strings{"B", "Root(Clone)"}));
    RwPluginHookRoot* component = root->GetComponent<RwPluginHookRoot>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->go_name, "Root(Clone)");
    EXPECT_FALSE(RwPluginHookRoot::AttachRoot(root));  // already there under this name
    player.RunFrame();
    EXPECT_EQ(root->GetComponent<RwPluginHookRoot>(), nullptr);

    // A name without entries attaches nothing, and the root still goes.
    root->SetName("Nobody");
    probe->fired.clear();
    EXPECT_TRUE(RwPluginHookRoot::AttachRoot(root));
    EXPECT_TRUE(Attached().empty());
    player.RunFrame();
    EXPECT_EQ(root->GetComponent<RwPluginHookRoot>(), nullptr);
}

TEST_F(HookRootTest, GlobalListenersRunInPriorityOrderWithTheRoot) {
    Strings heard;
    struct Listener {
        Strings* heard;
        std::string name;
        void Hear(GameObject* go) {
            heard->push_back(name + "@" + go->Name());
            if (name == "thrower") throw std::runtime_error("listener failed");
        }
    };
    Listener low{&heard, "low"}, high{&heard, "high"}, thrower{&heard, "thrower"}, removed{&heard, "removed"};
    RwPluginHookRoot::RegistGlobalEvent({&low, &Listener::Hear}, 0);
    RwPluginHookRoot::RegistGlobalEvent({&thrower, &Listener::Hear}, 5);
    RwPluginHookRoot::RegistGlobalEvent({&high, &Listener::Hear}, 10);
    RwPluginHookRoot::RegistGlobalEvent({&removed, &Listener::Hear}, 1);
    RwPluginHookRoot::RemoveGlobalEvent({&removed, &Listener::Hear});
    engine::LogCapture capture;
    RwPluginHookRoot::AttachRoot(root);
    EXPECT_EQ(heard, (Strings{"high@Root", "thrower@Root", "low@Root"}));
    EXPECT_TRUE(capture.Contains("listener failed"));
}

TEST_F(HookRootTest, ADelayedEntryAttachesAfterItsDelayWhileTheRootLives) {
    auto delayed = Entry();
    delayed->path = "Root/A";
    delayed->delay = 0.5f;
    List(delayed);
    TagOn tag(80044);
    engine::LogCapture capture;
    RwPluginHookRoot::AttachRoot(root);
    player.RunFrames(10);  // 1/3 s
    EXPECT_TRUE(Attached().empty());
    player.RunFrames(10);
    EXPECT_EQ(Attached(), Strings{"A"});
    EXPECT_TRUE(capture.Contains("CheckDalay PathDelay= 0.5"));

    // The root goes before the delay ends: nothing.
    probe->fired.clear();
    GameObject* other = GameObject::Create("Root");
    Child(other, "A");
    RwPluginHookRoot::AttachRoot(other);
    engine::Destroy(other);
    player.RunFrames(20);
    EXPECT_TRUE(Attached().empty());
}

TEST_F(HookRootTest, DebugLinesOfTheHookTags) {
    auto data = Entry();
    data->child_path = Strings{"Root", "A", "B"};
    data->child_index = std::vector<std::int32_t>{0, 1};
    data->node = Parse("<n v=\"1\"/>", TypeOf<TextNode>());
    List(data);
    {
        engine::LogCapture silent;  // tags are off by default
        RwPluginHookRoot::AttachRoot(root);
        EXPECT_EQ(silent.CountContaining("Tag:8004"), 0u);
    }
    player.RunFrame();
    Strip();

    TagOn hookTag(80043), rootTag(80044);
    engine::LogCapture capture;
    RwPluginHookRoot::AttachRoot(root);
    const RwPluginHookN* attached = GameObject::Find("B")->GetComponent<RwPluginHookN>();
    ASSERT_NE(attached, nullptr);
    EXPECT_TRUE(capture.Contains("Tag:80044------"));
    EXPECT_TRUE(capture.Contains("----------------CheckAttach List=Root,Count=1"));
    EXPECT_TRUE(
        capture.Contains("CheckAttach Root interface=PluginHookTest.ProbeHook Node= ,childPath=3,child=2"));
    EXPECT_TRUE(capture.Contains("CheckWithChild Node= <n v=\"1\"/>"));
    EXPECT_TRUE(capture.Contains("Tag:80043------"));
    EXPECT_TRUE(capture.Contains("RwPluginHook [" + std::to_string(attached->InstanceId()) +
                                 "] Set Hook=PluginHookTest.ProbeHook,Node=<n v=\"1\"/>"));
    player.RunFrame();
    root->SetName("Nobody");
    RwPluginHookRoot::AttachRoot(root);
    EXPECT_TRUE(capture.Contains("CheckAttach List=Nobody,Count="));
}

TEST_F(HookRootTest, EditorMarkersRecordTheAttachmentsAndTheCheckedPaths) {
    const engine::RuntimePlatform platform = engine::Application::Platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    auto good = Entry();
    good->child_path = Strings{"Root", "A", "B"};
    good->child_index = std::vector<std::int32_t>{0, 1};
    List(good);
    auto bad = Entry();
    bad->child_path = Strings{"Root", "A", "Nope"};
    bad->child_index = std::vector<std::int32_t>{0, 1};
    List(bad);
    RwPluginHookRoot::AttachRoot(root);
    engine::Application::SetPlatform(platform);

    const auto* hookFlag = GameObject::Find("B")->GetComponent<Rw::Hook::RwPluginHookFlag>();
    ASSERT_NE(hookFlag, nullptr);
    EXPECT_EQ(hookFlag->GetPaths(), Strings{"Root/A/B"});
    EXPECT_EQ(hookFlag->data[0].hook, "PluginHookTest.ProbeHook");
    const auto* rootFlag = root->GetComponent<Rw::Hook::RwPluginRootFlag>();
    ASSERT_NE(rootFlag, nullptr);
    EXPECT_EQ(rootFlag->go_name, "Root");
    ASSERT_EQ(rootFlag->valid_paths.size(), 1u);
    EXPECT_EQ(rootFlag->valid_paths[0].path, "Root/A/B");
    ASSERT_EQ(rootFlag->invalid_paths.size(), 1u);
    EXPECT_EQ(rootFlag->invalid_paths[0].path, "Root/A/Nope");
}

TEST_F(HookRootTest, NoMarkersOutsideTheEditor) {
    auto data = Entry();
    List(data);
    RwPluginHookRoot::AttachRoot(root);
    EXPECT_EQ(Attached(), Strings{"Root"});
    EXPECT_EQ(root->GetComponent<Rw::Hook::RwPluginHookFlag>(), nullptr);
    EXPECT_EQ(root->GetComponent<Rw::Hook::RwPluginRootFlag>(), nullptr);
}

}  // namespace

// Every component class of the sources is reachable by its name after the client's start-up: found
// in engine::ComponentTypes as that very class, added to a game object from a template and from a
// script, and found again there. The table comes from the sources while building
// (tools/component_classes.py); a class marked "not a scene component" where it is declared is
// left out. A planted class that nobody registered is reported.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/startup/client_libraries.h"
#include "app/startup/tests/component_classes.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/resource/asset_decoder.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using engine::test::ComponentClass;

// Registered by nobody.
class PlantedComponent : public engine::MonoBehaviour {};
// Named as a class of the engine ("Behaviour" is engine::Behaviour's name).
class Behaviour : public engine::MonoBehaviour {};

// A class's name with its namespaces as the sources spell it (no anonymous namespace).
std::string SourceName(const std::type_info& type) {
    std::string name = engine::detail::ReadableTypeName(type);
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (auto at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous))
        name.erase(at, kAnonymous.size());
    return name;
}

// What a script does to reach the class: an inactive object (no callback runs), the class added by
// its name and found again by it.
constexpr const char* kScriptProbe = R"(
function ReachProbe(name)
  local go = CS.engine.GameObject('reach ' .. name)
  go:SetActive(false)
  local added = go:AddComponent(name)
  assert(added ~= nil, 'AddComponent gave nil')
  assert(go:GetComponent(name) == added, 'GetComponent did not find what AddComponent gave')
  return go
end
)";

class ComponentReachTest : public ::testing::Test {
public:
    ComponentReachTest() {
        gameclient::StartClientLibraries();
        ZluaMgr::PrepareEnv(env);
        env.DoString(kScriptProbe, "reach");
    }

    // Why each class is not reachable by its name, one line a class.
    std::vector<std::string> Unreached(const std::vector<ComponentClass>& classes) {
        std::vector<std::string> faults;
        for (const ComponentClass& c : classes) {
            if (c.marked) continue;
            const std::string where =
                std::string(c.qualified) + " (" + c.file + ":" + std::to_string(c.line) + ")";
            const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find(c.name);
            if (!entry) {
                faults.push_back(where + ": no class is registered as '" + c.name + "'");
                continue;
            }
            if (const std::string registered = SourceName(*entry->type); registered != c.qualified) {
                faults.push_back(where + ": '" + c.name + "' is registered for " + registered);
                continue;
            }
            if (!entry->add) {
                faults.push_back(where + ": registered without a way to add it");
                continue;
            }
            if (std::string fault = FromTemplate(c, *entry); !fault.empty())
                faults.push_back(where + ": from a template: " + fault);
            if (std::string fault = FromScript(c); !fault.empty())
                faults.push_back(where + ": from a script: " + fault);
        }
        return faults;
    }

    engine::Player player;
    lua::LuaEnv env;

private:
    static std::string FromTemplate(const ComponentClass& c, const engine::ComponentTypes::Entry& entry) {
        engine::resource_detail::TemplateNode node;
        node.name = std::string("reach ") + c.name;
        node.active = false;
        node.components.push_back({c.name, nullptr, {}});
        std::string fault;
        try {
            engine::GameObject* go = engine::resource_detail::BuildTemplate(node, nullptr);
            engine::Component* found = nullptr;
            for (int i = 0; i < go->ComponentCount() && !found; ++i)
                if (entry.Matches(go->GetComponentAt(i))) found = go->GetComponentAt(i);
            if (!found) fault = "the object holds no component of the class";
            engine::Object::DestroyImmediate(go);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        return fault;
    }

    std::string FromScript(const ComponentClass& c) {
        try {
            engine::Object::DestroyImmediate(
                env.Global("ReachProbe").Call<engine::GameObject*>(std::string(c.name)));
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ComponentReachTest, EveryComponentClassIsReachedByItsName) {
    const std::vector<ComponentClass>& classes = engine::test::ComponentClasses();
    ASSERT_GT(classes.size(), 100u);  // the sources were read
    std::string report;
    for (const std::string& fault : Unreached(classes))
        report += fault + "\n";
    EXPECT_EQ(report, "") << "register each class in its library's start-up (engine::ComponentTypes), or "
                             "mark it \"not a scene component\" where it is declared";
}

TEST_F(ComponentReachTest, APlantedClassThatNobodyRegisteredIsReported) {
    const std::vector<std::string> faults = Unreached({
        {"PlantedComponent", "PlantedComponent", "app/startup/tests/component_reach_test.cpp", 29, false},
        {"PlantedComponent", "PlantedComponent", "app/startup/tests/component_reach_test.cpp", 29, true},
        {"Behaviour", "Behaviour", "app/startup/tests/component_reach_test.cpp", 31, false},
        {"Image", "engine::Image", "platform/ui/graphic.h", 101, false},
    });
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("PlantedComponent (app/startup/tests/component_reach_test.cpp:29): no class is "
                             "registered as 'PlantedComponent'"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("'Behaviour' is registered for engine::Behaviour"), std::string::npos)
        << faults[1];
}

}  // namespace

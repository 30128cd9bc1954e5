#pragma once
// The contract of a plug-in hook: behaviour attached to a scene object by data. A hook class
// implements RwHookInterface and describes itself to the type registry (so that a stored
// "module:Ns.Class" text finds it):
//
//     class GlowHook : public Rw::Hook::RwHookInterface {
//         ...
//         static void Reflect(Rw::Reflection::TypeBuilder<GlowHook>& t) {
//             t.Name("Game.GlowHook", "game").Implements<Rw::Hook::RwHookInterface>();
//         }
//     };
//
// Its configuration is a data node (Rw::Xml::RxmlNode) of the class GetXmlType names.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/serialize/rxml_node.h"
#include "foundation/serialize/type_of.h"

namespace Rw::Hook {

class RwPluginHookN;

// The life steps of a hook component, as flags.
enum class RwHookStep : std::int32_t {
    None = 0,
    Attach = 1,
    Awake = 2,
    Start = 4,
    Enable = 8,
    Disable = 16,
    Destory = 32,
    All = -1,
};

constexpr RwHookStep operator|(RwHookStep a, RwHookStep b) {
    return static_cast<RwHookStep>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RwHookStep operator&(RwHookStep a, RwHookStep b) {
    return static_cast<RwHookStep>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

void RwReflect(Rw::Reflection::Tag<RwHookStep>, Rw::Reflection::EnumBuilder<RwHookStep>& e);

class RwHookInterface {
public:
    virtual ~RwHookInterface() = default;

    // The node class of the hook's configuration, or null when it takes none.
    virtual const Rw::Reflection::TypeInfo* GetXmlType() = 0;
    // The steps at which the hook fires.
    virtual RwHookStep GetStep() = 0;
    // The hook's work for one step: `go` is the hook component, `xml` its configuration (may be null).
    virtual void FireEvent(RwPluginHookN* go, Rw::Xml::RxmlNode* xml, RwHookStep step) = 0;
    // Whether the hook component goes once the hook fired.
    virtual bool DestroyOnFire() = 0;

    static void Reflect(Rw::Reflection::TypeBuilder<RwHookInterface>& t) {
        t.Name("Rw.Hook.RwHookInterface", "foundation").AsInterface();
    }
};

// A configuration's own say on when its component fires and whether it goes after firing.
class RXMLPluginLifeData : public Rw::Xml::RxmlNode {
public:
    bool destroy = false;
    RwHookStep step = RwHookStep::None;

    static void Reflect(Rw::Reflection::TypeBuilder<RXMLPluginLifeData>& t) {
        t.Name("Rw.Hook.RXMLPluginLifeData", "foundation").Base<Rw::Xml::RxmlNode>();
        RW_FIELD(t, destroy, Rw::Xml::RxmlField());
        RW_FIELD(t, step, Rw::Xml::RxmlField());
    }
};

// A configuration node of this class (or derived from it) replaces the hook's GetStep and
// DestroyOnFire with its `life` for the component it configures.
class RXMLPluginLife : public Rw::Xml::RxmlNode {
public:
    std::shared_ptr<RXMLPluginLifeData> life;

    static void Reflect(Rw::Reflection::TypeBuilder<RXMLPluginLife>& t) {
        t.Name("Rw.Hook.RXMLPluginLife", "foundation").Base<Rw::Xml::RxmlNode>();
        RW_FIELD(t, life, Rw::Xml::RxmlField());
    }
};

namespace detail {
// The registered class of a hook object, or null for null. An unregistered class answers the
// interface's own description.
const Rw::Reflection::TypeInfo* HookClass(const RwHookInterface* hook);
// The hook's text form: its class's full name ("" for null).
std::string HookText(const RwHookInterface* hook);
// "module:Ns.Class", the stored form that finds the class again ("" for null).
std::string HookTypeText(const RwHookInterface* hook);
// The node's source text, "" without node or source.
std::string SourceOf(const Rw::Xml::RxmlNode* node);
}  // namespace detail

}  // namespace Rw::Hook

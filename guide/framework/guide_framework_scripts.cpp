// The guide framework's script surface: the scripts build and install the guide, trigger steps
// and seed and read progress.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/default_guide_perform.h"
#include "guide/framework/dictionary_ex.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "script/lua/lua_bind_helpers.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace VexaLib::Guide {

namespace {

// One entry of the tag registry as the scripts walk it.
struct GuideTagEntry {
    // Copied from the registry, so it stays readable after the tag has been removed there.
    std::string Key;
    // Not owned. Null when the tag's object was already gone as the list was built; it is not
    // cleared if the object goes later, so a script should not keep an entry for long.
    IGuideTag* Value = nullptr;
};

// Copies the registry into a separate list, so a script may register or remove tags while it walks
// the result. Tags added after the call do not show up in a list already handed out.
std::vector<GuideTagEntry> GuideEntries(const GuideTagDictionary* tags) {
    std::vector<GuideTagEntry> entries;
    // The facade's GetEnumerator gives null until Init has installed a manager; the scripts then
    // walk an empty list instead of meeting an error.
    if (!tags) return entries;
    // An entry whose object is gone is kept with a null Value, so the list is as long as the
    // registry: three tags, one of them dead, still give three entries.
    for (const auto& [key, tag] : *tags)
        entries.push_back(GuideTagEntry{key, tag.Get()});
    return entries;
}

// The first tag, in registration order, the script's predicate takes; nil when none does.
IGuideTag* GuideTryFind(const GuideTagDictionary* tags, const lua::LuaRef& predicate) {
    // With no registry or no function to call, the answer is the same null as for a search without
    // a match.
    if (!tags || !predicate.IsFunction()) return nullptr;
    // Has the map's mapped type because TryFind writes its result, or a default value, into
    // exactly that type.
    GuideWeak<IGuideTag> found;
    // The predicate is handed the raw pointer, which is null for an entry whose object is gone, so
    // the script's function has to cope with that. Capturing it by reference is enough, since
    // TryFind makes its calls before it returns.
    Dictionary_Ex::TryFind(
        *tags, [&predicate](const GuideWeak<IGuideTag>& tag) { return predicate.Call<bool>(tag.Get()); },
        found);
    // The bool from TryFind is not needed: without a match found holds the default value, which
    // reads as null.
    return found.Get();
}

}  // namespace

// Binds the interfaces first, then the classes that name them as Base, and ends with the three
// component classes, so one call here covers the whole guide surface. The quoted names are what
// the scripts look up, so their spelling has to stay as it is even where it looks odd.
void GuideManager::BindScript(ScriptBinder& b) {
    // Bound with getters alone: a script can read a step but not change it.
    b.Class<IGuideCfg>()
        .Property("ID", &IGuideCfg::ID)
        .Property("Group", &IGuideCfg::Group)
        .Property("Trigger", &IGuideCfg::Trigger)
        .Property("ClickTag", &IGuideCfg::ClickTag)
        .Property("MaskTag", &IGuideCfg::MaskTag)
        .Property("TrggerCondition", &IGuideCfg::TrggerCondition)
        .Property("Describe", &IGuideCfg::Describe)
        .Property("IsForce", &IGuideCfg::IsForce)
        .Property("IsArbitrarily", &IGuideCfg::IsArbitrarily)
        .Property("IsForceNotButton", &IGuideCfg::IsForceNotButton)
        .Property("IsBanClick", &IGuideCfg::IsBanClick)
        .Property("IsSuspendClick", &IGuideCfg::IsSuspendClick)
        .Property("StyleType", &IGuideCfg::StyleType)
        .Property("PointID", &IGuideCfg::PointID)
        .Property("SoundID", &IGuideCfg::SoundID)
        .Property("Direction", &IGuideCfg::Direction)
        .Property("MaskCololVal", &IGuideCfg::MaskCololVal)
        .Property("Weight", &IGuideCfg::Weight)
        .Property("TiggerBeforeParam", &IGuideCfg::TiggerBeforeParam)
        .Property("AccomplishAfterParam", &IGuideCfg::AccomplishAfterParam)
        .Property("ForceStopGuideGroup", &IGuideCfg::ForceStopGuideGroup)
        .Property("TipsOffsetPos", &IGuideCfg::TipsOffsetPos)
        .Property("TiggerBeforeCmd", &IGuideCfg::TiggerBeforeCmd)
        .Property("ReConnnectGuideId", &IGuideCfg::ReConnnectGuideId);
    // Inside this namespace the name means the guide's own interface, not the UI's global
    // IGuideTag. Tag can be set, while Component is read-only.
    b.Class<IGuideTag>()
        .Property("Tag", &IGuideTag::Tag, &IGuideTag::SetTag)
        .Property("Component", &IGuideTag::Component)
        .Method("RegisterTag", &IGuideTag::RegisterTag)
        .Method("UnRegisterTag", &IGuideTag::UnRegisterTag);
    // These are pointers to virtual methods, so a call lands in the object's own override: on the
    // facade it passes the IsRun gate where there is one, on a DefaultGuideMgr it does not.
    b.Class<IGuideManager>()
        .Method("Ckeck", &IGuideManager::Ckeck)
        .Method("Execute", &IGuideManager::Execute)
        .Method("TryTrigger", &IGuideManager::TryTrigger)
        .Method("StopExecute", &IGuideManager::StopExecute)
        .Method("AddAccomplish", &IGuideManager::AddAccomplish)
        .Method("ContainsAccomplish", &IGuideManager::ContainsAccomplish)
        .Method("ContainsGroup", &IGuideManager::ContainsGroup)
        .Method("InitGroup", &IGuideManager::InitGroup)
        .Method("SaveGroup", &IGuideManager::SaveGroup)
        .Method("RmAccomplishs", &IGuideManager::RmAccomplishs);
    // Gives the scripts the presenter's four calls through the interface, whichever class
    // implements them.
    b.Class<IGuidePerform>()
        .Method("Begin", &IGuidePerform::Begin)
        .Method("Accomplish", &IGuidePerform::Accomplish)
        .Method("Suspend", &IGuidePerform::Suspend)
        .Method("End", &IGuidePerform::End);
    // No constructor is bound, as the interface is abstract; the scripts create the default check
    // bound next.
    b.Class<IGuideTriggerCkeck>().Method("Ckeck", &IGuideTriggerCkeck::Ckeck);
    // Ckeck is not listed again because it comes with the Base, and the virtual call reaches the
    // default test: both the step's click tag and its mask tag must be registered.
    b.Class<DefaultGuideTriggerCkeck>().Base<IGuideTriggerCkeck>().Constructor<>();
    // The element type of the lists that GetEnumerator returns, on the manager and on the facade
    // alike.
    b.Class<GuideTagEntry>().Field("Key", &GuideTagEntry::Key).Field("Value", &GuideTagEntry::Value);
    // Built from the list of steps and then passed to GuideManager's Init. TryTrigger is bound
    // twice under one name, once for a step's id and once for the step itself, so the first
    // argument picks the version. GetEnumerator returns a copied list, not a live view of the
    // tags. Calls made here directly skip the facade and with it the IsRun gate.
    b.Class<DefaultGuideMgr>()
        .Base<IGuideManager>()
        .Constructor<std::vector<GuideCfgPtr>>()
        .Method("Ckeck", &DefaultGuideMgr::Ckeck)
        .Method("Execute", &DefaultGuideMgr::Execute)
        .Method("TryTrigger",
                [](DefaultGuideMgr& m, std::int32_t id, bool force) { return m.TryTrigger(id, force); })
        .Method("TryTrigger", [](DefaultGuideMgr& m, const GuideCfgPtr& cfg,
                                 bool force) { return m.TryTrigger(cfg, force); })
        .Method("StopExecute", &DefaultGuideMgr::StopExecute)
        .Method("AddAccomplish", &DefaultGuideMgr::AddAccomplish)
        .Method("VerifyGroup", &DefaultGuideMgr::VerifyGroup)
        .Method("ContainsAccomplish", &DefaultGuideMgr::ContainsAccomplish)
        .Method("ContainsGroup", &DefaultGuideMgr::ContainsGroup)
        .Method("InitGroup", &DefaultGuideMgr::InitGroup)
        .Method("SaveGroup", &DefaultGuideMgr::SaveGroup)
        .Method("RmAccomplish", &DefaultGuideMgr::RmAccomplish)
        .Method("RmAccomplishs", &DefaultGuideMgr::RmAccomplishs)
        .Method("Add", &DefaultGuideMgr::Add)
        .Method("ContainsKey", &DefaultGuideMgr::ContainsKey)
        .Method("Clear", &DefaultGuideMgr::Clear)
        .Method("GetCfg", &DefaultGuideMgr::GetCfg)
        .Method("GetEnumerator", [](DefaultGuideMgr& m) { return GuideEntries(&m.Tags()); })
        .Field("awaitCfg", &DefaultGuideMgr::awaitCfg)
        .Property("Perform", &DefaultGuideMgr::Perform, &DefaultGuideMgr::SetPerform)
        .Property("CkeckHandle", &DefaultGuideMgr::CkeckHandle, &DefaultGuideMgr::SetCkeckHandle);
    // No constructor is bound, since the facade's is private; scripts go through Instance. Setting
    // IsRun to false makes Ckeck and TryTrigger answer false and Execute do nothing, while
    // recording progress and registering tags go on as before.
    b.Class<GuideManager>()
        .Base<IGuideManager>()
        .Static("Init", &GuideManager::Init)
        .StaticProperty("Instance", []() -> GuideManager& { return GuideManager::Instance(); })
        .StaticProperty("IsRun", &GuideManager::IsRun, &GuideManager::SetIsRun)
        .Method("Ckeck", &GuideManager::Ckeck)
        .Method("Execute", &GuideManager::Execute)
        .Method("TryTrigger", &GuideManager::TryTrigger)
        .Method("StopExecute", &GuideManager::StopExecute)
        .Method("AddAccomplish", &GuideManager::AddAccomplish)
        .Method("ContainsAccomplish", &GuideManager::ContainsAccomplish)
        .Method("ContainsGroup", &GuideManager::ContainsGroup)
        .Method("InitGroup", &GuideManager::InitGroup)
        .Method("SaveGroup", &GuideManager::SaveGroup)
        .Method("RmAccomplishs", &GuideManager::RmAccomplishs)
        // The tag dictionary: the indexer as Get and Set; a pair as its key and value.
        .Method("Get", &GuideManager::Get)
        .Method("Set", &GuideManager::Set)
        .Property("Keys", &GuideManager::Keys)
        .Property("Values", &GuideManager::Values)
        .Property("Count", &GuideManager::Count)
        .Property("IsReadOnly", &GuideManager::IsReadOnly)
        .Method("ContainsKey", &GuideManager::ContainsKey)
        // The tag, or nil when there is none.
        .Method("TryGetValue",
                [](const GuideManager& m, const std::string& key) -> IGuideTag* {
                    // Folds the bool and the out parameter into one result. An unknown key and a
                    // key whose object is gone both come out as null; ContainsKey tells the two
                    // apart.
                    IGuideTag* value = nullptr;
                    return m.TryGetValue(key, value) ? value : nullptr;
                })
        .Method("Contains",
                [](const GuideManager& m, const std::string& key, IGuideTag* value) {
                    // True when the key is registered and holds this very object. If "a" holds X,
                    // asking for "a" with Y gives false.
                    return m.Contains({key, value});
                })
        .Method("Add",
                static_cast<void (GuideManager::*)(const std::string&, IGuideTag*)>(&GuideManager::Add))
        .Method("Remove", static_cast<bool (GuideManager::*)(const std::string&)>(&GuideManager::Remove))
        .Method("Remove",
                [](GuideManager& m, const std::string& key, IGuideTag* value) {
                    // Removes the entry only while the key still holds this object, whereas the
                    // version taking just a key removes whatever is there. A component that may
                    // have been replaced under its key should use this one.
                    return m.Remove({key, value});
                })
        // The registry's entries in registration order: a list of {Key, Value}.
        .Method("GetEnumerator", [](const GuideManager& m) { return GuideEntries(m.GetEnumerator()); })
        .Method("CopyTo",
                [](const GuideManager& m) {
                    // Only there to satisfy the signature: CopyTo throws GuideException without
                    // looking at the vector, so the method exists for scripts but gives no result.
                    std::vector<GuideManager::Pair> none;
                    m.CopyTo(none, 0);
                })
        .Method("Clear", &GuideManager::Clear);
    // Over the installed tag registry (the dictionary the scripts reach).
    b.Class<Dictionary_Ex>().Static("TryFind", [](const GuideManager& m, const lua::LuaRef& predicate) {
        // The registry pointer is null before Init, which GuideTryFind answers with null, so a
        // search that early does not throw.
        return GuideTryFind(m.GetEnumerator(), predicate);
    });
    // Each of these classes binds its own members in its own BindScript; a new component class has
    // to be added here to reach the scripts.
    GuideTag::BindScript(b);
    GuideMask::BindScript(b);
    DefaultGuidePerform::BindScript(b);
}

// The three fields are plain members, so writing them triggers nothing. A new m_tag does not move
// an existing registry entry, and UnRegisterTag looks up the current name; unregister under the
// old name before changing it.
void GuideTag::BindScript(ScriptBinder& b) {
    // The base is fully qualified because GuideTag also derives from the global IGuideTag, and the
    // bare name would be ambiguous inside this class.
    b.Class<GuideTag>()
        .Base<VexaLib::Guide::IGuideTag>()
        .Field("m_tag", &GuideTag::m_tag)
        .Field("m_auto", &GuideTag::m_auto)
        .Field("m_normal", &GuideTag::m_normal)
        .Property(
            "m_component", [](GuideTag& t) { return t.m_component.Get(); },
            [](GuideTag& t, engine::Component* c) { t.m_component = c; })
        .Method("RegisterTag", &GuideTag::RegisterTag)
        .Method("UnRegisterTag", &GuideTag::UnRegisterTag);
}

// lastValid is overwritten by each IsRaycastLocationValid call, so a value written by a script
// lasts only until the next one. The outside-click callback itself is not bound; scripts can run
// it through OtherRectClick.
void GuideMask::BindScript(ScriptBinder& b) {
    b.Class<GuideMask>()
        .Event("clickMissed", &GuideMask::clickMissed)
        .Field("IsPassEvent", &GuideMask::IsPassEvent)
        .Field("lastValid", &GuideMask::lastValid)
        .Property("Target", &GuideMask::Target, &GuideMask::SetTarget)
        .Property(
            "clip_rectTransform", [](GuideMask& m) { return m.clip_rectTransform.Get(); },
            [](GuideMask& m, engine::RectTransform* r) { m.clip_rectTransform = r; })
        .Method("IsRaycastLocationValid", &GuideMask::IsRaycastLocationValid)
        .Method("OtherRectClick", &GuideMask::OtherRectClick);
    // Bound on the event member itself, so scripts and the C++ users of onClick() share the same
    // listeners.
    b.Class<ClickObservable>().Event("onClick", &ClickObservable::m_OnClick);
}

// The step shown is exposed with a getter alone. AccomplishAction is lopsided: reading it tells
// only whether a callback is set, while writing it takes a function.
void DefaultGuidePerform::BindScript(ScriptBinder& b) {
    // Held in a variable because the RefProperty helper below takes the class binding as its
    // argument.
    auto c = b.Class<DefaultGuidePerform>();
    c.Base<IGuidePerform>()
        .Method("Begin", &DefaultGuidePerform::Begin)
        .Method("End", &DefaultGuidePerform::End)
        .Method("Accomplish", &DefaultGuidePerform::Accomplish)
        .Method("Suspend", &DefaultGuidePerform::Suspend)
        .Field("isExecute", &DefaultGuidePerform::isExecute)
        .Property("currenCfg", [](DefaultGuidePerform& p) { return p.currenCfg; })
        // Raised with a step's PointID when it is accomplished: the scripts' function, or nil.
        .StaticProperty(
            "AccomplishAction", [] { return static_cast<bool>(DefaultGuidePerform::AccomplishAction); },
            [](const lua::LuaRef& fn) {
                // Cleared before the type check, so assigning nil, or any value that is not a
                // function, removes the earlier callback.
                DefaultGuidePerform::AccomplishAction = nullptr;
                // The lambda keeps its own copy of fn, as it outlives this setter. The callback is
                // static: it serves all presenters and stays until it is replaced or cleared, even
                // when a presenter is destroyed.
                if (fn.IsFunction())
                    DefaultGuidePerform::AccomplishAction = [fn](std::int32_t pointId) {
                        fn.Call<void>(pointId);
                    };
            });
    // The remaining members are engine::Ref handles, so they are bound through the helper rather
    // than with Field.
    lua::RefProperty(c, "positionConstraint", &DefaultGuidePerform::positionConstraint);
    lua::RefProperty(c, "m_clip", &DefaultGuidePerform::m_clip);
    lua::RefProperty(c, "m_EventMask", &DefaultGuidePerform::m_EventMask);
    lua::RefProperty(c, "m_tips", &DefaultGuidePerform::m_tips);
    lua::RefProperty(c, "clip_RectTransform", &DefaultGuidePerform::clip_RectTransform);
    lua::RefProperty(c, "Offset_RectTransform", &DefaultGuidePerform::Offset_RectTransform);
    lua::RefProperty(c, "Pos_RectTransform", &DefaultGuidePerform::Pos_RectTransform);
    lua::RefProperty(c, "clickObservable", &DefaultGuidePerform::clickObservable);
    lua::RefProperty(c, "imgtarget", &DefaultGuidePerform::imgtarget);
}

}  // namespace VexaLib::Guide

// The component classes of the libraries below the script bindings, which have no start-up of
// their own: foundation, utilities, assets, the long connections and the script hosts. Their
// scripts' surface comes with the same start-up (BindAll).
#include "assets/abs_ui_hud.h"
#include "assets/atlas_loader.h"
#include "assets/auto_prefab.h"
#include "assets/coroutine_manager.h"
#include "assets/delay_recycle.h"
#include "assets/go_res_cache_destroy.h"
#include "assets/pool_manager.h"
#include "assets/pre_load_icon.h"
#include "assets/prefab_show_control.h"
#include "assets/projectile_attachment.h"
#include "assets/res_cache_listen.h"
#include "assets/ui_atlas_cache.h"
#include "foundation/hooks/rw_plugin_flags.h"
#include "foundation/hooks/rw_plugin_hook_n.h"
#include "foundation/hooks/rw_plugin_hook_root.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/time_disappear.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "foundation/mono/vexa_coroutine_mgr.h"
#include "foundation/mono/vexa_timer_mgr.h"
#include "foundation/scene/anim_event_callback.h"
#include "foundation/scene/curve.h"
#include "foundation/scene/dictionary_object.h"
#include "foundation/scene/mount_target.h"
#include "foundation/scene/object_binder.h"
#include "foundation/scene/observers.h"
#include "foundation/scene/prefab_attach.h"
#include "foundation/scene/relation_dictionary.h"
#include "foundation/scene/relation_hook.h"
#include "foundation/scene/relation_link.h"
#include "net/socket/network_state.h"
#include "net/socket/socket_bridge.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/udp_long_net_service.h"
#include "platform/types/component_types.h"
#include "script/bindings/script_bindings.h"
#include "script/custom_lua_loader.h"
#include "script/lua_engine.h"
#include "script/lua_gc.h"
#include "script/test_lua.h"
#include "util/abs_com_mono.h"
#include "util/delay_delete.h"
#include "util/fps_mgr.h"
#include "util/i_game.h"
#include "util/limit_rotation_angle.h"
#include "util/look_at_vector.h"
#include "util/printer.h"

namespace ScriptBindings {

// Ties each C++ type to a literal name. The name does not follow a rename of the class, so
// changing a string here changes what a lookup by name finds. Names leave out the namespace, so
// classes from different namespaces share one set of names and must not collide. A new component
// class in these libraries needs its own line here, as nothing is gathered automatically.
void RegisterComponentTypes() {
    // The plug-in hooks (foundation/hooks/)
    engine::ComponentTypes::Register<Rw::Hook::RwPluginHookFlag>("RwPluginHookFlag");
    // A separate entry from RwPluginHookFlag, although both flags lack a header of their own and
    // come in through the shared flags header.
    engine::ComponentTypes::Register<Rw::Hook::RwPluginRootFlag>("RwPluginRootFlag");
    engine::ComponentTypes::Register<Rw::Hook::RwPluginHookN>("RwPluginHookN");
    engine::ComponentTypes::Register<Rw::Hook::RwPluginHookRoot>("RwPluginHookRoot");
    // The per-frame helpers and timers (foundation/mono/)
    engine::ComponentTypes::Register<RwSingleMono>("RwSingleMono");
    engine::ComponentTypes::Register<Rw::Mono::TimeDisappear>("TimeDisappear");
    engine::ComponentTypes::Register<TimerManager>("TimerManager");
    engine::ComponentTypes::Register<TimerService>("TimerService");
    // CoroutineMgr and the CoroutineManager registered with the assets are different classes. The
    // names differ only in their ending, so check which one is meant before changing either.
    engine::ComponentTypes::Register<VexaLib::CoroutineMgr>("CoroutineMgr");
    // Likewise distinct from TimerManager above: this one lives in VexaLib, the other in the
    // global namespace.
    engine::ComponentTypes::Register<VexaLib::TimerMgr>("TimerMgr");
    // The scene helpers: observers, mounts, relations (foundation/scene/)
    engine::ComponentTypes::Register<Rw::Mono::AnimEventCallback>("AnimEventCallback");
    engine::ComponentTypes::Register<Rw::Mono::Curve>("Curve");
    engine::ComponentTypes::Register<Rw::Mono::DictionaryObject>("DictionaryObject");
    // MountSource and MountTarget are registered separately, since an entry covers exactly the
    // type named in the template argument.
    engine::ComponentTypes::Register<Rw::Mono::MountSource>("MountSource");
    engine::ComponentTypes::Register<Rw::Mono::MountTarget>("MountTarget");
    engine::ComponentTypes::Register<Rw::Mono::ObjectBinder>("ObjectBinder");
    // The spelling "Colldier" is part of the registered name as well as the class name. Correcting
    // only the string would leave anything that uses the present name without a match.
    engine::ComponentTypes::Register<Rw::Mono::ObserverColldierEnter>("ObserverColldierEnter");
    engine::ComponentTypes::Register<Rw::Mono::ObserverColldierExit>("ObserverColldierExit");
    engine::ComponentTypes::Register<Rw::Mono::ObserverColldierStay>("ObserverColldierStay");
    engine::ComponentTypes::Register<Rw::Mono::ObserverDestroy>("ObserverDestroy");
    engine::ComponentTypes::Register<Rw::Mono::ObserverDisable>("ObserverDisable");
    engine::ComponentTypes::Register<Rw::Mono::ObserverEnable>("ObserverEnable");
    engine::ComponentTypes::Register<Rw::Mono::ObserverFixedUpdate>("ObserverFixedUpdate");
    engine::ComponentTypes::Register<Rw::Mono::ObserverLateUpdate>("ObserverLateUpdate");
    // The trigger observers are types apart from the collision ones above, each with its own name,
    // so neither set stands in for the other.
    engine::ComponentTypes::Register<Rw::Mono::ObserverTriggerEnter>("ObserverTriggerEnter");
    engine::ComponentTypes::Register<Rw::Mono::ObserverTriggerExit>("ObserverTriggerExit");
    engine::ComponentTypes::Register<Rw::Mono::ObserverTriggerStay>("ObserverTriggerStay");
    engine::ComponentTypes::Register<Rw::Mono::ObserverUpdate>("ObserverUpdate");
    engine::ComponentTypes::Register<Rw::Mono::PrefabAttach>("PrefabAttach");
    engine::ComponentTypes::Register<Rw::Relation::RelationDictionary>("RelationDictionary");
    engine::ComponentTypes::Register<Rw::Relation::RelationHook>("RelationHook");
    engine::ComponentTypes::Register<Rw::Relation::RelationLink>("RelationLink");
    // The game utilities (util/)
    engine::ComponentTypes::Register<AbsComMono>("AbsComMono", nullptr);  // a base: found, not added
    // From here on the entries leave the second argument at its default; the nullptr given to
    // AbsComMono is only for bases that are not to be added themselves.
    engine::ComponentTypes::Register<DelayDelete>("DelayDelete");
    engine::ComponentTypes::Register<FPSMgr>("FPSMgr");
    engine::ComponentTypes::Register<IGame>("IGame");
    engine::ComponentTypes::Register<LimitRotationAngle>("LimitRotationAngle");
    engine::ComponentTypes::Register<LookAtVector>("LookAtVector");
    engine::ComponentTypes::Register<Printer>("Printer");
    // Assets, caches and pools (assets/)
    engine::ComponentTypes::Register<AbsUIHud>("AbsUIHud", nullptr);  // a base: found, not added
    engine::ComponentTypes::Register<AtlasLoader>("AtlasLoader");
    engine::ComponentTypes::Register<AutoPrefab>("AutoPrefab");
    // The global-namespace counterpart of VexaLib's CoroutineMgr; both stay registered side by
    // side.
    engine::ComponentTypes::Register<CoroutineManager>("CoroutineManager");
    engine::ComponentTypes::Register<DelayRecycle>("DelayRecycle");
    engine::ComponentTypes::Register<GoResCacheDestroy>("GoResCacheDestroy");
    engine::ComponentTypes::Register<PoolManager>("PoolManager");
    engine::ComponentTypes::Register<PreLoadIcon>("PreLoadIcon");
    engine::ComponentTypes::Register<PrefabShowControl>("PrefabShowControl");
    // The registered name is that of the class, not of its header, projectile_attachment.h.
    engine::ComponentTypes::Register<ProjectileAttachmentAnchor>("ProjectileAttachmentAnchor");
    engine::ComponentTypes::Register<ResCacheListen>("ResCacheListen");
    engine::ComponentTypes::Register<UIAtlasCache>("UIAtlasCache");
    // The long connections (net/socket/)
    engine::ComponentTypes::Register<NetworkState>("NetworkState");
    engine::ComponentTypes::Register<SocketBridge>("SocketBridge");
    // The chat and cross-server connections have entries of their own beside TcpLongNetService, so
    // each can be told apart by name.
    engine::ComponentTypes::Register<TcpLongChatNetService>("TcpLongChatNetService");
    engine::ComponentTypes::Register<TcpLongCrossServerNetService>("TcpLongCrossServerNetService");
    engine::ComponentTypes::Register<TcpLongNetService>("TcpLongNetService");
    engine::ComponentTypes::Register<UdpLongNetService>("UdpLongNetService");
    // The script hosts (script/)
    engine::ComponentTypes::Register<CustomLuaLoader>("CustomLuaLoader");
    // These host classes are registered as components like the rest; this call only makes their
    // types known and creates no instance of them here.
    engine::ComponentTypes::Register<LuaEngine>("LuaEngine");
    engine::ComponentTypes::Register<LuaGC>("LuaGC");
    engine::ComponentTypes::Register<TestLua>("TestLua");
}

}  // namespace ScriptBindings

#pragma once
// The script surface of the landed classes under the root "CS", one function per bound module
// (the engine's objects first: script/engine_object_scripts.h).
// BindAll adds every module to an environment; Install (the start-up of these libraries) registers
// their component classes and has ZluaMgr add the modules to each new environment before the
// entry script runs.

#include <functional>
#include <memory>
#include <typeinfo>

#include "config/table_id.h"

class ScriptBinder;
class TableDataBase;

namespace lua {
class LuaEnv;
}

namespace ScriptBindings {

// TimerManager, TimerService.
void BindMono(ScriptBinder& b);
// GameUtility (its tween helpers with engine.Tween and engine.Color), P, AppConst, AssetUtility.
void BindUtil(ScriptBinder& b);
// CmdData, Thread_Const, TcpLongNetService, TcpLongChatNetService, TcpLongCrossServerNetService,
// UdpLongNetService.
void BindSocket(ScriptBinder& b);
// ProtoHelper, GameProtoUtil, Position2D, ArgpPosition2D, engine.Vector2, engine.Vector3, engine.Rect.
void BindProto(ScriptBinder& b);
// TableMgr, TableDataBase, TableData (columns by name through TableRecordInfo), and every record
// class: its constructor, Reader and Writer, and a getter and a setter per column.
void BindConfig(ScriptBinder& b);
// The record operations beyond the columns (cityBuilding's ResIdArray, the technology accessors);
// part of BindConfig. Those of a record class come with the class's own binding, at its first
// use (BindRecordExtrasOf, once a class).
void BindRecordExtras(ScriptBinder& b);
void BindRecordExtrasOf(ScriptBinder& b, const std::type_info& row);
// ResourceManager, eResCachePolicy.
void BindAssets(ScriptBinder& b);
// DataManager: its lookups, bound row lists and dictionaries.
void BindDataManager(ScriptBinder& b);
// PoolManager, ReLoadGameObject, PreLoadIcon, CoroutineManager, AutoPrefab, BasePrefabControl,
// PrefabPoolController, ReLoadClassify.
void BindPool(ScriptBinder& b);
// engine.PointerEventData (the record pointer handlers get), engine.ScrollRect, engine.InputField.
void BindUiEvents(ScriptBinder& b);

void BindAll(lua::LuaEnv& env);
// The component classes of foundation, utilities, assets, the long connections and the script
// hosts, by name (engine::ComponentTypes).
void RegisterComponentTypes();
// RegisterComponentTypes, then BindAll for every environment ZluaMgr makes from now on. Once a
// process.
void Install();

// Where TableMgr.GetTable finds a table the loader handed on (DataManager's lists); empty: none.
void SetTableSource(std::function<std::shared_ptr<TableDataBase>(TableID)> source);

}  // namespace ScriptBindings

#pragma once
// The window manager's dictionaries as the scripts use them (the host-map views of the binding
// library): a view over the manager's own map, never a copy. A view of a manager's member map
// knows the manager weakly: once it is gone, the view reads empty and writes nothing.

#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "script/lua/lua_map_view.h"
#include "ui/framework/windows/window_manager.h"

namespace window_dicts {

template <class M>
using DictView = lua::MapView<M>;

// One named script class per kind of map.
struct TextObjectDict : DictView<decltype(WindowManager::UIModelDict)> {};
struct LayerTransformDict : DictView<decltype(WindowManager::parentDic)> {};
struct TextTextDict : DictView<decltype(WindowManager::WaitLoadWindowsDic)> {};
struct TextIntDict : DictView<decltype(WindowManager::mDestroyWindows)> {};

void BindDicts(ScriptBinder& b);

}  // namespace window_dicts

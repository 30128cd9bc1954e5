#pragma once
// The base of system classes that fill themselves from a list of nodes sent by the scripts: a
// derived class reads its values from the list, then calls SetData here, which returns the list
// to the list pool.

#include "foundation/patch/patch_hook.h"
#include "script/lua_and_csharp_data.h"

class LuaToCsharpData {
public:
    LuaToCsharpData();
    virtual ~LuaToCsharpData() = default;

    virtual void SetData(GameMap::Core::LuaAndCsharpDataList* data);

    static void BindScript(ScriptBinder& b);
};

// Marks a member with the position of its value in a list of nodes; nothing acts on it.
class LuaAndCsharpDataAttibute {
public:
    explicit LuaAndCsharpDataAttibute(int index);

    static void BindScript(ScriptBinder& b);

    int index = 0;
};

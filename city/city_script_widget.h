#pragma once
// The base of the city's script-driven widgets (the building popup and the build confirm window):
// a UIWidget whose lifecycle steps run the widget's own step first and then the function of the
// same name in its script table ("Awake" with the widget, "Start", "OnDisplay", "OnHidle",
// "OnEnable", "OnDisable", "OnDestroy"). Functions are read once, when the table is found.

#include "city/city_script_table.h"
#include "script/lua/lua_ref.h"
#include "util/ui_widget.h"

namespace engine {
class GameObject;
class PositionConstraint;
}  // namespace engine

class CityScriptWidget : public UIWidget {
public:
    CityScriptWidget() = default;
    CityScriptWidget(const CityScriptWidget& other) : UIWidget(other) {}

    void Start() override;
    void OnDisplay() override;
    void OnHidle() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The object's position constraint, added when it has none, switched on.
    static engine::PositionConstraint* ActivePositionConstraint(engine::GameObject* go);
    // Finds the table of the object's name and reads the lifecycle functions; false (logged)
    // without a table.
    bool FindScriptTable();
    // The widget's destruction, then the script's.
    void DestroyWithScript();

    CityScriptTable m_table;
    lua::LuaRef m_Awake;
    lua::LuaRef m_Start;
    lua::LuaRef m_OnDisplay;
    lua::LuaRef m_OnHidle;
    lua::LuaRef m_OnEnable;
    lua::LuaRef m_OnDisable;
    lua::LuaRef m_OnDestroy;
};

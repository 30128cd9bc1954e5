#pragma once
// The engine's objects as the scripts make and walk them: engine.Object (name, Destroy),
// engine.GameObject (made by name, components added and found by class name or class table,
// activation), engine.Component, engine.Transform (parent, children, pose). Bind it once an
// environment, b.Bind<EngineObjectScripts>(), from every binding that hands engine objects out.

class ScriptBinder;

struct EngineObjectScripts {
    static void BindScript(ScriptBinder& b);
};

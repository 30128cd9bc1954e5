#pragma once
// A switch of the patch scripts: they read and write it; the system never reads it.

class ScriptBinder;

struct ZluaHotfixFlag {
    static inline bool Hotfix_Enable = true;
    static void BindScript(ScriptBinder& b);
};

#pragma once
// Stand-in for the battle presentation's effect manager: its clear is an empty operation in the
// game (only a script patch gives it work); headless it counts the calls.

class EffectMgr {
public:
    EffectMgr() = delete;
    static void Clear() { ++s_clears; }
    static int ClearCount() { return s_clears; }

private:
    static inline int s_clears = 0;
};

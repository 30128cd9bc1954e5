#pragma once
// The per-unit buff manager: a unit makes it with its battle data and the effect classes call its
// handlers (the common apply loop hands each target's manager to them). Its tables and handlers
// arrive with the effect classes that use them; until then it is only the mark that a unit takes
// buffs.

class BuffManager {
public:
    BuffManager() = default;
    virtual ~BuffManager() = default;
    BuffManager(const BuffManager&) = delete;
    BuffManager& operator=(const BuffManager&) = delete;

    bool isWall = false;
};

#pragma once
// The base of a fight room's three modules (network side, render side, lock-step driver): each
// knows the room that owns it.

class BattleLogic;

class ModuleLogic {
public:
    virtual ~ModuleLogic() = default;
    virtual BattleLogic* logic() const { return _logic; }
    virtual void OnInit(BattleLogic* logic_) { _logic = logic_; }
    // The room reference stays.
    virtual void OnRelease() {}

protected:
    BattleLogic* _logic = nullptr;
};

#pragma once
// State-machine bases: BFSM, MonoFSM and their states.
//
// The interfaces of the state-machine library: a state is an object of its own class, a machine
// holds at most one state per class (keyed by the exact class) and runs the current one.
//
// The generic queries and commands are templates over the state class; each forwards to one
// virtual operation keyed by the class's type_index, so wrappers (MonoFSM, BHState) forward a
// single operation per command.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <tsl/ordered_map.h>

class IFSM;

// Raised when initialisation finds no initial state, or a state could not be found while changing.
class StateMachineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A state class that the machine does not hold (the dictionary's key-not-found error).
class StateNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class IState {
public:
    virtual ~IState() = default;

    virtual const std::string& StateName() const = 0;
    virtual void SetStateName(std::string name) = 0;
    virtual int StateValue() const = 0;
    virtual IFSM* Machine() const = 0;
    virtual void SetMachine(IFSM* machine) = 0;
    virtual IFSM* SuperMachine() const = 0;
    virtual void SetSuperMachine(IFSM* machine) = 0;

    template <class T>
    T* GetMachine() const {
        return dynamic_cast<T*>(Machine());
    }
    template <class T>
    T* GetSuperMachine() const {
        return dynamic_cast<T*>(SuperMachine());
    }

    virtual void Initialize() = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    virtual void ManualExecute() = 0;
    virtual void PhysicsExecute() = 0;
};

// States are shared: the machine's references (current, previous, ...) keep a removed state alive.
using StatePtr = std::shared_ptr<IState>;
using StateTable = tsl::ordered_map<std::type_index, StatePtr>;
using StateFactory = std::function<StatePtr()>;

class IFSM {
public:
    virtual ~IFSM() = default;

    virtual float ManualUpdateFrequency() const = 0;
    virtual void SetManualUpdateFrequency(float seconds) = 0;
    virtual const std::string& MachineName() const = 0;
    virtual void SetMachineName(std::string name) = 0;
    virtual StateTable& States() = 0;
    virtual void SetStates(StateTable states) = 0;
    virtual StatePtr CurrentState() const = 0;
    virtual void SetCurrentState(StatePtr state) = 0;
    virtual StatePtr InitialState() const = 0;
    virtual void SetInitialState(StatePtr state) = 0;
    virtual StatePtr NextState() const = 0;
    virtual void SetNextState(StatePtr state) = 0;
    virtual StatePtr PreviousState() const = 0;
    virtual void SetPreviousState(StatePtr state) = 0;

    // Generic queries and commands; T is always a state class.
    template <class T>
    bool ContainsState() const {
        return ContainsStateOf(typeid(T));
    }
    // Exactly T: a subclass of T does not count. False while there is no current state.
    template <class T>
    bool IsCurrentState() const {
        return IsExactly<T>(CurrentState());
    }
    template <class T>
    bool IsPreviousState() const {
        return IsExactly<T>(PreviousState());
    }
    // Null when the reference is empty; std::bad_cast when it is a state of another class.
    template <class T>
    T* GetCurrentState() const {
        return As<T>(CurrentState());
    }
    template <class T>
    T* GetInitialState() const {
        return As<T>(InitialState());
    }
    template <class T>
    T* GetPreviousState() const {
        return As<T>(PreviousState());
    }
    // StateNotFoundException when no state is held for T.
    template <class T>
    T* GetState() const {
        return As<T>(StateOf(typeid(T)));
    }
    // The held states that are T or derive from it, in table order.
    template <class T>
    std::vector<T*> GetStates() {
        std::vector<T*> found;
        for (const auto& [type, state] : States()) {
            if (auto* typed = dynamic_cast<T*>(state.get())) found.push_back(typed);
        }
        return found;
    }
    template <class T>
    void AddState() {
        AddStateOf(typeid(T), [] { return std::make_shared<T>(); });
    }
    template <class T>
    void ChangeState() {
        ChangeState(std::type_index(typeid(T)));
    }
    template <class T>
    void RemoveState() {
        RemoveStateOf(typeid(T));
    }
    template <class T>
    void SetCurrentState() {
        SetCurrentStateOf(typeid(T));
    }
    template <class T>
    void SetInitialState() {
        SetInitialStateOf(typeid(T));
    }

    // The operations the templates forward to.
    virtual bool ContainsStateOf(std::type_index type) const = 0;
    virtual StatePtr StateOf(std::type_index type) const = 0;
    virtual void AddStateOf(std::type_index type, const StateFactory& make) = 0;
    virtual void ChangeState(std::type_index type) = 0;
    virtual void RemoveStateOf(std::type_index type) = 0;
    virtual void SetCurrentStateOf(std::type_index type) = 0;
    virtual void SetInitialStateOf(std::type_index type) = 0;

    virtual void AddStates() = 0;
    virtual void Initialize() = 0;
    virtual void SetInitialStateToCurrentState() = 0;
    virtual void GoToPreviousState() = 0;
    virtual void OnExecute() = 0;
    virtual void OnManualExecute() = 0;
    virtual void OnPhysicsExecute() = 0;
    virtual void RemoveAllStates() = 0;
    virtual void StartManualExecute() = 0;
    virtual void StopManualExecute() = 0;

private:
    template <class T>
    static bool IsExactly(const StatePtr& state) {
        if (!state) return false;
        const IState& held = *state;
        return typeid(held) == typeid(T);
    }
    template <class T>
    static T* As(const StatePtr& state) {
        if (!state) return nullptr;
        return &dynamic_cast<T&>(*state);
    }
};

// A state that holds a machine of its own.
class IHState : public virtual IState, public virtual IFSM {};

#pragma once
// Base of the world-map singletons: a plain object made on first use, whose OnInit registers it
// with GameSingleMgr so that it is reset when the world-map scene goes. T derives from
// GameWorldSingle<T> (scene scope) or GameWorldSingle<T, IGameAlwaysSingle>, has a public
// constructor without arguments, supplies its own Reset, and its OnInit calls the base and then
// Register().

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "foundation/mono/game_single_mgr.h"

// Raised by an operation that a class was meant to supply itself.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T, class Scope = IGameSceneSingle>
class GameWorldSingle : public Scope {
    static_assert(std::is_base_of_v<IGameSingle, Scope>,
                  "the scope is IGameSceneSingle or IGameAlwaysSingle");

public:
    // The instance; the first call makes it and runs its OnInit.
    static T& Instance() {
        if (!m_Instance) {
            m_Instance = std::make_shared<T>();
            static_cast<IGameSingle&>(*m_Instance).OnInit();
        }
        return *m_Instance;
    }

    // The instance when there is one; never makes it (for destructors that leave it).
    static T* Existing() { return m_Instance.get(); }

    void OnInit() override {}
    void OnRegisterAfter() override {}
    // Every world-map singleton supplies its own.
    void Reset() override { throw NotImplementedError("GameWorldSingle.Reset is not implemented"); }

    // Forgets the instance so that the next Instance makes a new one. The old one stays registered
    // (and is still reset) unless UnRigister ran first; `this` may be gone when this returns.
    virtual void Destroy() { std::shared_ptr<T> keptUntilReturn = std::move(m_Instance); }

    void Register() { GameSingleMgr::Register(m_Instance); }
    void UnRigister() { GameSingleMgr::UnRegister(m_Instance.get()); }

protected:
    GameWorldSingle() = default;

private:
    static inline std::shared_ptr<T> m_Instance;
};

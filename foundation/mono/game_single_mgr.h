#pragma once
// The world-map singletons: their contract, their scopes, and the registry that resets them when
// the world-map scene goes, so that one object serves every visit of the map.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/base/delegate.h"

// Scope of a world-map singleton.
enum class GameSingleType : std::int32_t { Scene = 0, Always = 1, All = 2 };

class IGameSingle {
public:
    virtual ~IGameSingle() = default;
    virtual void Reset() = 0;
    virtual void OnInit() = 0;
    virtual void OnRegisterAfter() = 0;
};

// Reset when the world-map scene goes.
class IGameSceneSingle : public IGameSingle {};
// Reset only by an explicit reset of its scope.
class IGameAlwaysSingle : public IGameSingle {};

template <class T>
using Convert = Delegate<bool(T v)>;

class GameSingleMgr {
public:
    GameSingleMgr() = delete;

    // The registered singletons, in registration order.
    static std::vector<std::shared_ptr<IGameSingle>>& gameSingles();

    // Appends; the same object registered twice is held twice.
    static void Register(std::shared_ptr<IGameSingle> gameSingle);
    // Removes every entry that is that object.
    static void UnRegister(const IGameSingle* gameSingle);
    // Resets the registered singletons of the scope (every one with All). They stay registered.
    // A Reset that throws does not keep the later ones from being reset; the first error is
    // raised once the walk is done.
    static void Reset(GameSingleType gameSingleType);

    // Scene and Always filters; All has none.
    static const std::map<GameSingleType, Convert<IGameSingle*>>& typeDict();
};

/*
 * Keeps a shared-ownership list of singletons and resets those that match a scope. Reset picks a
 * filter from typeDict, which tells the scopes apart by the interface an object derives from, and
 * applies it to each entry in turn. Errors are held until the walk ends.
 */
#include "foundation/mono/game_single_mgr.h"

#include <algorithm>
#include <exception>

#include "assets/pools/list_pool.h"

namespace {

bool IsSceneSingle(IGameSingle* v) {
    return dynamic_cast<IGameSceneSingle*>(v) != nullptr;
}

bool IsAlwaysSingle(IGameSingle* v) {
    return dynamic_cast<IGameAlwaysSingle*>(v) != nullptr;
}

}  // namespace

// A function-local static, so the list exists for the first Register whenever that runs.
std::vector<std::shared_ptr<IGameSingle>>& GameSingleMgr::gameSingles() {
    // Taken from the shared list pool on first use and never given back.
    static std::vector<std::shared_ptr<IGameSingle>>* const m_gameSingles =
        GameMap::Core::ListPool<std::shared_ptr<IGameSingle>>::Get();
    return *m_gameSingles;
}

const std::map<GameSingleType, Convert<IGameSingle*>>& GameSingleMgr::typeDict() {
    static const std::map<GameSingleType, Convert<IGameSingle*>> dict{
        {GameSingleType::Scene, Convert<IGameSingle*>(&IsSceneSingle)},
        {GameSingleType::Always, Convert<IGameSingle*>(&IsAlwaysSingle)},
    };
    return dict;
}

void GameSingleMgr::Register(std::shared_ptr<IGameSingle> gameSingle) {
    gameSingles().push_back(std::move(gameSingle));
}

void GameSingleMgr::UnRegister(const IGameSingle* gameSingle) {
    std::erase_if(gameSingles(),
                  [&](const std::shared_ptr<IGameSingle>& s) { return s.get() == gameSingle; });
}

void GameSingleMgr::Reset(GameSingleType gameSingleType) {
    auto& singles = gameSingles();
    std::exception_ptr firstError;
    // By index, reading the count at each step: a Reset may register or unregister.
    for (std::size_t i = 0; i < singles.size(); ++i) {
        // The copy keeps the object alive if its Reset unregisters it, and stays valid if a
        // registration makes the vector reallocate.
        std::shared_ptr<IGameSingle> single = singles[i];
        if (!single) continue;
        try {
            if (gameSingleType != GameSingleType::All) {
                auto filter = typeDict().find(gameSingleType);
                // Only All bypasses the filters; a scope value without an entry in typeDict resets
                // nothing.
                if (filter == typeDict().end() || !filter->second(single.get())) continue;
            }
            single->Reset();
        } catch (...) {
            // Later errors are dropped: if the second and fourth singletons throw, the caller sees
            // the second's.
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

#pragma once
// The register of one world-map asset's plain-object components: one list per lifecycle contract
// (taken from the shared list pool of its element type when first used, given back when the
// register is recycled), each dispatch calling its contract on every component of its list in the
// order they were added. The register does not own the components. Main thread.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "assets/worldmap/i_game_asset_component.h"

class IGameComponentRegister : public ISceneElementRecycle, public IGameAssetComponentRecycle {
public:
    // Adds com to the list of every contract it implements, once each; null is ignored.
    virtual void Add(IGameAssetComponent* com) = 0;
    // Takes com out of every list.
    virtual void Remove(IGameAssetComponent* com) = 0;
    virtual void Awake() = 0;
    virtual void Start() = 0;
    virtual void OnUpdata() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnInit() = 0;
};

class GameComponentRegister : public IGameComponentRegister {
public:
    GameComponentRegister() = default;
    ~GameComponentRegister() override;
    GameComponentRegister(const GameComponentRegister&) = delete;
    GameComponentRegister& operator=(const GameComponentRegister&) = delete;

    void Add(IGameAssetComponent* com) override;
    void Remove(IGameAssetComponent* com) override;
    // Takes com out of the lists of the contracts T implements.
    template <class T>
    void RemoveComponent(T* com);

    // A component that throws is logged and the dispatch goes on with the next one; a component
    // added or removed by a dispatch counts from the next one.
    void Awake() override;
    void Start() override;
    void OnUpdata() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInit() override;
    void Recycle() override;
    // Recycle, then the eight lists go back to their pools (emptied there).
    void SceneRecycle() override;

    // Lists held now and the components of one contract's list (tests).
    std::size_t HeldLists() const;
    template <class Contract>
    std::size_t CountOf() const {
        const auto* list = ListOf<Contract>();
        return list ? list->size() : 0;
    }

private:
    template <class Contract>
    std::vector<Contract*>*& ListOf();
    template <class Contract>
    const std::vector<Contract*>* ListOf() const {
        return const_cast<GameComponentRegister*>(this)->ListOf<Contract>();
    }
    template <class Contract>
    void AddTo(IGameAssetComponent* com);
    template <class Contract>
    void RemoveFrom(Contract* com);
    template <class Contract>
    void Dispatch(void (Contract::*call)());

    std::vector<IGameAssetComponentUpdata*>* updataList = nullptr;
    std::vector<IGameAssetComponentAwake*>* awakeList = nullptr;
    std::vector<IGameAssetComponentStart*>* startList = nullptr;
    std::vector<IGameAssetComponentDestroy*>* onDestroyList = nullptr;
    std::vector<IGameAssetComponentEnable*>* onEnableList = nullptr;
    std::vector<IGameAssetComponentDisable*>* onDisableList = nullptr;
    std::vector<IGameAssetComponentOnInit*>* onInitList = nullptr;
    std::vector<IGameAssetComponentRecycle*>* onRecycleList = nullptr;
};

template <class Contract>
std::vector<Contract*>*& GameComponentRegister::ListOf() {
    if constexpr (std::is_same_v<Contract, IGameAssetComponentUpdata>)
        return updataList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentAwake>)
        return awakeList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentStart>)
        return startList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentDestroy>)
        return onDestroyList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentEnable>)
        return onEnableList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentDisable>)
        return onDisableList;
    else if constexpr (std::is_same_v<Contract, IGameAssetComponentOnInit>)
        return onInitList;
    else
        return onRecycleList;
}

template <class Contract>
void GameComponentRegister::RemoveFrom(Contract* com) {
    if (auto* list = ListOf<Contract>())
        list->erase(std::remove(list->begin(), list->end(), com), list->end());
}

template <class T>
void GameComponentRegister::RemoveComponent(T* com) {
    if (!com) return;
    if constexpr (std::is_base_of_v<IGameAssetComponentUpdata, T>) RemoveFrom<IGameAssetComponentUpdata>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentAwake, T>) RemoveFrom<IGameAssetComponentAwake>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentStart, T>) RemoveFrom<IGameAssetComponentStart>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentDestroy, T>)
        RemoveFrom<IGameAssetComponentDestroy>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentEnable, T>) RemoveFrom<IGameAssetComponentEnable>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentDisable, T>)
        RemoveFrom<IGameAssetComponentDisable>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentOnInit, T>) RemoveFrom<IGameAssetComponentOnInit>(com);
    if constexpr (std::is_base_of_v<IGameAssetComponentRecycle, T>)
        RemoveFrom<IGameAssetComponentRecycle>(com);
}

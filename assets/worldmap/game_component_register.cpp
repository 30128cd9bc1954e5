#include "assets/worldmap/game_component_register.h"

#include <exception>
#include <utility>

#include "assets/pools/list_pool.h"
#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

template <class Contract>
void GiveRegisterListBack(std::vector<Contract*>*& list) {
    if (list) GameMap::Core::ListPool<Contract*>::Release(std::exchange(list, nullptr));
}

}  // namespace

GameComponentRegister::~GameComponentRegister() {
    GiveRegisterListBack(updataList);
    GiveRegisterListBack(awakeList);
    GiveRegisterListBack(startList);
    GiveRegisterListBack(onDestroyList);
    GiveRegisterListBack(onEnableList);
    GiveRegisterListBack(onDisableList);
    GiveRegisterListBack(onInitList);
    GiveRegisterListBack(onRecycleList);
}

template <class Contract>
void GameComponentRegister::AddTo(IGameAssetComponent* com) {
    auto* as = dynamic_cast<Contract*>(com);
    if (!as) return;
    auto*& list = ListOf<Contract>();
    if (!list) list = GameMap::Core::ListPool<Contract*>::Get();
    if (std::find(list->begin(), list->end(), as) == list->end()) list->push_back(as);
}

void GameComponentRegister::Add(IGameAssetComponent* com) {
    RW_PATCH(GameComponentRegister, Add, com);
    if (!com) return;
    AddTo<IGameAssetComponentUpdata>(com);
    AddTo<IGameAssetComponentAwake>(com);
    AddTo<IGameAssetComponentStart>(com);
    AddTo<IGameAssetComponentDestroy>(com);
    AddTo<IGameAssetComponentEnable>(com);
    AddTo<IGameAssetComponentDisable>(com);
    AddTo<IGameAssetComponentOnInit>(com);
    AddTo<IGameAssetComponentRecycle>(com);
}

void GameComponentRegister::Remove(IGameAssetComponent* com) {
    RW_PATCH(GameComponentRegister, Remove, com);
    if (!com) return;
    if (auto* c = dynamic_cast<IGameAssetComponentUpdata*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentAwake*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentStart*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentDestroy*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentEnable*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentDisable*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentOnInit*>(com)) RemoveFrom(c);
    if (auto* c = dynamic_cast<IGameAssetComponentRecycle*>(com)) RemoveFrom(c);
}

template <class Contract>
void GameComponentRegister::Dispatch(void (Contract::*call)()) {
    const auto* list = ListOf<Contract>();
    if (!list || list->empty()) return;
    const std::vector<Contract*> now = *list;  // what a component adds or removes counts next time
    for (Contract* com : now) {
        try {
            (com->*call)();
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
}

void GameComponentRegister::Awake() {
    RW_PATCH(GameComponentRegister, Awake);
    Dispatch(&IGameAssetComponentAwake::Awake);
}
void GameComponentRegister::Start() {
    RW_PATCH(GameComponentRegister, Start);
    Dispatch(&IGameAssetComponentStart::Start);
}
void GameComponentRegister::OnUpdata() {
    RW_PATCH(GameComponentRegister, OnUpdata);
    Dispatch(&IGameAssetComponentUpdata::OnUpdata);
}
void GameComponentRegister::OnDestroy() {
    RW_PATCH(GameComponentRegister, OnDestroy);
    Dispatch(&IGameAssetComponentDestroy::OnDestroy);
}
void GameComponentRegister::OnEnable() {
    RW_PATCH(GameComponentRegister, OnEnable);
    Dispatch(&IGameAssetComponentEnable::OnEnable);
}
void GameComponentRegister::OnDisable() {
    RW_PATCH(GameComponentRegister, OnDisable);
    Dispatch(&IGameAssetComponentDisable::OnDisable);
}
void GameComponentRegister::OnInit() {
    RW_PATCH(GameComponentRegister, OnInit);
    Dispatch(&IGameAssetComponentOnInit::OnInit);
}
void GameComponentRegister::Recycle() {
    RW_PATCH(GameComponentRegister, Recycle);
    Dispatch(&IGameAssetComponentRecycle::Recycle);
}

void GameComponentRegister::SceneRecycle() {
    RW_PATCH(GameComponentRegister, SceneRecycle);
    Recycle();
    GiveRegisterListBack(updataList);
    GiveRegisterListBack(awakeList);
    GiveRegisterListBack(startList);
    GiveRegisterListBack(onDestroyList);
    GiveRegisterListBack(onEnableList);
    GiveRegisterListBack(onDisableList);
    GiveRegisterListBack(onInitList);
    GiveRegisterListBack(onRecycleList);
}

std::size_t GameComponentRegister::HeldLists() const {
    std::size_t held = 0;
    for (const void* list : {static_cast<const void*>(updataList), static_cast<const void*>(awakeList),
                             static_cast<const void*>(startList), static_cast<const void*>(onDestroyList),
                             static_cast<const void*>(onEnableList), static_cast<const void*>(onDisableList),
                             static_cast<const void*>(onInitList), static_cast<const void*>(onRecycleList)})
        held += list != nullptr;
    return held;
}

/*
 * Runs one object pool per dialog kind, with this manager supplying the pool's create, activate,
 * deactivate and destroy steps. Awake builds the pools, and until then showing gives null and
 * hiding does nothing. A message dialog goes from the pool to the caller and comes back through
 * HideMessageDialog, which drops its listeners once the pool has accepted it.
 */
#include "ui/controls/misc/dialog_manager.h"

#include <exception>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"

namespace Rw::Quix {
namespace {

constexpr int kDialogPoolSize = 2;
constexpr int kDialogPoolMax = 5;

// A copy of the template whose references point into the copy. It is made from the template
// while that is inactive, so the copy's creation step (the click bindings) runs on activation,
// after the references were set right.
template <class T>
engine::Ref<T> CopyDialog(T* original) {
    // An unset template yields an empty reference, which the activate, deactivate and destroy
    // steps below all tolerate.
    if (!original) return {};
    engine::GameObject* go = original->GetGameObject();
    const bool wasActive = go->ActiveSelf();
    if (wasActive) go->SetActive(false);
    T* copy = engine::Instantiate(original);
    // The template gets its former state back at once; the copy stays inactive until it is
    // activated on its own.
    if (wasActive) go->SetActive(true);
    // Must precede the copy's first activation: Awake would otherwise add the copy's click
    // listeners to the template's buttons.
    copy->RetargetFrom(*original);
    return engine::Ref<T>(copy);
}

void ShowDialogObject(Dialog* d, bool shown) {
    if (d) d->GetGameObject()->SetActive(shown);
}

}  // namespace

void DialogManager::Awake() {
    // The delegates call back into this manager, which also owns the pool, so the templates are
    // read when a copy is made and not here.
    pool_message = std::make_unique<Rw::Tool::ObjectPool<engine::Ref<MessageDialog>>>(
        kDialogPoolSize, kDialogPoolMax,
        Delegate<engine::Ref<MessageDialog>()>(this, &DialogManager::CreateMessage),
        Delegate<void(engine::Ref<MessageDialog>)>(this, &DialogManager::ActivateMessage),
        Delegate<void(engine::Ref<MessageDialog>)>(this, &DialogManager::DeactivateMessage),
        Delegate<void(engine::Ref<MessageDialog>)>(this, &DialogManager::DestroyMessage));
    pool_select = std::make_unique<Rw::Tool::ObjectPool<engine::Ref<SelectDialog>>>(
        kDialogPoolSize, kDialogPoolMax,
        Delegate<engine::Ref<SelectDialog>()>(this, &DialogManager::CreateSelect),
        Delegate<void(engine::Ref<SelectDialog>)>(this, &DialogManager::ActivateSelect),
        Delegate<void(engine::Ref<SelectDialog>)>(this, &DialogManager::DeactivateSelect),
        Delegate<void(engine::Ref<SelectDialog>)>(this, &DialogManager::DestroySelect));
}

MessageDialog* DialogManager::ShowMessageDialog() {
    if (!pool_message) return nullptr;
    return pool_message->Spawn().Get();
}

void DialogManager::HideMessageDialog(MessageDialog* dialog) {
    if (!pool_message || !dialog) return;
    try {
        // The pool throws when it refuses a dialog. The early return then keeps that dialog's
        // listeners, as it may still be in use elsewhere.
        pool_message->Recycle(engine::Ref<MessageDialog>(dialog));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("DialogManager.HideMessageDialog: ") + e.what());
        return;
    }
    // Listeners pile up on a dialog, so any left here would also be called for the next user's
    // presses.
    dialog->ClearListeners();
}

engine::Ref<MessageDialog> DialogManager::CreateMessage() {
    return CopyDialog(message.Get());
}

engine::Ref<SelectDialog> DialogManager::CreateSelect() {
    return CopyDialog(select.Get());
}

void DialogManager::ActivateMessage(engine::Ref<MessageDialog> d) {
    // The first activation of a copy runs its Awake and binds the clicks; later ones only show it
    // again.
    ShowDialogObject(d.Get(), true);
}

void DialogManager::DeactivateMessage(engine::Ref<MessageDialog> d) {
    ShowDialogObject(d.Get(), false);
}

void DialogManager::DestroyMessage(engine::Ref<MessageDialog> d) {
    // Removes the copy's whole object, not just the dialog component.
    if (d) engine::Destroy(d->GetGameObject());
}

void DialogManager::ActivateSelect(engine::Ref<SelectDialog> d) {
    ShowDialogObject(d.Get(), true);
}

void DialogManager::DeactivateSelect(engine::Ref<SelectDialog> d) {
    ShowDialogObject(d.Get(), false);
}

void DialogManager::DestroySelect(engine::Ref<SelectDialog> d) {
    if (d) engine::Destroy(d->GetGameObject());
}

}  // namespace Rw::Quix

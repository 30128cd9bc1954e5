#pragma once
// Pooled copies of one message dialog template and one select dialog template (2 made at once,
// upper size 5). ShowMessageDialog hands out a message dialog; HideMessageDialog takes it back:
// hidden, its listeners dropped, ready for the next ShowMessageDialog.

#include <memory>

#include "foundation/mono/object_pool.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "ui/controls/misc/dialog.h"

namespace Rw::Quix {

class DialogManager : public engine::MonoBehaviour {
public:
    DialogManager() = default;
    DialogManager(const DialogManager& other)
        : engine::MonoBehaviour(other), message(other.message), select(other.select) {}

    void Awake() override;

    // Active; the first ready copy, or a new one.
    MessageDialog* ShowMessageDialog();
    // A dialog this manager did not hand out (or took back already) is reported and left alone.
    void HideMessageDialog(MessageDialog* dialog);

    engine::Ref<MessageDialog> message;
    engine::Ref<SelectDialog> select;
    std::unique_ptr<Rw::Tool::ObjectPool<engine::Ref<MessageDialog>>> pool_message;
    // Built like the message pool; nothing hands out select dialogs.
    std::unique_ptr<Rw::Tool::ObjectPool<engine::Ref<SelectDialog>>> pool_select;

private:
    engine::Ref<MessageDialog> CreateMessage();
    engine::Ref<SelectDialog> CreateSelect();
    void ActivateMessage(engine::Ref<MessageDialog> d);
    void DeactivateMessage(engine::Ref<MessageDialog> d);
    void DestroyMessage(engine::Ref<MessageDialog> d);
    void ActivateSelect(engine::Ref<SelectDialog> d);
    void DeactivateSelect(engine::Ref<SelectDialog> d);
    void DestroySelect(engine::Ref<SelectDialog> d);
};

}  // namespace Rw::Quix

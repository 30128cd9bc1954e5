#pragma once
// The framework layer's dialog kit: a dialog with a title, a description and a close button that
// reports what the user pressed as an event; a message dialog with one confirming button; a select
// dialog with a confirming and a cancelling button. Whoever listens decides what a press does: the
// kit never closes a dialog by itself. Carries no patch hooks and is not bound for the scripts.

#include <optional>
#include <string>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Rw::Quix {

class Dialog : public engine::MonoBehaviour {
public:
    enum class Event : int { Close = 0, OK = 1, Cancel = 2 };
    using Action = Delegate<void(Event)>;

    Dialog() = default;
    Dialog(const Dialog& other)
        : engine::MonoBehaviour(other), _title(other._title), _desc(other._desc), _close(other._close) {}

    void Awake() override { OnInit(); }

    // The title is set whenever there is a title label (none clears it); a none description keeps
    // the old one.
    void Show(const std::optional<std::string>& title, const std::optional<std::string>& desc);
    // The same listener added twice is called twice.
    void Regiest(const Action& action) { evt.Add(action); }
    void Remove(const Action& action) { evt.Remove(action); }
    void FireEvent(Event e) { evt.Invoke(e); }
    void OnClose() { FireEvent(Event::Close); }
    // Every listener dropped (the dialog goes back to its pool).
    void ClearListeners() { evt.Clear(); }

    // The fields of a copy made from `original` point into the copy's own tree (a copy keeps the
    // original's references otherwise).
    virtual void RetargetFrom(const Dialog& original);

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Button> _close;
    MulticastDelegate<void(Event)> evt;

protected:
    // Binds the buttons' clicks, once per dialog instance.
    virtual void OnInit();
};

class MessageDialog : public Dialog {
public:
    MessageDialog() = default;
    MessageDialog(const MessageDialog& other) : Dialog(other), btn(other.btn) {}

    void OnClick() { FireEvent(Event::OK); }
    void RetargetFrom(const Dialog& original) override;

    engine::Ref<engine::Button> btn;

protected:
    void OnInit() override;
};

class SelectDialog : public Dialog {
public:
    SelectDialog() = default;
    SelectDialog(const SelectDialog& other)
        : Dialog(other), btn_ok(other.btn_ok), btn_cancel(other.btn_cancel) {}

    void OnOk() { FireEvent(Event::OK); }
    void OnCancel() { FireEvent(Event::Cancel); }
    void RetargetFrom(const Dialog& original) override;

    engine::Ref<engine::Button> btn_ok;
    engine::Ref<engine::Button> btn_cancel;

protected:
    void OnInit() override;
};

}  // namespace Rw::Quix

/*
 * Binds dialog buttons to events and fills in the labels, and lets a copied dialog find its own
 * widgets. Retargeting takes the original's reference, notes the names on the way up to the
 * original's root, and follows them down from the copy's root. It has to happen before the copy's
 * Awake, because OnInit adds the click listeners to whichever buttons the fields name at that
 * moment.
 */
#include "ui/controls/misc/dialog.h"

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace Rw::Quix {
namespace {

// The component at the same place under `to` as `c` is under `from` (null when `c` lies outside).
template <class T>
T* DialogCounterpart(const T* c, engine::Transform* from, engine::Transform* to) {
    if (!c) return nullptr;
    std::vector<std::string> path;
    // Names are gathered from the component upwards, so a button "Close" inside "Panel" gives
    // {"Close", "Panel"}. Running past the topmost parent means the component is not under `from`.
    for (engine::Transform* t = c->GetTransform(); t != from; t = t->Parent()) {
        if (!t) return nullptr;
        path.push_back(t->GetGameObject()->Name());
    }
    engine::Transform* at = to;
    // Read backwards, the path goes down again: "Panel" first, then "Close". A component on the
    // root itself has an empty path and resolves to `to`.
    for (auto it = path.rbegin(); it != path.rend() && at; ++it)
        at = at->Find(*it);
    return at ? at->GetGameObject()->GetComponent<T>() : nullptr;
}

template <class T>
void DialogRetarget(engine::Ref<T>& field, const engine::Ref<T>& original, const engine::Component& from,
                    const engine::Component& to) {
    // Without a counterpart the field becomes null rather than still pointing into the original's
    // tree.
    field = DialogCounterpart(original.Get(), from.GetTransform(), to.GetTransform());
}

}  // namespace

void Dialog::Show(const std::optional<std::string>& title, const std::optional<std::string>& desc) {
    if (_title) _title->SetText(title.value_or(std::string()));
    if (desc && _desc) _desc->SetText(*desc);
}

void Dialog::OnInit() {
    if (_close) _close->onClick.AddListener(engine::Owned(this, [this] { OnClose(); }));
}

void Dialog::RetargetFrom(const Dialog& original) {
    DialogRetarget(_title, original._title, original, *this);
    DialogRetarget(_desc, original._desc, original, *this);
    DialogRetarget(_close, original._close, original, *this);
}

void MessageDialog::OnInit() {
    // The base step binds the close button; an override that left it out would make that button
    // silent.
    Dialog::OnInit();
    if (btn) btn->onClick.AddListener(engine::Owned(this, [this] { OnClick(); }));
}

void MessageDialog::RetargetFrom(const Dialog& original) {
    Dialog::RetargetFrom(original);
    // An original of another dialog kind still has its shared fields handled above, while btn
    // keeps its value.
    if (const auto* message = dynamic_cast<const MessageDialog*>(&original))
        DialogRetarget(btn, message->btn, original, *this);
}

void SelectDialog::OnInit() {
    Dialog::OnInit();
    if (btn_ok) btn_ok->onClick.AddListener(engine::Owned(this, [this] { OnOk(); }));
    if (btn_cancel) btn_cancel->onClick.AddListener(engine::Owned(this, [this] { OnCancel(); }));
}

void SelectDialog::RetargetFrom(const Dialog& original) {
    Dialog::RetargetFrom(original);
    if (const auto* select = dynamic_cast<const SelectDialog*>(&original)) {
        DialogRetarget(btn_ok, select->btn_ok, original, *this);
        DialogRetarget(btn_cancel, select->btn_cancel, original, *this);
    }
}

}  // namespace Rw::Quix

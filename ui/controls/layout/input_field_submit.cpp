/*
 * Extends the engine's text field with two script callbacks, one for gaining the focus and one for
 * submitting. Update polls the input state and uses m_IsFocus to turn it into a single call per
 * gain. OnSubmit runs the engine's handling first, so the script's callback comes after it.
 */
#include "ui/controls/layout/input_field_submit.h"

#include "foundation/patch/patch_hook.h"
#include "net/host/sdk_manager.h"

void InputFieldSubmit::TestLog(const char* line) {
    RW_PATCH_STATIC(InputFieldSubmit, TestLog, line);
    if (SDKManager* sdk = SDKManager::instance()) sdk->appTestLog(line);
}

void InputFieldSubmit::Awake() {
    RW_PATCH(InputFieldSubmit, Awake);
    // Typed text is user input: it stays out of every log.
    onValidateInput = [](const std::string&, int, char32_t addedChar) { return addedChar; };
}

bool InputFieldSubmit::AcceptsInput() const {
    RW_PATCH(InputFieldSubmit, AcceptsInput);
    return isFocused() && IsInteractable();
}

void InputFieldSubmit::Update() {
    RW_PATCH(InputFieldSubmit, Update);
    if (AcceptsInput()) {
        if (m_IsFocus) return;
        // Set even without a callback, so one installed while the field is focused waits for the
        // next gain.
        m_IsFocus = true;
        if (IsFocusedFun) IsFocusedFun();
    } else {
        m_IsFocus = false;
    }
}

void InputFieldSubmit::OnSubmit(engine::BaseEventData& eventData) {
    RW_PATCH(InputFieldSubmit, OnSubmit, eventData);
    engine::InputField::OnSubmit(eventData);
    if (SendSubmit) SendSubmit();
    TestLog(kSendLine);
}

void InputFieldSubmit::SetIsFocusedFun(Callback fun) {
    RW_PATCH(InputFieldSubmit, SetIsFocusedFun, fun);
    IsFocusedFun = std::move(fun);
}

void InputFieldSubmit::SubmitAddListener(Callback action) {
    RW_PATCH(InputFieldSubmit, SubmitAddListener, action);
    TestLog(kAddListenLine);
    // There is one slot: a second listener replaces the first.
    SendSubmit = std::move(action);
}

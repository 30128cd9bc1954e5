#pragma once
// A text input field that tells the script when it gains the focus and when the player submits.
// It leaves a fixed line in the host's test log when the submit listener is set and after each
// submit; what the player types is never logged. InputChangeAttribute is a marker component.

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_event_data.h"

class InputFieldSubmit : public engine::InputField {
public:
    using Callback = Delegate<void()>;

    static constexpr const char* kAddListenLine = "===>>> AddListen==>> SubmitAddListener";
    static constexpr const char* kSendLine = "===>>>Send===>>>  SubmitAddListener";

    InputFieldSubmit() = default;
    // A copy starts without the script's callbacks.
    InputFieldSubmit(const InputFieldSubmit& other) : engine::InputField(other) {}

    // Installs the character check: every typed character goes in unchanged.
    void Awake() override;
    // Calls IsFocusedFun once each time the field starts taking input.
    void Update() override;
    // The field's own submit handling, then SendSubmit, then the fixed line.
    void OnSubmit(engine::BaseEventData& eventData) override;

    void SetIsFocusedFun(Callback fun);
    void SubmitAddListener(Callback action);

    Callback SendSubmit;
    Callback IsFocusedFun;
    bool m_IsFocus = false;

private:
    // The field takes input while it has the focus and is interactable.
    bool AcceptsInput() const;
    static void TestLog(const char* line);
};

class InputChangeAttribute : public engine::MonoBehaviour {
public:
    InputChangeAttribute() = default;
    InputChangeAttribute(const InputChangeAttribute&) = default;

    static inline engine::Ref<InputChangeAttribute> inst;
};

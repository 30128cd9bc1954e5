#pragma once
// A label whose template text is a language id: when the component is created, a text that reads
// as a 32-bit integer (optional sign, blanks around it) becomes that id's localized string; any
// other text stays. Later language changes are not followed. RedDot marks red-dot badges.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "util/abs_com_mono.h"

class LanguageScript : public engine::MonoBehaviour {
public:
    LanguageScript() = default;
    LanguageScript(const LanguageScript& other) : engine::MonoBehaviour(other) {}

    void Awake() override;

    // The id a label text stands for, if it reads as one.
    static std::optional<std::int32_t> ParseId(std::string_view text);

    engine::Ref<engine::Text> text;
};

class RedDot : public AbsComMono {
public:
    // Nothing of its own.
    void Awake() override;
};

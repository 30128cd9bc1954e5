/*
 * Turns a label's own text into an id and the id into a localized string, once, in Awake. ParseId
 * decides whether the whole text is a number; on nullopt the label is left as it was.
 */
#include "ui/framework/widgets/language_script.h"

#include <charconv>
#include <string_view>

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

namespace {

bool LanguageBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::int32_t> LanguageScript::ParseId(std::string_view text) {
    RW_PATCH_STATIC(LanguageScript, ParseId, text);
    while (!text.empty() && LanguageBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && LanguageBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a leading '-' but not '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-1" would lose its plus and be read as -1.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Rejects text without digits, values outside 32 bits, and leftovers: "12a" parses 12 but
    // stops at the 'a'.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return id;
}

void LanguageScript::Awake() {
    RW_PATCH(LanguageScript, Awake);
    text = GetGameObject()->GetComponent<engine::Text>();
    engine::Text* label = text.Get();
    if (!label) return;
    if (const auto id = ParseId(label->text())) label->SetText(DataManager::Instance().GetLanguageByID(*id));
}

void RedDot::Awake() {
    RW_PATCH(RedDot, Awake);
}

/*
 * Loads texts from XML dictionaries into one map and looks them up by key. The constructor takes
 * the language from a setting, and ParseData() keeps just the dictionaries marked with the
 * language held at that moment, so it must be settled before parsing. Repeated calls add to the
 * same map.
 */
#include "platform/framework/localization_component.h"

#include <fmt/format.h>

#include <array>
#include <pugixml.hpp>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace engine {

namespace {

// Used for both directions, with exact, case-sensitive names. The size must equal the number of
// rows: a larger one would add rows with an empty name, which an empty input would match.
constexpr std::array<std::pair<Language, std::string_view>, 10> kLanguageNames{{
    {Language::Unspecified, "Unspecified"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::English, "English"},
    {Language::Korean, "Korean"},
    {Language::Japanese, "Japanese"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Russian, "Russian"},
    {Language::Spanish, "Spanish"},
}};

}  // namespace

std::optional<Language> LanguageFromName(std::string_view name) {
    for (const auto& [language, text] : kLanguageNames)
        if (text == name) return language;
    return std::nullopt;
}

std::string_view LanguageName(Language language) {
    for (const auto& [value, text] : kLanguageNames)
        if (value == language) return text;
    // A value without a row reads like Unspecified, so ParseData() would pick dictionaries marked
    // that way.
    return "Unspecified";
}

LocalizationComponent::LocalizationComponent() : m_language(Language::ChineseSimplified) {
    const std::string name = Settings::Get("app.language");
    if (name.empty()) return;
    // "Unspecified" is in the table, so it is accepted here without a warning.
    if (auto language = LanguageFromName(name))
        m_language = *language;
    else
        Debug::LogWarning(fmt::format("setting 'app.language' names no language; using ChineseSimplified"));
}

bool LocalizationComponent::ParseData(std::string_view dictionary) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(dictionary.data(), dictionary.size());
    if (!parsed) {
        Debug::LogError(
            fmt::format("dictionary is not XML at byte {}: {}", parsed.offset, parsed.description()));
        return false;
    }
    const pugi::xml_node root = doc.child("Dictionaries");
    if (!root) {
        Debug::LogError("dictionary has no <Dictionaries> root");
        return false;
    }
    const std::string_view current = LanguageName(m_language);
    for (const pugi::xml_node dict : root.children("Dictionary")) {
        // A missing attribute reads as an empty string, so a dictionary without a language is
        // skipped.
        if (current != dict.attribute("Language").as_string()) continue;
        for (const pugi::xml_node entry : dict.children("String")) {
            const std::string key = entry.attribute("Key").as_string();
            if (key.empty()) continue;
            // Keeps the text already stored: a key given "A" and later "B" stays "A", within one
            // dictionary or across calls.
            m_texts.try_emplace(key, entry.attribute("Value").as_string());
        }
    }
    // Also true when no dictionary matched or no text was added; it reports readable XML with the
    // expected root.
    return true;
}

bool LocalizationComponent::HasRawString(std::string_view key) const {
    return m_texts.find(std::string(key)) != m_texts.end();
}

std::string LocalizationComponent::GetString(std::string_view key) const {
    const auto it = m_texts.find(std::string(key));
    // The key stays visible in the result, while a key stored with an empty value returns an empty
    // string.
    if (it == m_texts.end()) return "<NoKey>" + std::string(key);
    return it->second;
}

}  // namespace engine

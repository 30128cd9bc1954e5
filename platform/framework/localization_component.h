#pragma once
// The framework's localization component: the current language and a dictionary of texts by key.
// The language comes from the setting "app.language" (a language name, "ChineseSimplified" when
// unset or unknown) until SetLanguage changes it. Dictionaries are XML:
//   <Dictionaries><Dictionary Language="English"><String Key="k" Value="v"/>...</Dictionary>...
// and only the dictionaries of the current language are taken. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class Language {
    Unspecified = 0,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Korean,
    Japanese,
    French,
    German,
    Russian,
    Spanish,
};

// "English" -> English; absent for a name not listed.
std::optional<Language> LanguageFromName(std::string_view name);
std::string_view LanguageName(Language language);

class LocalizationComponent {
public:
    LocalizationComponent();

    Language GetLanguage() const { return m_language; }
    void SetLanguage(Language language) { m_language = language; }

    // Adds the texts of the current language's dictionaries. False, adding nothing, when the text
    // is not a dictionary file (the reason is logged as an error); a String without a key is
    // skipped; a key seen again keeps its first text.
    bool ParseData(std::string_view dictionary);
    bool HasRawString(std::string_view key) const;
    // The text of key; "<NoKey>" + key when there is none.
    std::string GetString(std::string_view key) const;
    std::size_t DictionaryCount() const { return m_texts.size(); }
    void RemoveAllRawStrings() { m_texts.clear(); }

private:
    Language m_language;
    std::unordered_map<std::string, std::string> m_texts;
};

}  // namespace engine

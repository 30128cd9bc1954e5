/*
 * Keeps named values in a vector searched from the front by exact name. HasData and the typed
 * reads all go through GetData, so they share one lookup, and a later write to a name replaces its
 * entry.
 */
#include "platform/framework/named_data.h"

#include <algorithm>

namespace engine {

void NamedData::SetData(std::string_view name, NamedValue value) {
    for (auto& [key, stored] : m_values) {
        if (key == name) {
            // An overwrite may change the stored type and keeps the entry's place.
            stored = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::string(name), std::move(value));
}

bool NamedData::HasData(std::string_view name) const {
    return GetData(name) != nullptr;
}

bool NamedData::RemoveData(std::string_view name) {
    const auto it =
        std::find_if(m_values.begin(), m_values.end(), [&](const auto& e) { return e.first == name; });
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

// The pointer is into the vector: adding or removing an entry can invalidate it.
const NamedValue* NamedData::GetData(std::string_view name) const {
    for (const auto& [key, stored] : m_values)
        if (key == name) return &stored;
    return nullptr;
}

template <class T>
std::optional<T> NamedData::Typed(std::string_view name) const {
    const NamedValue* value = GetData(name);
    if (!value) return std::nullopt;
    // The match is exact, with no widening: an int32 1 read by GetLong is absent.
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return std::nullopt;
}

std::optional<std::string> NamedData::GetString(std::string_view name) const {
    return Typed<std::string>(name);
}

std::optional<std::int32_t> NamedData::GetInt(std::string_view name) const {
    return Typed<std::int32_t>(name);
}

std::optional<std::int64_t> NamedData::GetLong(std::string_view name) const {
    return Typed<std::int64_t>(name);
}

std::optional<bool> NamedData::GetBool(std::string_view name) const {
    return Typed<bool>(name);
}

}  // namespace engine

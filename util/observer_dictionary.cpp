#include "util/observer_dictionary.h"

#include "foundation/patch/patch_hook.h"

float ObserverDictionary::Get(AttrEnum key) const {
    RW_PATCH(ObserverDictionary, Get, key);
    return m_values.at(key);
}

void ObserverDictionary::Set(AttrEnum key, float value) {
    RW_PATCH(ObserverDictionary, Set, key, value);
    auto it = m_values.find(key);
    float old = it == m_values.end() ? 0.0f : it->second;
    m_values.insert_or_assign(key, value);
    if (!NotifyDictionaryValueChange || NotifyDictionaryValueChange.IsMissing()) return;
    std::int32_t status = value > old ? kIncreased : value == old ? kUnchanged : kDecreased;
    NotifyDictionaryValueChange(static_cast<std::int32_t>(key), value, -1.0f, status);
}

bool ObserverDictionary::ContainsKey(AttrEnum key) const {
    return m_values.find(key) != m_values.end();
}

bool ObserverDictionary::TryGetValue(AttrEnum key, float& value) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    value = it->second;
    return true;
}

bool ObserverDictionary::Remove(AttrEnum key) {
    return m_values.erase(key) > 0;
}

void ObserverDictionary::Clear() {
    m_values.clear();
}

std::size_t ObserverDictionary::Count() const {
    return m_values.size();
}

#pragma once
// Named values of the procedure state machine, each a text, an int32, an int64 or a bool. A value
// read as another type than it was stored as is absent for that read. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using NamedValue = std::variant<std::string, std::int32_t, std::int64_t, bool>;

class NamedData {
public:
    void SetData(std::string_view name, NamedValue value);
    bool HasData(std::string_view name) const;
    // False when there was nothing of that name.
    bool RemoveData(std::string_view name);
    // The stored value, absent when there is none.
    const NamedValue* GetData(std::string_view name) const;

    // Typed reads: absent when missing or of another type.
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<std::int32_t> GetInt(std::string_view name) const;
    std::optional<std::int64_t> GetLong(std::string_view name) const;
    std::optional<bool> GetBool(std::string_view name) const;

    std::size_t Count() const { return m_values.size(); }
    void Clear() { m_values.clear(); }

private:
    template <class T>
    std::optional<T> Typed(std::string_view name) const;

    std::vector<std::pair<std::string, NamedValue>> m_values;  // in order of first write
};

}  // namespace engine

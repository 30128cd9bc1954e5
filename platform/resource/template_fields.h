#pragma once
// A class's table of template fields: each key a template's component entry may give, read into
// a member of the component by its kind (bool, int, float, text, enumeration by name). A value of
// the wrong kind or an unknown enumeration name refuses the template naming the place; a key the
// table does not list is refused by the property reader. Registered at start-up.
//
//   TemplateFields<WindowBase>("WindowBase").Bool("IsFullWindow", &WindowBase::IsFullWindow)
//       .Enum("SortType", &WindowBase::SortType, {{"Normal", Sort::Normal}, {"Fly", Sort::Fly}});

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_properties.h"

namespace engine::resource_detail {

template <class T>
class TemplateFields {
public:
    explicit TemplateFields(std::string type) : m_type(std::move(type)) {}

    TemplateFields& Bool(const std::string& key, bool T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return v.is_boolean(); }, "a bool");
    }
    TemplateFields& Int(const std::string& key, std::int32_t T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return IsInt32(v); }, "a 32-bit integer");
    }
    TemplateFields& Float(const std::string& key, float T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return v.is_number(); }, "a number");
    }
    TemplateFields& Text(const std::string& key, std::string T::*member) {
        return Add(
            key, member, [](const nlohmann::json& v) { return v.is_string(); }, "a text");
    }
    template <class E>
    TemplateFields& Enum(const std::string& key, E T::*member, std::vector<std::pair<std::string, E>> names) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, names = std::move(names)](const nlohmann::json& value,
                                                              const std::string& where) -> ComponentSetup {
                if (value.is_string())
                    for (const auto& [name, e] : names)
                        if (name == value.get<std::string>()) return Setter(type, member, e);
                throw LoadFailure(LoadResourceStatus::AssetError,
                                  where + ": " + value.dump() + " is not a name of " + type + "'s values");
            });
        return *this;
    }

private:
    static bool IsInt32(const nlohmann::json& v) {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<std::int64_t>();
        return n >= INT32_MIN && n <= INT32_MAX;
    }

    template <class M>
    static ComponentSetup Setter(const std::string& type, M T::*member, M value) {
        return [type, member, value](Component& c) {
            auto* target = dynamic_cast<T*>(&c);
            if (!target)
                throw LoadFailure(LoadResourceStatus::AssetError,
                                  "a field of " + type + " set on another component");
            target->*member = value;
        };
    }

    template <class M, class Check>
    TemplateFields& Add(const std::string& key, M T::*member, Check check, const char* kind) {
        RegisterComponentProperty(
            m_type, key,
            [type = m_type, member, check, kind](const nlohmann::json& value,
                                                 const std::string& where) -> ComponentSetup {
                if (!check(value))
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      where + ": " + value.dump() + " is not " + kind);
                return Setter(type, member, value.get<M>());
            });
        return *this;
    }

    std::string m_type;
};

}  // namespace engine::resource_detail

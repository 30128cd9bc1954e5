#include "foundation/serialize/json_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/base/format_exception.h"
#include "foundation/serialize/type_of.h"

namespace Rw::Tool {

using Rw::Reflection::PrimitiveKind;
using Rw::Reflection::TypeInfo;
using Rw::Reflection::TypeKind;
using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;

namespace {

// Deeper documents are refused: the conversion recurses once per level.
constexpr int kMaxDepth = 512;

Value FromTree(const nlohmann::ordered_json& json, int depth) {
    if (depth > kMaxDepth)
        throw Rw::FormatException("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    switch (json.type()) {
        case nlohmann::ordered_json::value_t::object: {
            ValueDictionary dic;
            dic.reserve(json.size());
            for (auto it = json.begin(); it != json.end(); ++it)
                dic.insert_or_assign(Value::From(it.key()), FromTree(it.value(), depth + 1));
            return Value::From(std::move(dic));
        }
        case nlohmann::ordered_json::value_t::array: {
            ValueList list;
            list.reserve(json.size());
            for (const auto& item : json)
                list.push_back(FromTree(item, depth + 1));
            return Value::From(std::move(list));
        }
        case nlohmann::ordered_json::value_t::string:
            return Value::From(json.get_ref<const std::string&>());
        case nlohmann::ordered_json::value_t::boolean:
            return Value::From(json.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer:
            return Value::From(json.get<std::int64_t>());
        case nlohmann::ordered_json::value_t::number_unsigned: {
            const std::uint64_t u = json.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Value::From(static_cast<std::int64_t>(u));
            return Value::From(static_cast<double>(u));
        }
        case nlohmann::ordered_json::value_t::number_float:
            return Value::From(json.get<double>());
        default:
            return Value();
    }
}

template <class T>
const T& As(const Value& v) {
    return *static_cast<const T*>(v.Data());
}

std::string TextOf(const Value& v) {
    if (v.IsNull()) return "Null";
    if (const std::string* s = v.TryGet<std::string>()) return *s;
    return v.Type()->ops.toText(v.Data());
}

nlohmann::ordered_json PrimitiveToTree(const Value& v) {
    switch (v.Type()->primitive) {
        case PrimitiveKind::String:
            return As<std::string>(v);
        case PrimitiveKind::Boolean:
            return As<bool>(v);
        case PrimitiveKind::Int32:
            return As<std::int32_t>(v);
        case PrimitiveKind::UInt32:
            return As<std::uint32_t>(v);
        case PrimitiveKind::Int64:
            return As<std::int64_t>(v);
        case PrimitiveKind::UInt64:
            return As<std::uint64_t>(v);
        case PrimitiveKind::Int16:
            return As<std::int16_t>(v);
        case PrimitiveKind::UInt16:
            return As<std::uint16_t>(v);
        case PrimitiveKind::Byte:
            return As<std::uint8_t>(v);
        case PrimitiveKind::Single:
            return FloatForJson(As<float>(v));
        case PrimitiveKind::Double:
            return As<double>(v);
        default:
            return TextOf(v);  // chars, vectors, rectangles
    }
}

nlohmann::ordered_json ToTree(const Value& v, int depth) {
    if (depth > kMaxDepth)
        throw Rw::FormatException("value nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (v.IsNull()) return nullptr;
    const TypeInfo& type = *v.Type();
    switch (type.kind) {
        case TypeKind::Primitive:
            return PrimitiveToTree(v);
        case TypeKind::Enum:
            return type.ops.toInt(v.Data());
        case TypeKind::Dictionary: {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            type.container.forEachPair(v.Data(), [&](const void* k, const void* e) {
                out[TextOf(type.keyType->ops.box(k))] = ToTree(type.elementType->ops.box(e), depth + 1);
            });
            return out;
        }
        case TypeKind::List: {
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            const std::size_t n = type.container.count(v.Data());
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(ToTree(type.container.at(v.Data(), i), depth + 1));
            return out;
        }
        default:
            return TextOf(v);
    }
}

}  // namespace

Value JsonTreeToValue(const nlohmann::ordered_json& json) {
    return FromTree(json, 0);
}

Value JsonToValue(std::string_view text) {
    nlohmann::ordered_json tree;
    try {
        tree = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {  // a number beyond double is out_of_range
        throw Rw::FormatException(std::string("Invalid JSON: ") + e.what());
    }
    return FromTree(tree, 0);
}

nlohmann::ordered_json ValueToJsonTree(const Value& value) {
    return ToTree(value, 0);
}

std::string ValueToJson(const Value& value) {
    return ToTree(value, 0).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double FloatForJson(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
    double out = static_cast<double>(v);
    if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, out);
    return out;
}

}  // namespace Rw::Tool

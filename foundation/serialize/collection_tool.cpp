#include "foundation/serialize/collection_tool.h"

#include <exception>

#include "foundation/base/debug.h"
#include "foundation/serialize/serialize_strategy.h"

namespace Rw::Tool {

using Rw::Reflection::TypeKind;

bool CollectionTool::IsList(const Value& v) {
    return v && v.Type()->kind == TypeKind::List;
}

bool CollectionTool::IsDictionary(const Value& v) {
    return v && v.Type()->kind == TypeKind::Dictionary;
}

std::string CollectionTool::Print(const Value& value) {
    if (value.IsNull()) return "Null";
    const TypeInfo& type = *value.Type();
    const auto& c = type.container;
    if (type.kind == TypeKind::Dictionary) {
        std::string out = "{";
        for (const Value& key : c.keys(value.Data())) {
            Value v;
            c.find(value.Data(), key, &v);
            out += key.Type()->ops.toText(key.Data());
            out += ":";
            out += Print(v);
            out += ",";
        }
        return out + "}";
    }
    if (type.kind == TypeKind::List) {
        std::string out = "[";
        std::size_t n = c.count(value.Data());
        for (std::size_t i = 0; i < n; ++i) {
            if (i) out += ",";
            out += Print(c.at(value.Data(), i));
        }
        return out + "]";
    }
    return type.ops.toText(value.Data());
}

void CollectionTool::Add(Value& dictionary, Value key, Value value) {
    if (dictionary.IsNull()) return;
    if (!IsDictionary(dictionary))
        dictionary.ThrowCast(Rw::Reflection::TypeOf<Rw::Reflection::ValueDictionary>());
    dictionary.Type()->container.assign(dictionary.Data(), std::move(key), std::move(value));
}

void CollectionTool::Add(Value& list, Value value) {
    if (list.IsNull()) return;
    if (!IsList(list)) list.ThrowCast(Rw::Reflection::TypeOf<Rw::Reflection::ValueList>());
    const auto& c = list.Type()->container;
    std::size_t n = c.count(list.Data());
    for (std::size_t i = 0; i < n; ++i)
        if (c.at(list.Data(), i) == value) return;
    c.append(list.Data(), std::move(value));
}

void CollectionTool::Remove(Value& dictionary, const Value& key) {
    if (!IsDictionary(dictionary) || key.IsNull()) return;
    const auto& c = dictionary.Type()->container;
    if (c.count(dictionary.Data()) == 0) return;
    c.remove(dictionary.Data(), key);
}

void CollectionTool::ForAsc(const Value& dictionary,
                            const std::function<void(const Value&, const Value&)>& action) {
    if (!IsDictionary(dictionary)) return;
    const auto& c = dictionary.Type()->container;
    std::size_t count = c.count(dictionary.Data());
    if (count == 0) return;
    try {
        std::vector<Value> keys = c.keys(dictionary.Data());
        for (const Value& key : keys) {
            Value v;
            c.find(dictionary.Data(), key, &v);
            action(key, v);
        }
    } catch (const std::exception& e) {
        Debug::LogError("ForDesc Error ,count=" + std::to_string(count) + ",Exception=" + e.what(), 0);
    } catch (...) {
        Debug::LogError("ForDesc Error ,count=" + std::to_string(count) + ",Exception=unknown error", 0);
    }
}

CollectionTool::Value CollectionTool::ConvertText(const std::string& text, const TypeInfo& type) {
    return SerializeStrategy::Serialize(text, type);
}

}  // namespace Rw::Tool

#pragma once
// The foundation's JSON reader and writer over untyped values. Reading gives: an object as a
// ValueDictionary with text keys in document order, an array as a ValueList, texts as
// std::string, whole numbers as int64 (double when beyond int64), other numbers as double,
// true/false as bool, null as the null Value.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/serialize/value.h"

namespace Rw::Tool {

// Malformed text throws Rw::FormatException naming the byte where reading stopped.
Rw::Reflection::Value JsonToValue(std::string_view text);
Rw::Reflection::Value JsonTreeToValue(const nlohmann::ordered_json& json);

// Dictionaries (keys as their text) and lists of any described type, texts, numbers (a float
// with its own shortest digits), bools and null; any other value is written as its text.
nlohmann::ordered_json ValueToJsonTree(const Rw::Reflection::Value& value);
std::string ValueToJson(const Rw::Reflection::Value& value);

// A float as the double of its own shortest digits, so that 0.1f is written 0.1 and not
// 0.10000000149011612.
double FloatForJson(float v);

}  // namespace Rw::Tool

#pragma once
// Converts a text (or a boxed value) into a value of a requested type: numbers, bools, vectors,
// rectangles, colours, enumerations and JSON containers. The converters sit in strategy tables
// keyed by type; a request takes the first registered converter whose type is the requested one
// or one of its base classes, so a converter for a base class serves every derived class that no
// earlier converter claims. When none applies the answer is the sentinel Strategy_Null, not an
// error. The tables are filled on first use and are not meant to be changed while another thread
// converts.

#include <string>
#include <string_view>

#include "foundation/serialize/strategy.h"
#include "foundation/serialize/type_of.h"

namespace Rw::Tool {

class SerializeStrategy {
public:
    using Value = Rw::Reflection::Value;
    using TypeInfo = Rw::Reflection::TypeInfo;
    using StringStrategy = Strategy<const TypeInfo*, std::string, Value>;
    using ObjectStrategy = Strategy<const TypeInfo*, Value, Value>;

    // Separators of multi-part texts: line feed, colon, comma, blank, vertical bar.
    static constexpr std::string_view sep = "\n:, |";

    // An empty text gives the zero value of a value type (numbers, flags, vectors, enumerations,
    // colours) and null otherwise. An enumeration reads a number as that value (named or not),
    // else a name or a comma-separated list of names (letter case counts; a missing name is an
    // ArgumentException). Malformed numbers and flags throw Rw::FormatException or
    // Rw::OverflowException. A shared_ptr<T> or optional<T> request converts as T (and an empty
    // text gives null).
    static Value Serialize(const std::string& text, const TypeInfo& type);
    template <class T>
    static Value Serialize(const std::string& text) {
        return Serialize(text, Rw::Reflection::TypeOf<T>());
    }

    static void RegistStringConvert(const TypeInfo& type, StringStrategy::Fun convert);
    static void RegistObjectConvert(const TypeInfo& type, ObjectStrategy::Fun convert);

    // Text to value; its default answers Strategy_Null.
    static StringStrategy& strategy();
    // Value to value (numbers between their types, the text form, dictionary copies); its
    // default answers Strategy_Null.
    static ObjectStrategy& strategy2();

    // The answer when no converter applies: one object made at start-up, compared by identity.
    static const Value& Strategy_Null();
    static void SetStrategy_Null(Value sentinel);

    // The first converter whose type is `type` or a base class of it.
    static const StringStrategy::Fun* Filter(const StringStrategy::Map& map, const TypeInfo* const& type);
    static const ObjectStrategy::Fun* Filter2(const ObjectStrategy::Map& map, const TypeInfo* const& type);
};

}  // namespace Rw::Tool

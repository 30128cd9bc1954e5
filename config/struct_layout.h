#pragma once
// Fixed byte images of plain records. A record type states its image once, as the image's size and
// each field with its offset, and the helpers copy every field to and from its place,
// little-endian. A packed record lists its fields back to back; an unpacked one leaves its
// alignment gaps, which are written as zero and ignored when read. A field is a number, an
// enumeration, a bool (one byte), a record with a layout of its own, or an inline array: a vector
// whose first `count` elements are laid end to end.
//
//   struct gridInfo {
//       std::int32_t id = 0;
//       std::uint8_t maskId1 = 0;
//       ...
//       std::vector<std::uint8_t> elementType;
//       static constexpr auto ByteLayout = VexaLib::MakeLayout<gridInfo>(
//           11, VexaLib::Field(&gridInfo::id, 0), VexaLib::Field(&gridInfo::maskId1, 4), ...,
//           VexaLib::InlineArray(&gridInfo::elementType, 8, 3));
//   };
//   static_assert(gridInfo::ByteLayout.Valid());
//
// A type the record cannot change (an engine value) states its layout by specialising
// ByteLayoutOf<T> with a static member `value`.

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/patch/class_name.h"
#include "platform/math/color.h"

namespace VexaLib {

static_assert(std::endian::native == std::endian::little, "byte images are little-endian");
static_assert(sizeof(bool) == 1, "a bool field takes one byte");

template <class T>
struct ByteLayoutOf {};

template <class T>
requires requires {
    T::ByteLayout.size;
}
struct ByteLayoutOf<T> {
    static constexpr const auto& value = T::ByteLayout;
};

// A record type with a fixed byte image.
template <class T>
concept FixedLayout = requires {
    ByteLayoutOf<T>::value.size;
};

// The record type's name for messages: its `kFullName` when it has one.
template <class T>
std::string RecordTypeName() {
    if constexpr (requires { T::kFullName; })
        return std::string(T::kFullName);
    else
        return Rw::Tool::ClassName(typeid(T));
}

namespace LayoutDetail {

template <class M>
concept Scalar = std::is_arithmetic_v<M> || std::is_enum_v<M>;

template <class M>
constexpr std::size_t WidthOf() {
    if constexpr (Scalar<M>)
        return sizeof(M);
    else if constexpr (FixedLayout<M>)
        return ByteLayoutOf<M>::value.size;
    else
        static_assert(sizeof(M) == 0, "a field is a number, an enumeration, bool or a fixed-layout record");
}

template <class M>
void Encode(const M& value, std::uint8_t* at) {
    if constexpr (Scalar<M>)
        std::memcpy(at, &value, sizeof(M));
    else
        ByteLayoutOf<M>::value.EncodeAt(value, at);
}

template <class M>
void Decode(const std::uint8_t* at, M& value) {
    if constexpr (std::is_same_v<M, bool>)
        value = *at != 0;  // any byte but 0 is true, as a copied bool could not be
    else if constexpr (Scalar<M>)
        std::memcpy(&value, at, sizeof(M));
    else
        ByteLayoutOf<M>::value.DecodeAt(at, value);
}

}  // namespace LayoutDetail

// One field of the image. The member may belong to a base of the record.
template <class Owner, class M>
struct FieldAt {
    using owner_type = Owner;

    M Owner::*member;
    std::size_t offset;

    constexpr std::size_t Width() const { return LayoutDetail::WidthOf<M>(); }
    template <class R>
    void Encode(const R& record, std::uint8_t* image) const {
        LayoutDetail::Encode(record.*member, image + offset);
    }
    template <class R>
    void Decode(const std::uint8_t* image, R& record) const {
        LayoutDetail::Decode(image + offset, record.*member);
    }
};

// An inline array of `count` elements. Encoding needs at least `count` elements and writes only
// those; decoding makes a vector of exactly `count`.
template <class Owner, class E>
struct InlineArrayAt {
    static_assert(!std::is_same_v<E, bool>, "inline arrays of bool are not supported");
    using owner_type = Owner;

    std::vector<E> Owner::*member;
    std::size_t offset;
    std::size_t count;

    constexpr std::size_t Width() const { return count * LayoutDetail::WidthOf<E>(); }
    template <class R>
    void Encode(const R& record, std::uint8_t* image) const {
        const std::vector<E>& items = record.*member;
        if (items.size() < count)
            throw Rw::ArgumentException("An inline array of " + RecordTypeName<R>() + " holds " +
                                            std::to_string(items.size()) +
                                            " elements; its byte image needs " + std::to_string(count) + ".",
                                        "structure");
        constexpr std::size_t width = LayoutDetail::WidthOf<E>();
        for (std::size_t i = 0; i < count; ++i)
            LayoutDetail::Encode(items[i], image + offset + i * width);
    }
    template <class R>
    void Decode(const std::uint8_t* image, R& record) const {
        constexpr std::size_t width = LayoutDetail::WidthOf<E>();
        std::vector<E> items(count);
        for (std::size_t i = 0; i < count; ++i)
            LayoutDetail::Decode(image + offset + i * width, items[i]);
        record.*member = std::move(items);
    }
};

template <class Record, class... Fields>
struct StructLayout {
    std::size_t size;
    std::tuple<Fields...> fields;

    // Every field inside the image and no two fields sharing a byte.
    constexpr bool Valid() const {
        std::array<std::size_t, sizeof...(Fields)> begins{}, ends{};
        std::size_t i = 0;
        std::apply(
            [&](const auto&... f) { ((begins[i] = f.offset, ends[i] = f.offset + f.Width(), ++i), ...); },
            fields);
        for (std::size_t a = 0; a < begins.size(); ++a) {
            if (ends[a] > size || ends[a] < begins[a]) return false;
            for (std::size_t b = a + 1; b < begins.size(); ++b)
                if (begins[a] < ends[b] && begins[b] < ends[a]) return false;
        }
        return true;
    }

    // Writes the image of `record` over `image` (at least `size` bytes); gaps become zero.
    void Encode(const Record& record, std::span<std::uint8_t> image) const {
        if (image.size() < size) throw Rw::ArgumentException("The image buffer is too small.", "image");
        EncodeAt(record, image.data());
    }
    // Reads the fields of `record` from `image` (at least `size` bytes); other members stay.
    void Decode(std::span<const std::uint8_t> image, Record& record) const {
        if (image.size() < size) throw Rw::ArgumentException("The image is too short.", "image");
        DecodeAt(image.data(), record);
    }

    // Unchecked forms for callers that have checked the bytes already.
    template <class R>
    void EncodeAt(const R& record, std::uint8_t* image) const {
        std::fill(image, image + size, std::uint8_t{0});
        std::apply([&](const auto&... f) { (f.Encode(record, image), ...); }, fields);
    }
    template <class R>
    void DecodeAt(const std::uint8_t* image, R& record) const {
        std::apply([&](const auto&... f) { (f.Decode(image, record), ...); }, fields);
    }
};

template <class Owner, class M>
constexpr FieldAt<Owner, M> Field(M Owner::*member, std::size_t offset) {
    return {member, offset};
}

template <class Owner, class E>
constexpr InlineArrayAt<Owner, E> InlineArray(std::vector<E> Owner::*member, std::size_t offset,
                                              std::size_t count) {
    return {member, offset, count};
}

template <class Record, class... Fields>
constexpr StructLayout<Record, Fields...> MakeLayout(std::size_t size, Fields... fields) {
    // The record may still be incomplete here (a layout inside its own class): is_base_of is asked
    // only for members of another class.
    static_assert((std::disjunction_v<std::is_same<typename Fields::owner_type, Record>,
                                      std::is_base_of<typename Fields::owner_type, Record>> &&
                   ...),
                  "every field is a member of the record");
    return {size, std::tuple<Fields...>(fields...)};
}

// Four bytes r, g, b, a.
template <>
struct ByteLayoutOf<engine::Color32> {
    static constexpr auto value =
        MakeLayout<engine::Color32>(4, Field(&engine::Color32::r, 0), Field(&engine::Color32::g, 1),
                                    Field(&engine::Color32::b, 2), Field(&engine::Color32::a, 3));
};

}  // namespace VexaLib

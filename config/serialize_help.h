#pragma once
// Byte images of fixed-layout records, one or many laid end to end (the raw form of the keyed
// binary tables), and meshes moved between memory, files and bytes in the mesh byte form.
// Asking for the size of a record type without a fixed layout is an ArgumentException; every
// operation that needs the size fails with it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "config/struct_layout.h"
#include "foundation/base/argument_exception.h"
#include "platform/render/mesh.h"

namespace VexaLib {

class SerializeHelp {
public:
    SerializeHelp() = delete;

    template <class T>
    static std::size_t SizeOf() {
        if constexpr (FixedLayout<T>)
            return ByteLayoutOf<T>::value.size;
        else
            throw Rw::ArgumentException(
                RecordTypeName<T>() + " has no fixed byte layout; no meaningful size can be computed.", "T");
    }

    // One record from the first SizeOf<T>() bytes. Too few bytes (an absent source included) give
    // false and an all-zero record.
    template <class T>
    static bool BytesToStruct(std::span<const std::uint8_t> bytes, T& structure) {
        const std::size_t size = SizeOf<T>();
        if constexpr (FixedLayout<T>) {
            if (bytes.size() < size) {
                structure = T{};
                return false;
            }
            T decoded{};
            ByteLayoutOf<T>::value.DecodeAt(bytes.data(), decoded);
            structure = std::move(decoded);
            return true;
        } else {
            (void)size;
            return false;
        }
    }

    // length / SizeOf<T>() records (rounded down) from the window [offset, offset + length), which
    // must lie inside `bytes`; the bytes after the last whole record are ignored.
    template <class T>
    static std::vector<T> BytesToStructArray(std::span<const std::uint8_t> bytes, std::size_t offset,
                                             std::size_t length) {
        const std::size_t size = SizeOf<T>();
        CheckWindow(bytes.size(), offset, length);
        std::vector<T> records;
        if constexpr (FixedLayout<T>) {
            const std::size_t count = length / size;
            records.resize(count);
            const std::uint8_t* at = bytes.data() + offset;
            for (std::size_t i = 0; i < count; ++i, at += size)
                ByteLayoutOf<T>::value.DecodeAt(at, records[i]);
        }
        return records;
    }

    template <class T>
    static std::vector<std::uint8_t> StructToBytes(const T& structure) {
        const std::size_t size = SizeOf<T>();
        std::vector<std::uint8_t> image(size);
        if constexpr (FixedLayout<T>) ByteLayoutOf<T>::value.EncodeAt(structure, image.data());
        return image;
    }

    // The images of all records of `array` (a vector, a span or a table's Values()) end to end.
    template <class R>
    requires requires(const R& r) {
        std::begin(r);
        std::end(r);
        std::size(r);
    }
    static std::vector<std::uint8_t> StructArrayToBytes(const R& array) {
        using T = std::remove_cvref_t<decltype(*std::begin(array))>;
        const std::size_t size = SizeOf<T>();
        std::vector<std::uint8_t> bytes(size * static_cast<std::size_t>(std::size(array)));
        if constexpr (FixedLayout<T>) {
            std::uint8_t* at = bytes.data();
            for (const T& record : array) {
                ByteLayoutOf<T>::value.EncodeAt(record, at);
                at += size;
            }
        }
        return bytes;
    }

    // The mesh in the mesh byte form (a null mesh is the absent flag alone).
    static std::vector<std::uint8_t> Serialize(const engine::Mesh* mesh);
    // Creates or truncates the file and writes the mesh into it.
    static void SaveSerialize(const engine::Mesh* mesh, const std::filesystem::path& filepath);
    // One mesh; data that ends early is a SerializeException (EndOfStream).
    static engine::Mesh BytesToMesh(std::span<const std::uint8_t> bytes);
    // One mesh from an existing file; a missing file is a std::filesystem::filesystem_error.
    static engine::Mesh FileToMesh(const std::filesystem::path& filepath);

    // Fails with an ArgumentException unless [offset, offset + length) lies inside `size` bytes.
    static void CheckWindow(std::size_t size, std::size_t offset, std::size_t length);
};

}  // namespace VexaLib

#pragma once
// GPU buffers as bytes in memory: structured buffers, append buffers with their hidden counter and
// indirect-argument buffers. Uploads and reads copy; a released buffer holds nothing and refuses
// both. Shared by std::shared_ptr between their owner, the materials and the compute shaders they
// are bound to, as a GPU buffer stays alive while bound.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

enum class ComputeBufferType : std::uint32_t {
    Default = 0,
    Raw = 1,
    Append = 2,
    Counter = 4,
    Structured = 16,
    IndirectArguments = 256,
};

class ComputeBuffer {
public:
    // count elements of stride bytes, zero-filled; a count below 1 or a stride below 4 (or not a
    // multiple of 4) throws std::invalid_argument.
    ComputeBuffer(int count, int stride, ComputeBufferType type = ComputeBufferType::Default);
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int count() const { return m_count; }
    int stride() const { return m_stride; }
    ComputeBufferType type() const { return m_type; }
    bool IsValid() const { return !m_released; }
    void Release();
    // Release under its other name.
    void Dispose() { Release(); }

    // Copies the elements from the start; more bytes than the buffer holds throw
    // std::out_of_range, as does any use of a released buffer.
    template <class T>
    void SetData(std::span<const T> data) {
        static_assert(std::is_trivially_copyable_v<T>);
        SetBytes(0, std::as_bytes(data));
    }
    template <class T>
    void SetData(const std::vector<T>& data) {
        SetData(std::span<const T>(data));
    }
    // Copies the buffer's leading bytes into out.
    template <class T>
    void GetData(std::span<T> out) const {
        static_assert(std::is_trivially_copyable_v<T>);
        GetBytes(0, std::as_writable_bytes(out));
    }
    template <class T>
    std::vector<T> GetData() const {
        std::vector<T> out(Bytes().size() / sizeof(T));
        GetData(std::span<T>(out));
        return out;
    }
    void SetBytes(std::size_t offset, std::span<const std::byte> bytes);
    void GetBytes(std::size_t offset, std::span<std::byte> out) const;
    const std::vector<std::byte>& Bytes() const;

    // The append counter (append and counter buffers).
    void SetCounterValue(std::uint32_t value) { m_counter = value; }
    std::uint32_t CounterValue() const { return m_counter; }
    // A kernel's append: writes one element at the counter and counts it; an append past the end
    // is dropped (as the GPU drops it) and false.
    bool Append(std::span<const std::byte> element);
    template <class T>
    bool Append(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return Append(std::as_bytes(std::span<const T>(&value, 1)));
    }

    // Writes src's counter as a uint32 into dst at dstOffsetBytes (a multiple of 4 inside dst).
    static void CopyCount(const ComputeBuffer& src, ComputeBuffer& dst, int dstOffsetBytes);

private:
    void CheckLive() const;

    int m_count;
    int m_stride;
    ComputeBufferType m_type;
    std::vector<std::byte> m_bytes;
    std::uint32_t m_counter = 0;
    bool m_released = false;
};

using ComputeBufferPtr = std::shared_ptr<ComputeBuffer>;

}  // namespace engine

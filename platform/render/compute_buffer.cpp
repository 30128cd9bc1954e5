/*
 * Holds a buffer's contents in one byte vector, sized count × stride at construction and emptied
 * by release. The typed uploads and reads of the header funnel into SetBytes and GetBytes, which
 * check first that the buffer is live and then that the range fits. Append fills elements at a
 * separate counter, which CopyCount can write into another buffer, such as one holding indirect
 * draw arguments.
 */
#include "platform/render/compute_buffer.h"

#include <string>

namespace engine {

ComputeBuffer::ComputeBuffer(int count, int stride, ComputeBufferType type)
    : m_count(count), m_stride(stride), m_type(type) {
    if (count < 1)
        throw std::invalid_argument("ComputeBuffer: count must be at least 1, got " + std::to_string(count));
    if (stride < 4 || stride % 4 != 0)
        throw std::invalid_argument("ComputeBuffer: stride must be a positive multiple of 4, got " +
                                    std::to_string(stride));
    // Both factors are widened first, so a large count times stride is not multiplied as int.
    // resize zero-fills the new bytes.
    m_bytes.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride));
}

void ComputeBuffer::Release() {
    m_released = true;
    m_counter = 0;
    // Swapping with an empty temporary gives the storage back at once, whereas clear() would keep
    // the capacity.
    std::vector<std::byte>().swap(m_bytes);
}

void ComputeBuffer::CheckLive() const {
    if (m_released) throw std::out_of_range("ComputeBuffer: the buffer was released");
}

void ComputeBuffer::SetBytes(std::size_t offset, std::span<const std::byte> bytes) {
    CheckLive();
    // Compares with the space left rather than adding offset and size, a sum that could wrap. With
    // 16 bytes held, offset 12 takes at most 4 bytes and offset 16 only an empty span.
    if (offset > m_bytes.size() || bytes.size() > m_bytes.size() - offset)
        throw std::out_of_range("ComputeBuffer: " + std::to_string(bytes.size()) + " bytes at " +
                                std::to_string(offset) + " do not fit in " + std::to_string(m_bytes.size()));
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(m_bytes.data() + offset, bytes.data(), bytes.size());
}

void ComputeBuffer::GetBytes(std::size_t offset, std::span<std::byte> out) const {
    CheckLive();
    if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset)
        throw std::out_of_range("ComputeBuffer: a read of " + std::to_string(out.size()) + " bytes at " +
                                std::to_string(offset) + " from " + std::to_string(m_bytes.size()));
    if (!out.empty()) std::memcpy(out.data(), m_bytes.data() + offset, out.size());
}

const std::vector<std::byte>& ComputeBuffer::Bytes() const {
    return m_bytes;
}

bool ComputeBuffer::Append(std::span<const std::byte> element) {
    CheckLive();
    if (element.size() != static_cast<std::size_t>(m_stride))
        throw std::invalid_argument("ComputeBuffer: an appended element must be the stride long");
    // With a count of 4, appends land in elements 0 to 3; the next finds the counter at 4 and
    // leaves both bytes and counter alone.
    if (m_counter >= static_cast<std::uint32_t>(m_count)) return false;
    std::memcpy(m_bytes.data() + static_cast<std::size_t>(m_counter) * m_stride, element.data(),
                element.size());
    ++m_counter;
    return true;
}

void ComputeBuffer::CopyCount(const ComputeBuffer& src, ComputeBuffer& dst, int dstOffsetBytes) {
    src.CheckLive();
    if (dstOffsetBytes < 0 || dstOffsetBytes % 4 != 0)
        throw std::out_of_range("ComputeBuffer.CopyCount: offset must be a non-negative multiple of 4");
    const std::uint32_t value = src.m_counter;
    dst.SetBytes(static_cast<std::size_t>(dstOffsetBytes),
                 std::as_bytes(std::span<const std::uint32_t>(&value, 1)));
}

}  // namespace engine

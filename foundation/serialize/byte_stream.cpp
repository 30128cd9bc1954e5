#include "foundation/serialize/byte_stream.h"

#include <algorithm>
#include <cstring>

#include "foundation/serialize/serialize_exception.h"

namespace Rw::Serialize {

static constexpr const char* kClosed = "Cannot access a closed Stream.";

void InputStream::Close() {
    if (m_closed) return;
    m_closed = true;
    OnClose();
}

void InputStream::ThrowIfClosed() const {
    if (m_closed) throw SerializeException(SerializeException::Kind::Io, kClosed);
}

std::size_t MemoryInputStream::Read(std::uint8_t* dst, std::size_t n) {
    ThrowIfClosed();
    std::size_t take = std::min(n, m_bytes.size() - m_position);
    if (take) std::memcpy(dst, m_bytes.data() + m_position, take);
    m_position += take;
    return take;
}

void MemoryInputStream::Advance(std::size_t n) {
    m_position = std::min(m_bytes.size(), m_position + n);
}

void OutputStream::Close() {
    if (m_closed) return;
    m_closed = true;
    OnClose();
}

void OutputStream::ThrowIfClosed() const {
    if (m_closed) throw SerializeException(SerializeException::Kind::Io, kClosed);
}

void MemoryOutputStream::Write(const std::uint8_t* data, std::size_t n) {
    ThrowIfClosed();
    m_bytes.insert(m_bytes.end(), data, data + n);
}

std::vector<std::uint8_t>* MemoryOutputStream::DirectBuffer() {
    ThrowIfClosed();
    return &m_bytes;
}

}  // namespace Rw::Serialize

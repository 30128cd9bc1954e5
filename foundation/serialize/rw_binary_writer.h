#pragma once
// The serializer's byte writer: little-endian numbers, UTF-8 chars, and the marked text (0x50
// for a null or empty text, else 0x51, a 7-bit length and the UTF-8 bytes). Writes go straight
// into a memory stream's buffer, or through a buffer into any other stream.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/serialize/byte_stream.h"

namespace Rw::Serialize {

class RwBinaryWriter {
public:
    // Wraps `stream`; closing the writer flushes and closes the stream.
    explicit RwBinaryWriter(OutputStream& stream);
    // Appends to `out` (flushed on Flush/Close; nothing to close).
    explicit RwBinaryWriter(std::vector<std::uint8_t>& out);
    ~RwBinaryWriter();
    RwBinaryWriter(const RwBinaryWriter&) = delete;
    RwBinaryWriter& operator=(const RwBinaryWriter&) = delete;

    void Flush();
    void Close();
    bool IsClosed() const { return m_closed; }

    void WriteByte(std::uint8_t v) { *Reserve(1) = v; }
    void WriteBoolean(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt16(std::int16_t v) { WriteRaw(v); }
    void WriteUInt16(std::uint16_t v) { WriteRaw(v); }
    void WriteInt32(std::int32_t v) { WriteRaw(v); }
    void WriteUInt32(std::uint32_t v) { WriteRaw(v); }
    void WriteInt64(std::int64_t v) { WriteRaw(v); }
    void WriteUInt64(std::uint64_t v) { WriteRaw(v); }
    void WriteSingle(float v) { WriteRaw(v); }
    void WriteDouble(double v) { WriteRaw(v); }
    // UTF-8 of one code unit; a lone surrogate fails (Argument).
    void WriteChar(char16_t c);
    // The marked text.
    void WriteString(std::string_view text);
    // A 7-bit length and the bytes.
    void WriteRawString(std::string_view text);
    void Write7BitEncodedInt(std::int32_t v);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    // Bytes written so far.
    std::size_t Position() const { return m_flushedBefore + static_cast<std::size_t>(m_pos - m_base); }

private:
    template <class P>
    void WriteRaw(P v) {
        std::memcpy(Reserve(sizeof(P)), &v, sizeof(P));
    }
    std::uint8_t* Reserve(std::size_t n) {
        if (static_cast<std::size_t>(m_limit - m_pos) < n) Grow(n);
        std::uint8_t* p = m_pos;
        m_pos += n;
        return p;
    }
    void Grow(std::size_t n);
    void Commit();

    OutputStream* m_stream = nullptr;
    std::vector<std::uint8_t>* m_direct = nullptr;  // appended to in place
    std::vector<std::uint8_t> m_buffer;             // for other streams
    std::size_t m_directStart = 0;                  // size of *m_direct when writing began
    std::size_t m_flushedBefore = 0;
    std::uint8_t* m_base = nullptr;
    std::uint8_t* m_pos = nullptr;
    std::uint8_t* m_limit = nullptr;
    bool m_closed = false;
};

}  // namespace Rw::Serialize

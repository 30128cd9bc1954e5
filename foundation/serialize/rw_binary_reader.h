#pragma once
// The serializer's byte reader: little-endian numbers, UTF-8 chars, and the marked text (one
// marker byte, 0x50 for the empty text, else a 7-bit length and the UTF-8 bytes). Over bytes in
// memory it reads in place and knows how many bytes are left; over other streams (gzip) it
// buffers. Every read is bounds-checked: running out of bytes is a SerializeException
// (EndOfStream) naming the offset, never an over-read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/serialize/byte_stream.h"

namespace Rw::Serialize {

static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");

class RwBinaryReader {
public:
    // Wraps `stream`; closing the reader closes the stream.
    explicit RwBinaryReader(InputStream& stream);
    // Reads `bytes` in place (they must outlive the reader).
    explicit RwBinaryReader(std::span<const std::uint8_t> bytes);
    ~RwBinaryReader();
    RwBinaryReader(const RwBinaryReader&) = delete;
    RwBinaryReader& operator=(const RwBinaryReader&) = delete;

    void Close();
    bool IsClosed() const { return m_closed; }

    std::uint8_t ReadByte() {
        if (m_cur == m_end) Need(1);
        return *m_cur++;
    }
    bool ReadBoolean() { return ReadByte() != 0; }
    std::int16_t ReadInt16() { return ReadRaw<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return ReadRaw<std::uint16_t>(); }
    std::int32_t ReadInt32() { return ReadRaw<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadRaw<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadRaw<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadRaw<std::uint64_t>(); }
    float ReadSingle() { return ReadRaw<float>(); }
    double ReadDouble() { return ReadRaw<double>(); }
    // One UTF-16 code unit from its UTF-8 form (1 to 3 bytes). Malformed bytes give U+FFFD; a
    // character beyond one code unit (4-byte form) is a Format error.
    char16_t ReadChar();
    // The marked text: 0x50 gives the empty text; any other marker is followed by a raw text.
    std::string ReadString();
    // A 7-bit length and that many UTF-8 bytes (kept as they are).
    std::string ReadRawString();
    std::int32_t Read7BitEncodedInt() {
        if (m_cur != m_end && *m_cur < 0x80) return *m_cur++;  // most lengths fit one byte
        return Read7BitEncodedIntSlow();
    }
    void ReadBytes(std::uint8_t* dst, std::size_t n);
    std::vector<std::uint8_t> ReadBytes(std::size_t n);

    // Whether the next byte can be looked at without taking it (not through a gzip stream).
    bool CanLookAhead() const { return m_canLookAhead; }
    // The next byte without taking it; nothing at the end or when the source cannot look ahead.
    std::optional<std::uint8_t> PeekByte();
    // Takes the next byte when there is one (any source); nothing at the end.
    std::optional<std::uint8_t> TryReadByte();
    // Bytes taken so far.
    std::size_t Offset() const { return m_consumedBefore + static_cast<std::size_t>(m_cur - m_windowStart); }
    // Bytes left, when known (bytes in memory).
    std::optional<std::size_t> Remaining() const;

    // Checks a count read from the stream before anything is allocated for it: a negative count,
    // or one whose elements (at least `minBytesEach` bytes each) cannot fit in the bytes left,
    // fails naming the offset. Returns how many elements to reserve up front (capped when the
    // number of bytes left is unknown, so that a bad count never allocates much).
    std::size_t CheckCount(std::int64_t count, std::size_t minBytesEach);

    static constexpr std::size_t kStreamReserveCap = 4096;

private:
    template <class P>
    P ReadRaw() {
        if (static_cast<std::size_t>(m_end - m_cur) < sizeof(P)) Need(sizeof(P));
        P v;
        std::memcpy(&v, m_cur, sizeof(P));
        m_cur += sizeof(P);
        return v;
    }
    std::int32_t Read7BitEncodedIntSlow();
    // Makes at least `n` bytes available or fails with EndOfStream.
    void Need(std::size_t n);
    // Tries to make at least one byte available; false at the end.
    bool Fill();
    std::size_t Available() const { return static_cast<std::size_t>(m_end - m_cur); }
    [[noreturn]] void ThrowEnd(std::size_t needed) const;
    void Compact();

    InputStream* m_stream = nullptr;
    bool m_contiguous = true;
    bool m_canLookAhead = true;
    bool m_closed = false;
    bool m_sourceDone = false;
    const std::uint8_t* m_windowStart = nullptr;
    const std::uint8_t* m_cur = nullptr;
    const std::uint8_t* m_end = nullptr;
    std::size_t m_consumedBefore = 0;
    std::vector<std::uint8_t> m_buffer;  // streaming sources only
};

}  // namespace Rw::Serialize

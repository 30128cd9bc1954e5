#include "foundation/serialize/rw_binary_reader.h"

#include <algorithm>
#include <string>

#include "foundation/serialize/serialize_exception.h"

namespace Rw::Serialize {

namespace {
constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr std::uint8_t kMarkerEmpty = 0x50;
using Kind = SerializeException::Kind;
}  // namespace

RwBinaryReader::RwBinaryReader(InputStream& stream) : m_stream(&stream) {
    if (stream.IsContiguous()) {
        std::span<const std::uint8_t> bytes = stream.Contiguous();
        m_windowStart = m_cur = bytes.data();
        m_end = bytes.data() + bytes.size();
    } else {
        m_contiguous = false;
        m_canLookAhead = stream.CanLookAhead();
        m_buffer.resize(kReadBufferSize);
        m_windowStart = m_cur = m_end = m_buffer.data();
    }
}

RwBinaryReader::RwBinaryReader(std::span<const std::uint8_t> bytes) {
    m_windowStart = m_cur = bytes.data();
    m_end = bytes.data() + bytes.size();
}

RwBinaryReader::~RwBinaryReader() {
    try {
        Close();
    } catch (...) {
        // Nothing to report from a destructor; the stream is closed either way.
    }
}

void RwBinaryReader::Close() {
    if (m_closed) return;
    m_closed = true;
    if (m_stream) {
        if (m_contiguous) m_stream->Advance(Offset());
        m_stream->Close();
    }
    m_windowStart = m_cur = m_end = nullptr;
}

void RwBinaryReader::ThrowEnd(std::size_t needed) const {
    std::size_t at = Offset();
    throw SerializeException(Kind::EndOfStream,
                             "Unable to read beyond the end of the stream: " + std::to_string(needed) +
                                 " byte(s) needed at offset " + std::to_string(at) + ", " +
                                 std::to_string(Available()) + " left",
                             {}, at);
}

void RwBinaryReader::Compact() {
    std::size_t have = Available();
    m_consumedBefore += static_cast<std::size_t>(m_cur - m_windowStart);
    std::memmove(m_buffer.data(), m_cur, have);
    m_windowStart = m_cur = m_buffer.data();
    m_end = m_cur + have;
}

void RwBinaryReader::Need(std::size_t n) {
    if (m_closed) throw SerializeException(Kind::Io, "Cannot read from a closed reader.");
    if (m_contiguous || m_sourceDone) ThrowEnd(n);
    Compact();
    while (Available() < n) {
        std::uint8_t* end = const_cast<std::uint8_t*>(m_end);
        std::size_t got = m_stream->Read(end, m_buffer.size() - Available());
        if (got == 0) {
            m_sourceDone = true;
            ThrowEnd(n);
        }
        m_end += got;
    }
}

bool RwBinaryReader::Fill() {
    if (Available() > 0) return true;
    if (m_closed || m_contiguous || m_sourceDone) return false;
    Compact();
    std::size_t got = m_stream->Read(m_buffer.data(), m_buffer.size());
    if (got == 0) {
        m_sourceDone = true;
        return false;
    }
    m_end += got;
    return true;
}

std::optional<std::uint8_t> RwBinaryReader::PeekByte() {
    if (!m_canLookAhead || !Fill()) return std::nullopt;
    return *m_cur;
}

std::optional<std::uint8_t> RwBinaryReader::TryReadByte() {
    if (!Fill()) return std::nullopt;
    return *m_cur++;
}

std::optional<std::size_t> RwBinaryReader::Remaining() const {
    if (!m_contiguous) return std::nullopt;
    return Available();
}

std::size_t RwBinaryReader::CheckCount(std::int64_t count, std::size_t minBytesEach) {
    if (count < 0)
        throw SerializeException(
            Kind::Format,
            "Negative count " + std::to_string(count) + " at offset " + std::to_string(Offset()), {},
            Offset());
    auto n = static_cast<std::uint64_t>(count);
    if (m_contiguous) {
        if (n * minBytesEach > Available())
            throw SerializeException(Kind::EndOfStream,
                                     "Count " + std::to_string(count) + " at offset " +
                                         std::to_string(Offset()) + " needs at least " +
                                         std::to_string(n * minBytesEach) + " bytes, " +
                                         std::to_string(Available()) + " left",
                                     {}, Offset());
        return static_cast<std::size_t>(n);
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(n, kStreamReserveCap));
}

std::int32_t RwBinaryReader::Read7BitEncodedIntSlow() {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t b = ReadByte();
        if (shift == 28 && b > 0x0F) break;  // a fifth byte may only hold the top four bits
        result |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(result);
    }
    throw SerializeException(Kind::Format,
                             "Too many bytes in what should have been a 7 bit encoded Int32 (offset " +
                                 std::to_string(Offset()) + ")",
                             {}, Offset());
}

std::string RwBinaryReader::ReadString() {
    if (ReadByte() == kMarkerEmpty) return {};
    return ReadRawString();
}

std::string RwBinaryReader::ReadRawString() {
    std::size_t at = Offset();
    std::int32_t length = Read7BitEncodedInt();
    if (length < 0)
        throw SerializeException(
            Kind::Format,
            "Invalid text length " + std::to_string(length) + " at offset " + std::to_string(at), {}, at);
    auto n = static_cast<std::size_t>(length);
    if (Available() >= n) {
        const char* text = reinterpret_cast<const char*>(m_cur);
        m_cur += n;
        return std::string(text, n);
    }
    std::string out;
    if (m_contiguous) ThrowEnd(n);  // before anything is allocated
    // A stream of unknown length: grow with the bytes that actually arrive.
    while (out.size() < n) {
        if (!Fill()) ThrowEnd(n - out.size());
        std::size_t take = std::min(Available(), n - out.size());
        out.append(reinterpret_cast<const char*>(m_cur), take);
        m_cur += take;
    }
    return out;
}

void RwBinaryReader::ReadBytes(std::uint8_t* dst, std::size_t n) {
    if (Available() >= n) {
        if (n) std::memcpy(dst, m_cur, n);
        m_cur += n;
        return;
    }
    if (m_contiguous) ThrowEnd(n);
    std::size_t done = 0;
    while (done < n) {
        if (!Fill()) ThrowEnd(n - done);
        std::size_t take = std::min(Available(), n - done);
        std::memcpy(dst + done, m_cur, take);
        m_cur += take;
        done += take;
    }
}

std::vector<std::uint8_t> RwBinaryReader::ReadBytes(std::size_t n) {
    std::vector<std::uint8_t> out;
    if (m_contiguous) {
        if (Available() < n) ThrowEnd(n);
        out.assign(m_cur, m_cur + n);
        m_cur += n;
        return out;
    }
    while (out.size() < n) {
        if (!Fill()) ThrowEnd(n - out.size());
        std::size_t take = std::min(Available(), n - out.size());
        out.insert(out.end(), m_cur, m_cur + take);
        m_cur += take;
    }
    return out;
}

char16_t RwBinaryReader::ReadChar() {
    constexpr char16_t kReplacement = 0xFFFD;
    std::uint8_t b0 = ReadByte();
    if (b0 < 0x80) return b0;
    auto continuation = [this](std::uint32_t& acc) {
        std::uint8_t b = ReadByte();
        if ((b & 0xC0) != 0x80) return false;
        acc = (acc << 6) | (b & 0x3F);
        return true;
    };
    std::uint32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        if (!continuation(c) || c < 0x80) return kReplacement;
        return static_cast<char16_t>(c);
    }
    if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        if (!continuation(c) || !continuation(c) || c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return kReplacement;
        return static_cast<char16_t>(c);
    }
    if ((b0 & 0xF8) == 0xF0)
        throw SerializeException(Kind::Format,
                                 "A character outside the basic plane does not fit one char (offset " +
                                     std::to_string(Offset() - 1) + ")",
                                 {}, Offset() - 1);
    return kReplacement;
}

}  // namespace Rw::Serialize

/*
 * Turns typed values into bytes through one window of memory, m_base to m_limit, with m_pos
 * marking the next free byte. The Write methods take space from Reserve, which calls Grow only
 * when the window is too small. The window lies either in the target vector itself, which is sized
 * ahead and trimmed later, or in a private buffer that is handed to the stream when full. Commit
 * settles what has been written in both cases, and Flush and Close build on it.
 */
#include "foundation/serialize/rw_binary_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/serialize/serialize_exception.h"

namespace Rw::Serialize {

namespace {
constexpr std::size_t kWriteBufferSize = 64 * 1024;
using Kind = SerializeException::Kind;
}  // namespace

RwBinaryWriter::RwBinaryWriter(OutputStream& stream) : m_stream(&stream) {
    m_direct = stream.DirectBuffer();
    if (m_direct) {
        m_directStart = m_direct->size();
        // An empty window makes the first write go through Grow, which sizes the vector. Bytes
        // already in it stay in front of m_base and do not count in Position.
        m_base = m_pos = m_limit = m_direct->data() + m_directStart;
    } else {
        m_buffer.resize(kWriteBufferSize);
        m_base = m_pos = m_buffer.data();
        m_limit = m_base + m_buffer.size();
    }
}

RwBinaryWriter::RwBinaryWriter(std::vector<std::uint8_t>& out) : m_direct(&out), m_directStart(out.size()) {
    m_base = m_pos = m_limit = out.data() + m_directStart;
}

RwBinaryWriter::~RwBinaryWriter() {
    try {
        Close();
    } catch (...) {
        // What was written stays written; a destructor cannot report the rest.
    }
}

// In a vector, a first 4-byte write after 10 existing bytes asks for 14 but gets at least 256;
// later calls at least double the size. A buffered writer empties its buffer first and enlarges it
// only for a single request bigger than the whole buffer.
void RwBinaryWriter::Grow(std::size_t n) {
    if (m_closed) throw SerializeException(Kind::Io, "Cannot write to a closed writer.");
    if (m_direct) {
        // Size the vector ahead and write in place; Commit() trims it to what was written.
        std::size_t used = static_cast<std::size_t>(m_pos - m_direct->data());
        std::size_t want = std::max({used + n, m_direct->size() * 2, m_direct->capacity(), std::size_t{256}});
        m_direct->resize(want);
        // The resize may have moved the storage, so all three pointers are rebuilt from offsets.
        m_base = m_direct->data() + m_directStart;
        m_pos = m_direct->data() + used;
        m_limit = m_direct->data() + m_direct->size();
        return;
    }
    Commit();
    if (n > m_buffer.size()) {
        m_buffer.resize(n);
        m_base = m_pos = m_buffer.data();
        m_limit = m_base + m_buffer.size();
    }
}

// Until this runs, a target vector also holds unused bytes past m_pos. Trimming leaves no free
// window, so the next write grows it again.
void RwBinaryWriter::Commit() {
    if (m_direct) {
        std::size_t used = static_cast<std::size_t>(m_pos - m_direct->data());
        m_direct->resize(used);
        m_limit = m_direct->data() + used;
        m_base = m_direct->data() + m_directStart;
        m_pos = m_limit;
        return;
    }
    std::size_t used = static_cast<std::size_t>(m_pos - m_base);
    if (used) m_stream->Write(m_base, used);
    // The count and position move only after Write returns, so Position stays right across the
    // hand-over.
    m_flushedBefore += used;
    m_pos = m_base;
}

void RwBinaryWriter::Flush() {
    if (m_closed) return;
    Commit();
    if (m_stream) m_stream->Flush();
}

void RwBinaryWriter::Close() {
    if (m_closed) return;
    try {
        Commit();
    } catch (...) {
        // Marked closed on failure too, so the destructor does not try again; the stream is still
        // closed before the error goes on.
        m_closed = true;
        if (m_stream) m_stream->Close();
        throw;
    }
    m_closed = true;
    if (m_stream) m_stream->Close();
}

void RwBinaryWriter::WriteChar(char16_t c) {
    auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        WriteByte(static_cast<std::uint8_t>(u));
    } else if (u < 0x800) {
        std::uint8_t* p = Reserve(2);
        // 0xE9 becomes C3 A9: the top bits give 3, the low six give 0x29.
        p[0] = static_cast<std::uint8_t>(0xC0 | (u >> 6));
        p[1] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
        throw SerializeException(Kind::Argument, "Surrogate characters are not allowed as a single char.",
                                 "ch", Position());
    } else {
        std::uint8_t* p = Reserve(3);
        p[0] = static_cast<std::uint8_t>(0xE0 | (u >> 12));
        p[1] = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
        p[2] = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
    }
}

// Low seven bits first, with the high bit set while more follow: 300 gives AC 02. Working unsigned
// makes a negative number end after five bytes.
void RwBinaryWriter::Write7BitEncodedInt(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    while (u >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(u | 0x80));
        u >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(u));
}

void RwBinaryWriter::WriteRawString(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializeException(Kind::Argument,
                                 "Text of " + std::to_string(text.size()) + " bytes is too long", "value",
                                 Position());
    Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
    // The text must not lie in the vector being written, since Reserve may move it.
    if (!text.empty()) std::memcpy(Reserve(text.size()), text.data(), text.size());
}

void RwBinaryWriter::WriteString(std::string_view text) {
    if (text.empty()) {
        WriteByte(0x50);
        return;
    }
    WriteByte(0x51);
    WriteRawString(text);
}

void RwBinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
}

}  // namespace Rw::Serialize

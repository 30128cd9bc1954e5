/*
 * Converts a whole replay to and from bytes, raw or gzip-compressed. Both forms share one layout:
 * an object tag, the ReplayData body and an end byte. Read picks the form from the first two
 * bytes, and both paths meet in ReadTop. The size limit applies to the uncompressed data, so a
 * small gzip input cannot expand without bound.
 */
#include "replay/replay_file.h"

#include <optional>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_binary.h"
#include "platform/base/settings.h"

using Rw::Serialize::GzipInputStream;
using Rw::Serialize::GzipOutputStream;
using Rw::Serialize::InputStream;
using Rw::Serialize::MemoryOutputStream;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;

namespace {

// The reported offset is that of the first byte beyond the limit: with a limit of 100, bytes 0 to
// 99 fit and byte 100 does not.
[[noreturn]] void TooLarge(std::uint64_t maxBytes) {
    throw SerializeException(SerializeException::Kind::Io,
                             "replay stream is larger than replay.maxBytes (" + std::to_string(maxBytes) +
                                 " bytes) at offset " + std::to_string(maxBytes),
                             "replay.maxBytes", static_cast<std::size_t>(maxBytes));
}

// Hands out at most `max` bytes of its source; one byte more fails.
class CappedInputStream : public InputStream {
public:
    // Keeps a reference only, so the source must outlive this stream.
    CappedInputStream(InputStream& source, std::uint64_t max) : m_source(source), m_max(max) {}
    std::size_t Read(std::uint8_t* dst, std::size_t n) override {
        ThrowIfClosed();
        const std::size_t got = m_source.Read(dst, n);
        m_total += got;
        // Tested after the read but before returning, so the caller never gets a count that passes
        // the limit. A total equal to the limit is accepted.
        if (m_total > m_max) TooLarge(m_max);
        return got;
    }

protected:
    void OnClose() override { m_source.Close(); }

private:
    InputStream& m_source;
    std::uint64_t m_max;
    std::uint64_t m_total = 0;
};

ReplayData ReadTop(RwBinaryReader& r) {
    const std::uint8_t tag = r.ReadByte();
    if (tag != SerializeBinary::kTagObject)
        throw SerializeException(SerializeException::Kind::Format,
                                 "replay stream starts with " + std::to_string(tag) + " at offset 0", {}, 0);
    ReplayData d = ReplayData::Reader(r);
    // A byte after the body must be the end byte, whether the bytes come from memory or through
    // gzip (which cannot look ahead: the byte is taken instead).
    const std::size_t at = r.Offset();
    // An empty result means the stream ended right after the body, which is accepted as well. Only
    // this one byte is examined here.
    const std::optional<std::uint8_t> next = r.CanLookAhead() ? r.PeekByte() : r.TryReadByte();
    if (next && *next != SerializeBinary::kEndByte)
        throw SerializeException(SerializeException::Kind::StreamNotEnd, "Stream Not End", {}, at);
    return d;
}

}  // namespace

std::uint64_t ReplayFile::MaxBytes() {
    RW_PATCH_STATIC(ReplayFile, MaxBytes);
    return engine::PositiveNumberSetting<std::uint64_t>(kMaxBytesSetting, kDefaultMaxBytes);
}

std::vector<std::uint8_t> ReplayFile::WriteRaw(const ReplayData& data) {
    RW_PATCH_STATIC(ReplayFile, WriteRaw, data);
    std::vector<std::uint8_t> out;
    RwBinaryWriter w(out);
    w.WriteByte(SerializeBinary::kTagObject);
    ReplayData::Writer(w, data);
    w.WriteByte(SerializeBinary::kEndByte);
    // The writer is closed before out is returned, as it writes into that vector.
    w.Close();
    return out;
}

std::vector<std::uint8_t> ReplayFile::WriteGzip(const ReplayData& data) {
    RW_PATCH_STATIC(ReplayFile, WriteGzip, data);
    // Compresses the finished raw form, so both forms decode to the same bytes, at the cost of
    // holding the raw copy in memory.
    const std::vector<std::uint8_t> raw = WriteRaw(data);
    MemoryOutputStream memory;
    {
        GzipOutputStream gz(memory);
        gz.Write(raw.data(), raw.size());
        // The trailer with CRC32 and length is written on closing, so this must precede TakeBytes.
        gz.Close();
    }
    return memory.TakeBytes();
}

ReplayData ReplayFile::ReadRaw(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes) {
    RW_PATCH_STATIC(ReplayFile, ReadRaw, bytes, maxBytes);
    // The full size is known up front, so the limit is tested before anything is parsed.
    if (bytes.size() > maxBytes) TooLarge(maxBytes);
    RwBinaryReader r(bytes);
    return ReadTop(r);
}

ReplayData ReplayFile::ReadGzip(std::span<const std::uint8_t> compressed, std::uint64_t maxBytes) {
    RW_PATCH_STATIC(ReplayFile, ReadGzip, compressed, maxBytes);
    GzipInputStream gz(compressed);
    // Sits between gzip and the reader, so it counts decompressed bytes, including those drained
    // after the body.
    CappedInputStream capped(gz, maxBytes);
    RwBinaryReader r(capped);
    ReplayData d = ReadTop(r);
    // Read to the end of the gzip member, so that its CRC32 and length are checked.
    while (r.TryReadByte()) {
    }
    r.Close();
    return d;
}

ReplayData ReplayFile::Read(std::span<const std::uint8_t> bytes, std::uint64_t maxBytes) {
    RW_PATCH_STATIC(ReplayFile, Read, bytes, maxBytes);
    return IsGzip(bytes) ? ReadGzip(bytes, maxBytes) : ReadRaw(bytes, maxBytes);
}

bool ReplayFile::IsGzip(std::span<const std::uint8_t> bytes) {
    RW_PATCH_STATIC(ReplayFile, IsGzip, bytes);
    // 1F 8B is the gzip signature. Input shorter than two bytes counts as raw, and the size test
    // keeps the indexing in range.
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

#pragma once
// gzip over the byte streams (zlib): the replay file is the gzip of a serializer stream. A
// decompressing stream cannot look ahead, so the serializer reads no end byte through it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/serialize/byte_stream.h"

namespace Rw::Serialize {

class GzipInputStream : public InputStream {
public:
    // Decompresses `compressed`, which it closes when it is closed.
    explicit GzipInputStream(InputStream& compressed);
    // Decompresses bytes in memory (they must outlive the stream).
    explicit GzipInputStream(std::span<const std::uint8_t> compressed);
    ~GzipInputStream() override;
    GzipInputStream(const GzipInputStream&) = delete;
    GzipInputStream& operator=(const GzipInputStream&) = delete;

    // Corrupt compressed data, a wrong CRC32 or length in the trailer, and compressed bytes that
    // end before the trailer fail with an Io error naming the compressed offset. The trailer is
    // checked when the data is read to its end. Bytes after the gzip member are not data.
    std::size_t Read(std::uint8_t* dst, std::size_t n) override;

protected:
    void OnClose() override;

private:
    struct State;
    std::unique_ptr<MemoryInputStream> m_ownedSource;
    InputStream* m_source;
    std::unique_ptr<State> m_state;
};

class GzipOutputStream : public OutputStream {
public:
    // Compresses into `out`; closing finishes the gzip member and closes `out`.
    explicit GzipOutputStream(OutputStream& out);
    ~GzipOutputStream() override;
    GzipOutputStream(const GzipOutputStream&) = delete;
    GzipOutputStream& operator=(const GzipOutputStream&) = delete;

    void Write(const std::uint8_t* data, std::size_t n) override;
    void Flush() override;

protected:
    void OnClose() override;

private:
    struct State;
    void Pump(int flush);
    OutputStream& m_out;
    std::unique_ptr<State> m_state;
};

}  // namespace Rw::Serialize

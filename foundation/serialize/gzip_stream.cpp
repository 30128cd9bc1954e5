#include "foundation/serialize/gzip_stream.h"

#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/serialize/serialize_exception.h"

namespace Rw::Serialize {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
constexpr int kGzipWindow = 15 + 16;  // 15-bit window, gzip header and trailer

[[noreturn]] void ThrowZlib(const char* what, int code, const z_stream& z, std::size_t offset) {
    // zlib names no reason for a stream that just stops.
    const char* why = code == Z_BUF_ERROR ? "unexpected end of file" : (z.msg ? z.msg : zError(code));
    std::string msg = std::string(what) + ": " + why + " at compressed offset " + std::to_string(offset);
    throw SerializeException(SerializeException::Kind::Io, msg, {}, offset);
}
}  // namespace

struct GzipInputStream::State {
    z_stream z{};
    std::vector<std::uint8_t> in = std::vector<std::uint8_t>(kChunk);
    std::size_t consumed = 0;  // compressed bytes handed to zlib and used
    bool finished = false;
    bool sourceDone = false;
};

GzipInputStream::GzipInputStream(InputStream& compressed)
    : m_source(&compressed), m_state(std::make_unique<State>()) {
    if (inflateInit2(&m_state->z, kGzipWindow) != Z_OK)
        ThrowZlib("gzip init failed", Z_MEM_ERROR, m_state->z, 0);
}

GzipInputStream::GzipInputStream(std::span<const std::uint8_t> compressed)
    : m_ownedSource(std::make_unique<MemoryInputStream>(compressed)),
      m_source(m_ownedSource.get()),
      m_state(std::make_unique<State>()) {
    if (inflateInit2(&m_state->z, kGzipWindow) != Z_OK)
        ThrowZlib("gzip init failed", Z_MEM_ERROR, m_state->z, 0);
}

GzipInputStream::~GzipInputStream() {
    Close();
    inflateEnd(&m_state->z);
}

std::size_t GzipInputStream::Read(std::uint8_t* dst, std::size_t n) {
    ThrowIfClosed();
    State& s = *m_state;
    if (n == 0 || s.finished) return 0;
    s.z.next_out = dst;
    s.z.avail_out = static_cast<uInt>(std::min<std::size_t>(n, 1u << 30));
    while (s.z.avail_out > 0 && !s.finished) {
        if (s.z.avail_in == 0 && !s.sourceDone) {
            std::size_t got = m_source->Read(s.in.data(), s.in.size());
            if (got == 0) s.sourceDone = true;
            s.z.next_in = s.in.data();
            s.z.avail_in = static_cast<uInt>(got);
        }
        uInt before = s.z.avail_in;
        int rc = inflate(&s.z, Z_NO_FLUSH);
        s.consumed += before - s.z.avail_in;
        if (rc == Z_STREAM_END) {
            s.finished = true;  // bytes after the gzip member are not data
        } else if (rc == Z_BUF_ERROR) {
            // Compressed bytes that end before the member's CRC32 and length trailer are a cut
            // stream, never whole data.
            if (s.sourceDone && s.z.avail_in == 0)
                ThrowZlib("gzip stream ends before its trailer", rc, s.z, s.consumed);
        } else if (rc != Z_OK) {
            ThrowZlib("gzip data is corrupt", rc, s.z, s.consumed);
        }
        std::size_t produced = n - s.z.avail_out;
        if (produced > 0 && s.z.avail_in == 0) break;  // hand out what we have before reading more
    }
    return n - s.z.avail_out;
}

void GzipInputStream::OnClose() {
    m_source->Close();
}

struct GzipOutputStream::State {
    z_stream z{};
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(kChunk);
    std::size_t written = 0;
};

GzipOutputStream::GzipOutputStream(OutputStream& out) : m_out(out), m_state(std::make_unique<State>()) {
    if (deflateInit2(&m_state->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        ThrowZlib("gzip init failed", Z_MEM_ERROR, m_state->z, 0);
}

GzipOutputStream::~GzipOutputStream() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; Close() reports to callers that want to know.
    }
    deflateEnd(&m_state->z);
}

void GzipOutputStream::Pump(int flush) {
    State& s = *m_state;
    do {
        s.z.next_out = s.out.data();
        s.z.avail_out = static_cast<uInt>(s.out.size());
        int rc = deflate(&s.z, flush);
        if (rc == Z_STREAM_ERROR) ThrowZlib("gzip compression failed", rc, s.z, s.written);
        std::size_t have = s.out.size() - s.z.avail_out;
        if (have) m_out.Write(s.out.data(), have);
        s.written += have;
    } while (s.z.avail_out == 0);
}

void GzipOutputStream::Write(const std::uint8_t* data, std::size_t n) {
    ThrowIfClosed();
    State& s = *m_state;
    while (n > 0) {
        uInt part = static_cast<uInt>(std::min<std::size_t>(n, 1u << 30));
        s.z.next_in = const_cast<Bytef*>(data);
        s.z.avail_in = part;
        Pump(Z_NO_FLUSH);
        data += part;
        n -= part;
    }
}

void GzipOutputStream::Flush() {
    ThrowIfClosed();
    Pump(Z_SYNC_FLUSH);
    m_out.Flush();
}

void GzipOutputStream::OnClose() {
    m_state->z.avail_in = 0;
    Pump(Z_FINISH);
    m_out.Flush();
    m_out.Close();
}

}  // namespace Rw::Serialize

#pragma once
// The byte streams that the serializer's reader and writer wrap: in-memory ones (a reader works
// on their bytes in place) and the interfaces for others (gzip, files). Closing is explicit and
// idempotent; a closed stream refuses further reads and writes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Rw::Serialize {

class InputStream {
public:
    virtual ~InputStream() = default;
    // Up to `n` bytes into `dst`; 0 only at the end.
    virtual std::size_t Read(std::uint8_t* dst, std::size_t n) = 0;
    // All unread bytes when they are in memory, so a reader can work on them in place.
    virtual bool IsContiguous() const { return false; }
    virtual std::span<const std::uint8_t> Contiguous() const { return {}; }
    // Marks `n` bytes of Contiguous() as read.
    virtual void Advance(std::size_t) {}
    // Whether the next byte can be looked at without taking it (a decompressing stream cannot).
    virtual bool CanLookAhead() const { return IsContiguous(); }

    void Close();
    bool IsClosed() const { return m_closed; }

protected:
    virtual void OnClose() {}
    void ThrowIfClosed() const;

private:
    bool m_closed = false;
};

class MemoryInputStream : public InputStream {
public:
    // Reads `bytes` in place: they must outlive the stream.
    explicit MemoryInputStream(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    // Owns its bytes.
    explicit MemoryInputStream(std::vector<std::uint8_t>&& bytes)
        : m_owned(std::move(bytes)), m_bytes(m_owned) {}
    MemoryInputStream(const MemoryInputStream&) = delete;
    MemoryInputStream& operator=(const MemoryInputStream&) = delete;

    std::size_t Read(std::uint8_t* dst, std::size_t n) override;
    bool IsContiguous() const override { return true; }
    std::span<const std::uint8_t> Contiguous() const override { return m_bytes.subspan(m_position); }
    void Advance(std::size_t n) override;
    std::size_t Position() const { return m_position; }

private:
    std::vector<std::uint8_t> m_owned;
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

class OutputStream {
public:
    virtual ~OutputStream() = default;
    virtual void Write(const std::uint8_t* data, std::size_t n) = 0;
    virtual void Flush() {}
    // A growable buffer that a writer may append to directly (memory streams).
    virtual std::vector<std::uint8_t>* DirectBuffer() { return nullptr; }

    void Close();
    bool IsClosed() const { return m_closed; }

protected:
    virtual void OnClose() {}
    void ThrowIfClosed() const;

private:
    bool m_closed = false;
};

class MemoryOutputStream : public OutputStream {
public:
    void Write(const std::uint8_t* data, std::size_t n) override;
    std::vector<std::uint8_t>* DirectBuffer() override;
    // The bytes stay readable after the stream is closed.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Rw::Serialize

#pragma once
// Records of the keyed tables: a record knows its key and reads and writes itself from the
// little-endian byte reader and writer. Records of the raw-form tables read and write nothing
// (their bytes are their fixed images); records with variable-length parts use the counted form
// and implement IBinaryReadWriter with the same two methods.

#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"

namespace VexaLib::Data {

template <class TKey>
class IConfig {
public:
    virtual ~IConfig() = default;

    virtual TKey Id() const = 0;
    virtual void Read(Rw::Serialize::RwBinaryReader& reader) = 0;
    virtual void Writer(Rw::Serialize::RwBinaryWriter& writer) const = 0;

protected:
    IConfig() = default;
    IConfig(const IConfig&) = default;
    IConfig(IConfig&&) = default;
    IConfig& operator=(const IConfig&) = default;
    IConfig& operator=(IConfig&&) = default;
};

class IBinaryReadWriter {
public:
    virtual ~IBinaryReadWriter() = default;

    virtual void Read(Rw::Serialize::RwBinaryReader& reader) = 0;
    virtual void Writer(Rw::Serialize::RwBinaryWriter& writer) const = 0;

protected:
    IBinaryReadWriter() = default;
    IBinaryReadWriter(const IBinaryReadWriter&) = default;
    IBinaryReadWriter(IBinaryReadWriter&&) = default;
    IBinaryReadWriter& operator=(const IBinaryReadWriter&) = default;
    IBinaryReadWriter& operator=(IBinaryReadWriter&&) = default;
};

// A row keyed by its field `id` that reads and writes nothing of itself.
template <class TKey>
class AbstractConfig : public IConfig<TKey> {
public:
    TKey id{};

    TKey Id() const override { return id; }
    void Read(Rw::Serialize::RwBinaryReader&) override {}
    void Writer(Rw::Serialize::RwBinaryWriter&) const override {}
};

}  // namespace VexaLib::Data

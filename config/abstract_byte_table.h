#pragma once
// A read-mostly map from a small integer key to a fixed-shape record, filled from a window of a
// byte array and then only looked up and enumerated, in the order of the records in the bytes.
//
// Two byte forms:
//   raw      the records' fixed images end to end, no header (count = length / image size; the
//            bytes after the last whole record are ignored); a repeated key keeps the first record
//   counted  uint32 count N, then N records as each one's Read reads them; a repeated key fails
//
// The form is chosen when the table is made and used from the first fill on (a constructor of
// the base cannot reach an override of the concrete table). A failed fill leaves the map as it
// was, so no partly filled table is ever visible. Bytes are checked before every read: a window
// past the end of the data is an ArgumentException, data that ends inside a record or a count
// that promises more records than bytes are left a SerializeException.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/i_config.h"
#include "config/i_table_config.h"
#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "foundation/serialize/serialize_exception.h"
#include "util/p.h"

namespace VexaLib::Data {

enum class ByteTableForm { Raw, Counted };

// A record of a keyed byte table: it knows its key, reads and writes itself, is all zero when
// default-made and names itself ("Game.DB.gridInfo") for the miss report.
template <class TValue, class TKey>
concept ByteTableRecord = std::derived_from<TValue, IConfig<TKey>> && std::default_initializable<TValue> &&
    std::copy_constructible<TValue> && requires {
    { TValue::kFullName } -> std::convertible_to<std::string_view>;
};

template <class TKey, class TValue>
requires ByteTableRecord<TValue, TKey>
class AbstractByteTable : public ITableConfig<TKey, TValue> {
public:
    using Map = typename ITableConfig<TKey, TValue>::Map;
    using const_iterator = typename ITableConfig<TKey, TValue>::const_iterator;
    using Bytes = std::span<const std::uint8_t>;
    using Factory = std::function<TValue()>;

    AbstractByteTable(Bytes data, std::size_t offset, std::size_t length,
                      ByteTableForm form = ByteTableForm::Raw)
        : m_form(form) {
        Fill(data, offset, length);
    }
    // The factory makes each record of a counted fill before it reads itself.
    AbstractByteTable(Bytes data, std::size_t offset, std::size_t length, ByteTableForm form, Factory factory)
        : createObjCallback(std::move(factory)), m_form(form) {
        Fill(data, offset, length);
    }
    AbstractByteTable(const AbstractByteTable&) = delete;
    AbstractByteTable& operator=(const AbstractByteTable&) = delete;
    ~AbstractByteTable() override = default;

    // Replaces the map by the window's contents in the table's form.
    virtual void ReadData(Bytes data, std::size_t offset, std::size_t length) {
        if (m_form == ByteTableForm::Counted)
            ReadBinaryData(data, offset, length);
        else
            ReadRawData(data, offset, length);
    }

    // Replaces the map by the window's contents in the counted form. An empty data array (not an
    // empty window) gives an empty table.
    virtual void ReadBinaryData(Bytes data, std::size_t offset, std::size_t length) {
        SerializeHelp::CheckWindow(data.size(), offset, length);
        if (data.empty()) {
            dic = Map();
            return;
        }
        Rw::Serialize::RwBinaryReader reader(data.subspan(offset, length));
        try {
            const auto count = static_cast<std::int32_t>(reader.ReadUInt32());
            // Each record takes at least one byte: a count beyond the bytes left fails here,
            // before anything is sized for it.
            Map map;
            map.reserve(reader.CheckCount(count, 1));
            for (std::int32_t i = 0; i < count; ++i) {
                TValue record = createObjCallback ? createObjCallback() : TValue{};
                record.Read(reader);
                const TKey key = record.Id();
                if (!map.try_emplace(key, std::move(record)).second) ThrowDuplicateKey(key);
            }
            dic = std::move(map);
        } catch (const Rw::Serialize::SerializeException& e) {
            throw Rw::Serialize::SerializeException(
                e.GetKind(),
                std::string(TValue::kFullName) + " table at byte " + std::to_string(offset) + ": " + e.what(),
                e.ParamName(), e.Offset());
        }
    }

    // The table in its form: the raw images, or the counted form.
    virtual std::vector<std::uint8_t> GetBytes() const {
        return m_form == ByteTableForm::Counted ? GetBinaryBytes() : GetRawBytes();
    }

    // uint32 count, then each record through its Writer, in enumeration order.
    std::vector<std::uint8_t> GetBinaryBytes() const {
        std::vector<std::uint8_t> bytes;
        Rw::Serialize::RwBinaryWriter writer(bytes);
        writer.WriteUInt32(static_cast<std::uint32_t>(dic.size()));
        for (const auto& entry : dic)
            entry.second.Writer(writer);
        writer.Flush();
        return bytes;
    }

    // The record, or an all-zero record for a missing key (nothing is logged).
    const TValue& GetValue(const TKey& key) const final {
        auto it = dic.find(key);
        return it != dic.end() ? it->second : Zero();
    }
    bool ContainsKey(const TKey& key) const final { return dic.find(key) != dic.end(); }
    // A miss logs "NO FIND <record type> >> <key>" and gives an all-zero record.
    bool TryGetValue(const TKey& key, TValue& value) const final {
        auto it = dic.find(key);
        if (it != dic.end()) {
            value = it->second;
            return true;
        }
        P::LogErrorFormat("NO FIND {0} >> {1}", std::string_view(TValue::kFullName), KeyText(key));
        value = TValue{};
        return false;
    }
    // A missing key is a KeyNotFoundException.
    const TValue& Item(const TKey& key) const final {
        auto it = dic.find(key);
        if (it == dic.end()) throw KeyNotFoundException(KeyText(key));
        return it->second;
    }
    std::size_t Count() const final { return dic.size(); }
    const_iterator begin() const final { return dic.begin(); }
    const_iterator end() const final { return dic.end(); }

    ByteTableForm Form() const { return m_form; }

protected:
    // The raw-form fill and write, for concrete tables that override ReadData or GetBytes.
    void ReadRawData(Bytes data, std::size_t offset, std::size_t length) {
        std::vector<TValue> records = SerializeHelp::BytesToStructArray<TValue>(data, offset, length);
        Map map;
        map.reserve(records.size());
        for (TValue& record : records) {
            const TKey key = record.Id();
            map.try_emplace(key, std::move(record));  // the first record of a key wins
        }
        dic = std::move(map);
    }
    std::vector<std::uint8_t> GetRawBytes() const {
        return SerializeHelp::StructArrayToBytes(this->Values());
    }

    Map dic;
    Factory createObjCallback;

private:
    // The constructors' fill: the base's own forms, as no override is reachable yet.
    void Fill(Bytes data, std::size_t offset, std::size_t length) {
        if (m_form == ByteTableForm::Counted)
            AbstractByteTable::ReadBinaryData(data, offset, length);
        else
            ReadRawData(data, offset, length);
    }
    static const TValue& Zero() {
        static const TValue zero{};
        return zero;
    }

    ByteTableForm m_form;
};

}  // namespace VexaLib::Data

#pragma once
// Localised texts by id, on the keyed row table: a repeated id fails the construction. Only the
// display language can change afterwards.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/abstract_table.h"
#include "config/i_config.h"

namespace VexaLib::Data {

enum class LanguageType : std::int32_t { zh_cn = 0 };

class LanguageCfg : public AbstractConfig<std::int32_t> {
public:
    LanguageCfg() = default;

    const std::string& Content() const { return content; }

    std::string content;
};

class LanguageTable : public AbstractTable<std::int32_t, LanguageCfg> {
public:
    explicit LanguageTable(std::vector<LanguageCfg> rows) : AbstractTable(std::move(rows)) {}

    LanguageType Local() const { return m_local; }
    void SetLocal(LanguageType local) { m_local = local; }

private:
    LanguageType m_local = LanguageType::zh_cn;
};

}  // namespace VexaLib::Data

/*
 * Compiles the codecs of the field types that the header declares extern; a type declared there
 * but not instantiated here can fail to link.
 */
#include "config/table_column_codec.h"

template struct TableColumnCodecOf<std::int32_t>;
template struct TableColumnCodecOf<std::int64_t>;
template struct TableColumnCodecOf<float>;
template struct TableColumnCodecOf<double>;
template struct TableColumnCodecOf<bool>;
template struct TableColumnCodecOf<std::string>;
template struct TableColumnCodecOf<std::vector<std::int32_t>>;
template struct TableColumnCodecOf<std::vector<std::vector<std::int32_t>>>;
template struct TableColumnCodecOf<std::vector<std::string>>;

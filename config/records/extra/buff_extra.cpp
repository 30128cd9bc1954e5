/*
 * Caches Attr7 as a number; later changes to the text go unseen.
 */
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"

std::int32_t buff::Attr7_Int() const {
    if (!m_Attr7_Int) m_Attr7_Int = Attr7.empty() ? -1 : Rw::Tool::TryParseInt32(Attr7).value_or(0);
    return *m_Attr7_Int;
}

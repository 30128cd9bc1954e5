/*
 * Gives one view of a Value's content whatever storage holds it: Data turns inline bytes, a text
 * or a shared object into an address, and comparison and hashing build on that. By-reference
 * values use the address itself, the others go through the type's ops where those are set.
 */
#include "foundation/serialize/value.h"

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/type_info.h"
#include "foundation/serialize/type_ops.h"

namespace Rw::Reflection {

Value Value::FromShared(const TypeInfo& type, std::shared_ptr<void> object) {
    Value out;
    if (!object) return out;
    out.m_type = &type;
    out.m_storage.emplace<std::shared_ptr<void>>(std::move(object));
    return out;
}

const void* Value::Data() const {
    return const_cast<Value*>(this)->Data();
}

void* Value::Data() {
    // The cases are positions in the variant of m_storage, so reordering its alternatives means
    // changing them; 0 is the null value.
    switch (m_storage.index()) {
        case 1:
            return std::get<Inline>(m_storage).bytes;
        case 2:
            return &std::get<std::string>(m_storage);
        case 3:
            return std::get<std::shared_ptr<void>>(m_storage).get();
        default:
            return nullptr;
    }
}

const std::shared_ptr<void>& Value::Shared() const {
    static const std::shared_ptr<void> kNone;
    if (const auto* p = std::get_if<std::shared_ptr<void>>(&m_storage)) return *p;
    return kNone;
}

bool Value::IsSoleOwner() const {
    const auto* p = std::get_if<std::shared_ptr<void>>(&m_storage);
    // A by-reference Value made by Borrow has an aliasing pointer without a control block; its
    // use_count is 0, so it does not pass as an owner.
    return p && p->use_count() == 1;
}

bool operator==(const Value& a, const Value& b) {
    if (a.m_type != b.m_type) return false;
    if (!a.m_type) return true;
    if (a.IsShared() || b.IsShared()) return a.Data() == b.Data();
    return a.m_type->ops.equals ? a.m_type->ops.equals(a.Data(), b.Data()) : a.Data() == b.Data();
}

std::size_t Value::Hash() const {
    if (!m_type) return 0;
    if (IsShared()) return std::hash<const void*>{}(Data());
    return m_type->ops.hash ? m_type->ops.hash(Data()) : 0;
}

void Value::ThrowCast(const TypeInfo& target) const {
    detail::ThrowInvalidCast(m_type, target);
}

}  // namespace Rw::Reflection

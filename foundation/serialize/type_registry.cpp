/*
 * Keeps one process-wide table of described types and answers lookups from it under one mutex.
 * DescribeOnce takes the mutex, fills a TypeInfo through the describe callback and hands it to
 * Add, which indexes it by C++ type, by spelled name and under its module. The mutex is recursive
 * because describing one type can reach another and because locked methods here call each other.
 * Only pointers to the TypeInfo objects are stored, so those objects must stay alive as long as
 * lookups are made.
 */
#include "foundation/serialize/type_registry.h"

#include <algorithm>
#include <cctype>

#include "foundation/base/reflection_exception.h"

namespace Rw::Reflection {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view spelledName) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(spelledName);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByCpp(const std::type_info& type) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byCpp.find(std::type_index(type));
    return it == m_byCpp.end() ? nullptr : it->second;
}

const ModuleInfo* TypeRegistry::FindModule(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    for (const auto& m : m_modules)
        if (m->name == name) return m.get();
    return nullptr;
}

static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative values other than EOF,
               // and a plain char may be negative.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const TypeInfo* TypeRegistry::FindInModule(std::string_view module, std::string_view fullName,
                                           bool ignoreCase) const {
    std::lock_guard lock(m_mutex);
    const ModuleInfo* m = FindModule(module);
    if (!m) return nullptr;
    for (const TypeInfo* t : m->types)
        if (ignoreCase ? EqualsIgnoreCase(t->fullName, fullName) : t->fullName == fullName) return t;
    return nullptr;
}

std::vector<const ModuleInfo*> TypeRegistry::Modules() const {
    std::lock_guard lock(m_mutex);
    std::vector<const ModuleInfo*> out;
    out.reserve(m_modules.size());
    for (const auto& m : m_modules)
        out.push_back(m.get());
    return out;
}

std::size_t TypeRegistry::TypeCount() const {
    std::lock_guard lock(m_mutex);
    return m_nextIndex;
}

void TypeRegistry::Add(TypeInfo& info) {
    std::lock_guard lock(m_mutex);
    info.index = m_nextIndex++;
    if (info.cppType) m_byCpp.emplace(std::type_index(*info.cppType), &info);
    // An unnamed type can be found only by its C++ type, yet it has taken an index, so TypeCount
    // includes it.
    if (!info.named) return;
    auto [it, inserted] = m_byName.emplace(info.spelledName, &info);
    if (!inserted && it->second != &info) {
        // Lists and dictionaries of one element type have several C++ forms (elements by value
        // or by pointer): the name answers with the first, and stores convert between them.
        bool collections = (info.kind == TypeKind::List || info.kind == TypeKind::Dictionary) &&
                           it->second->kind == info.kind;
        // The later form stays out of the name table and the module's list; FindByCpp still finds
        // it.
        if (collections) return;
        throw ReflectionException(ReflectionException::Kind::Argument,
                                  "Type name '" + info.spelledName + "' is registered twice (" +
                                      (info.cppType ? info.cppType->name() : "?") + ", " +
                                      (it->second->cppType ? it->second->cppType->name() : "?") + ")",
                                  "name");
    }
    ModuleInfo* module = nullptr;
    for (auto& m : m_modules)
        if (m->name == info.moduleName) module = m.get();
    if (!module) {
        // Each ModuleInfo has its own allocation, so pointers handed out earlier survive growth of
        // the vector.
        m_modules.push_back(std::make_unique<ModuleInfo>());
        module = m_modules.back().get();
        module->name = info.moduleName;
    }
    module->types.push_back(&info);
}

namespace detail {

const TypeInfo& DescribeOnce(TypeInfo& info, std::atomic<int>& state, void (*describe)(TypeInfo&)) {
    TypeRegistry& registry = TypeRegistry::Instance();
    std::lock_guard lock(registry.Mutex());
    if (state.load(std::memory_order_relaxed) != 0) return info;  // done, or being described below us
    // Set before describe runs, so that a node type reached again through its list of nodes
    // returns above instead of recursing forever. The list is then added first, say with index 0,
    // and the node gets 1.
    state.store(1, std::memory_order_relaxed);
    describe(info);
    registry.Add(info);
    state.store(2, std::memory_order_release);
    return info;
}

}  // namespace detail

}  // namespace Rw::Reflection

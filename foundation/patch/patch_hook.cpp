#include "foundation/patch/patch_hook.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "foundation/patch/class_name.h"

namespace Rw::Patch {

std::string ScriptTypeName(std::string_view cppName) {
    // Each "::" from the left becomes '.', the text between copied a piece at a time (some ten
    // thousand sites name their class this way before main).
    std::string name;
    name.reserve(cppName.size());
    std::size_t from = 0;
    for (std::size_t at = cppName.find("::"); at != std::string_view::npos; at = cppName.find("::", from)) {
        name.append(cppName.substr(from, at - from)).append(1, '.');
        from = at + 2;
    }
    name.append(cppName.substr(from));
    return name;
}

std::string TemplateOperationName(std::string_view operation,
                                  std::initializer_list<std::string_view> cppArgs) {
    std::string name(operation);
    name += '<';
    bool first = true;
    for (std::string_view arg : cppArgs) {
        if (!first) name += ", ";
        first = false;
        name += ScriptTypeName(arg);
    }
    name += '>';
    return name;
}

void Value::ThrowTypeMismatch(const std::type_info& wanted) const {
    throw PatchError("patch value is a " + Rw::Tool::ClassName(*type) + ", not a " +
                     Rw::Tool::ClassName(wanted));
}

void Value::ThrowConstAccess() {
    throw PatchError("patch value is const");
}

void Frame::Return(const Value& result) {
    if (*m_resultType == typeid(void)) throw PatchError("a void operation has no result");
    if (*result.type != *m_resultType) {
        throw PatchError("patch result is a " + Rw::Tool::ClassName(*result.type) + ", not a " +
                         Rw::Tool::ClassName(*m_resultType));
    }
    m_sink(m_context, result);
    m_returned = true;
}

namespace detail {
void ThrowNoResult(std::string_view cppClass) {
    throw PatchError("patch hook of " + ScriptTypeName(cppClass) + " returned no result");
}
}  // namespace detail

SlotBase::~SlotBase() = default;

void SlotBase::SetGeneric(GenericHook hook) {
    if (!hook) {
        Clear();
        return;
    }
    // The generic hook is kept with the slot's hooks, and so is the call made for it, which refers
    // to it (a call is trivial: its room is released without running anything).
    OwnedHook owned(new GenericHook(std::move(hook)),
                    [](const void* generic) { delete static_cast<const GenericHook*>(generic); });
    const auto& generic = *static_cast<const GenericHook*>(owned.get());
    OwnedHook room(::operator new(sizeof(detail::CallRoom)),
                   [](const void* call) { ::operator delete(const_cast<void*>(call)); });
    const void* call = m_info->makeGeneric(const_cast<void*>(room.get()), generic);
    std::lock_guard lock(m_mutex);
    m_owned.push_back(std::move(owned));
    m_owned.push_back(std::move(room));
    m_hook.store(call, std::memory_order_release);
}

void SlotBase::Install(OwnedHook hook, const void* call) {
    std::lock_guard lock(m_mutex);
    m_owned.push_back(std::move(hook));
    m_hook.store(call, std::memory_order_release);
}

Registration::Registration(std::string_view cppClass, std::string_view operation,
                           std::string (*name)(std::string_view operation), int overload, Kind kind,
                           SlotBase& slot) {
    Registry::Instance().Add(cppClass, name(operation), overload, kind, slot);
}

namespace {

// Each key's place in the registry's list. Some ten thousand static sites register before main, and
// a search of the list for each made the start-up quadratic. The index is the registry's own (its
// mutex guards it) and is kept here, out of the header every hooked class includes; it is made
// before the registry, so it outlives it.
std::unordered_map<std::string, std::size_t>& KeyIndex() {
    static std::unordered_map<std::string, std::size_t> index;
    return index;
}

}  // namespace

Registry& Registry::Instance() {
    (void)KeyIndex();
    static Registry registry;
    return registry;
}

namespace {

std::string KeyText(const Entry& e) {
    return e.className + "." + e.operation + "#" + std::to_string(e.overload);
}

// A key naming a type of an unnamed namespace: each translation unit has its own such type, and two
// of one spelling are different types no script can tell apart.
bool FileLocal(const Entry& e) {
    for (const std::string* text : {&e.className, &e.operation})
        if (text->find("{anonymous}") != std::string::npos ||
            text->find("(anonymous namespace)") != std::string::npos)
            return true;
    return false;
}

// `value` in decimal, as std::to_string writes it; a single digit (every overload number and kind
// there is) without building a string.
void AppendNumber(std::string& text, int value) {
    if (value >= 0 && value <= 9) {
        text.append(1, static_cast<char>('0' + value));
    } else {
        text.append(std::to_string(value));
    }
}

// The index's key of (class, operation, overload, kind); names in script spelling hold no '\n'.
std::string IndexKey(std::string_view className, std::string_view operation, int overload, Kind kind) {
    std::string key;
    key.reserve(className.size() + operation.size() + 16);
    key.append(className).append(1, '\n').append(operation).append(1, '\n');
    AppendNumber(key, overload);
    key.append(1, '\n');
    AppendNumber(key, static_cast<int>(kind));
    return key;
}

}  // namespace

void Registry::Insert(Entry entry, const std::type_info& signature) {
    std::lock_guard lock(m_mutex);
    if (m_entries.capacity() == 0) {
        // Room for the client's sites at once: the list and the index do not grow step by step
        // while they register before main.
        constexpr std::size_t kSites = 16384;
        m_entries.reserve(kSites);
        m_signatures.reserve(kSites);
        KeyIndex().reserve(kSites);
    }
    auto [it, added] = KeyIndex().try_emplace(
        IndexKey(entry.className, entry.operation, entry.overload, entry.kind), m_entries.size());
    if (!added) {
        const std::size_t i = it->second;
        if (*m_signatures[i] == signature) return;  // the same site seen from another translation unit
        // Another file's type of the same spelling: the first keeps the key, the later one's site
        // stays unpatched rather than failing every call of it.
        if (FileLocal(entry)) return;
        throw PatchError("patch slot " + KeyText(entry) + " registered with two signatures");
    }
    m_entries.push_back(std::move(entry));
    m_signatures.push_back(&signature);
}

void Registry::Add(std::string_view cppClassName, std::string_view operation, int overload, Kind kind,
                   SlotBase& slot) {
    // Operations carry "::" only in template arguments; those are kept in script spelling too.
    Insert(Entry{ScriptTypeName(cppClassName), ScriptTypeName(operation), overload, kind, &slot, nullptr},
           slot.Signature());
}

void Registry::AddBase(std::string_view cppClassName, std::string_view operation, int overload,
                       const BaseStubBase& stub) {
    Insert(
        Entry{ScriptTypeName(cppClassName), std::string(operation), overload, Kind::BaseCall, nullptr, &stub},
        stub.Signature());
}

const Entry* Registry::Lookup(std::string_view className, std::string_view operation, int overload,
                              Kind kind) const {
    const auto& index = KeyIndex();
    const auto it =
        index.find(IndexKey(ScriptTypeName(className), ScriptTypeName(operation), overload, kind));
    return it == index.end() ? nullptr : &m_entries[it->second];
}

SlotBase* Registry::Find(std::string_view className, std::string_view operation, int overload) const {
    std::lock_guard lock(m_mutex);
    const Entry* e = Lookup(className, operation, overload, Kind::Operation);
    return e ? e->slot : nullptr;
}

SlotBase* Registry::FindConstructor(std::string_view className, int overload) const {
    std::lock_guard lock(m_mutex);
    const Entry* e = Lookup(className, ".ctor", overload, Kind::Constructor);
    return e ? e->slot : nullptr;
}

const BaseStubBase* Registry::FindBase(std::string_view className, std::string_view operation,
                                       int overload) const {
    std::lock_guard lock(m_mutex);
    const Entry* e = Lookup(className, operation, overload, Kind::BaseCall);
    return e ? e->stub : nullptr;
}

std::vector<Entry> Registry::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void Registry::ClearAll() noexcept {
    std::lock_guard lock(m_mutex);
    for (Entry& e : m_entries) {
        if (e.slot) e.slot->Clear();
    }
}

}  // namespace Rw::Patch

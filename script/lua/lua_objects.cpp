// The halves of the value rule's object, list and value templates (lua_stack.h, lua_types.h) that
// do not depend on the type: each instantiation only gathers what its type knows and calls here.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "script/lua/lua_lazy_class.h"
#include "script/lua/lua_stack.h"
#include "script/lua/lua_types.h"

namespace lua {

ClassInfo* BoundClass(lua_State* L, std::type_index type) {
    const auto& classes = Core::Of(L).classes;
    auto it = classes.find(type);
    if (it != classes.end()) return it->second.get();
    // A class published to be bound at first use is bound now.
    if (!BindLazyClass(L, type)) return nullptr;
    // True from BindLazyClass says that the binding ran, not that it registered this type, so the
    // map is searched anew and may still have no entry.
    it = classes.find(type);
    return it != classes.end() ? it->second.get() : nullptr;
}

ClassInfo& ClassOfType(lua_State* L, std::type_index type, std::string_view cppName, bool engineObject) {
    ClassInfo* bound = BoundClass(L, type);
    ClassInfo& cls = bound ? *bound : Core::Of(L).ClassFor(type, ScriptClassName(cppName));
    cls.isEngineObject = engineObject;
    return cls;
}

namespace {

// The class the object is pushed as and its address there: the class of its dynamic type when
// that class is bound and derives from the static one.
std::pair<ClassInfo*, void*> MostDerived(lua_State* L, const ObjectView& view) {
    if (view.dynamicType && std::type_index(*view.dynamicType) != view.cls->type) {
        ClassInfo* dynamic = BoundClass(L, *view.dynamicType);
        // whole goes with the dynamic class and object with the static one: under multiple
        // inheritance a base part can start at another address than the complete object.
        if (dynamic && dynamic->DerivesFrom(view.cls->type)) return {dynamic, view.whole};
    }
    return {view.cls, view.object};
}

}  // namespace

void PushObjectView(lua_State* L, const ObjectView& view) {
    const auto [cls, address] = MostDerived(L, view);
    if (view.engineObject) {
        PushObject(L, *cls, address, view.whole, nullptr, engine::Ref<engine::Object>(view.engineObject),
                   true);
    } else {
        PushObject(L, *cls, address, view.whole, nullptr, {}, false);
    }
}

void PushSharedView(lua_State* L, const ObjectView& view, std::shared_ptr<void> keep) {
    const auto [cls, address] = MostDerived(L, view);
    PushObject(L, *cls, address, view.whole, std::move(keep), {}, false);
}

// Null stands for nil, a missing argument or a box whose Get gives null; a value of the wrong kind
// throws. expected is a function so that the type's text is built just for an error.
void* PointerAt(lua_State* L, int idx, std::type_index type, std::string (*expected)()) {
    if (lua_isnoneornil(L, idx)) return nullptr;
    ObjectBox* box = ToBox(L, idx);
    if (!box) throw ArgError(idx, expected(), KindName(L, idx));
    void* object = box->Get();
    if (!object) return nullptr;
    void* cast = box->cls->type == type ? object : box->cls->CastTo(object, type);
    if (!cast) throw ArgError(idx, expected(), KindName(L, idx));
    return cast;
}

void* ObjectAt(lua_State* L, int idx, std::type_index type, std::string (*expected)()) {
    void* p = PointerAt(L, idx, type, expected);
    if (!p) throw ArgError(idx, expected(), KindName(L, idx));
    return p;
}

// A higher result is a closer fit: 3 for the same class, 2 for a derived one, 1 for nil where
// nilOk allows it, -1 for no match. A box whose Get would give null still matches by its class.
int MatchObjectAt(lua_State* L, int idx, std::type_index type, bool nilOk) {
    if (lua_isnoneornil(L, idx)) return nilOk ? 1 : -1;
    ObjectBox* box = ToBox(L, idx);
    if (!box) return -1;
    if (box->cls->type == type) return 3;
    return box->cls->DerivesFrom(type) ? 2 : -1;
}

void ReadList(lua_State* L, int idx, const ListOps& ops, void* out) {
    if (ListBox* box = ToList(L, idx, ops)) {
        ops.assign(out, box->list);
        return;
    }
    if (!lua_istable(L, idx)) throw ArgError(idx, ops.name + " or table", KindName(L, idx));
    const lua_Unsigned n = lua_rawlen(L, idx);
    CheckStack(L, 2);
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
        try {
            ops.add(L, out, -1);
        } catch (const ArgError& e) {
            // The element is popped before the rethrow to keep the stack even. The new error names
            // the argument and the element's 1-based place, such as "element 3: ...", in place of
            // index -1.
            lua_pop(L, 1);
            throw ArgError(idx, ops.name, "element " + std::to_string(i) + ": " + e.what());
        }
        lua_pop(L, 1);
    }
}

// destroy runs once, when the last copy goes, and also for a null object, since a shared_ptr given
// a deleter calls it even then.
std::shared_ptr<void> OwnErased(void* object, void (*destroy)(void*)) {
    return std::shared_ptr<void>(object, destroy);
}

std::string ListName(const std::string& element) {
    return "List<" + element + ">";
}

namespace {

// destroy stays null until ArmSlot sets it, so a slot dropped before its value was constructed
// frees the bytes without running a destructor on them. Copying is off because the value lives at
// the address of bytes.
struct ValueSlot {
    alignas(std::max_align_t) unsigned char bytes[kSlotSize];
    void (*destroy)(void* object) = nullptr;

    ValueSlot() = default;
    ValueSlot(const ValueSlot&) = delete;
    ValueSlot& operator=(const ValueSlot&) = delete;
    ~ValueSlot() {
        if (destroy) destroy(bytes);
    }
};

}  // namespace

std::shared_ptr<void> NewValueSlot(void** storage) {
    auto slot = std::make_shared<ValueSlot>();
    *storage = slot->bytes;
    return slot;
}

// To be called once a value stands in the storage; slot must come from NewValueSlot, as the cast
// relies on it.
void ArmSlot(const std::shared_ptr<void>& slot, void (*destroy)(void*)) {
    static_cast<ValueSlot*>(slot.get())->destroy = destroy;
}

}  // namespace lua

#pragma once
// Parameter cells of skill and buff rows parsed once and handed out again: a cache per pair of row
// type and parsed-object family, from a row (by identity: two equal rows are two entries) to the
// object made from it. The caches fill during battles and are emptied on every scene switch.
//
// Parsed objects are shared: one handed out stays valid after Clear for whoever still holds it.
// Rows are keyed by their RowUid, never reused, so a row made for a battle (a DepthClone with an
// amendment applied) and freed before the next Clear can't hand its parse to a later row.

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>

class skill;
class buff;

// Implemented by every parsed class: fills the object from its row.
template <class T>
class ITableDataParse {
public:
    virtual ~ITableDataParse() = default;
    virtual void Init(const T& row) = 0;
};

// The families of parsed objects (empty markers).
class TableSkillParse {
public:
    virtual ~TableSkillParse() = default;
};
class TableSkillPasstiveParse {
public:
    virtual ~TableSkillPasstiveParse() = default;
};
class TableBuffParse {
public:
    virtual ~TableBuffParse() = default;
};

template <class T, class TResult>
class TableDataParseMgr {
public:
    // The object parsed from `row` as the class the caller asks for: the cached one, or a new one
    // made with its default constructor and Init(row) (nothing is stored when Init throws). A
    // cached object of another class is a std::bad_cast.
    template <class TResult2>
    requires std::derived_from<TResult2, TResult> && std::derived_from<TResult2, ITableDataParse<T>> &&
        std::default_initializable<TResult2>
    static std::shared_ptr<TResult2> Get(const T& row) {
        auto& cache = dic();
        if (auto it = cache.find(KeyOf(row)); it != cache.end()) {
            if (!it->second) return nullptr;
            auto parsed = std::dynamic_pointer_cast<TResult2>(it->second);
            if (!parsed) throw std::bad_cast();
            return parsed;
        }
        auto parsed = std::make_shared<TResult2>();
        static_cast<ITableDataParse<T>&>(*parsed).Init(row);
        cache.emplace(KeyOf(row), parsed);
        return parsed;
    }

    // Forgets every parsed object of this cache.
    static void Clear() { dic().clear(); }

protected:
    TableDataParseMgr() = default;

private:
    static std::uint64_t KeyOf(const T& row) { return row.RowUid(); }
    static std::unordered_map<std::uint64_t, std::shared_ptr<TResult>>& dic() {
        static std::unordered_map<std::uint64_t, std::shared_ptr<TResult>> cache;
        return cache;
    }
};

class TableSkillParseMgr : public TableDataParseMgr<skill, TableSkillParse> {
public:
    TableSkillParseMgr() = default;
};

class TableSkillPasstiveParseMgr : public TableDataParseMgr<skill, TableSkillPasstiveParse> {
public:
    TableSkillPasstiveParseMgr() = default;
};

class TableBuffParseMgr : public TableDataParseMgr<buff, TableBuffParse> {
public:
    TableBuffParseMgr() = default;
};

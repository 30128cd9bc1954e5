#pragma once
// Token behaviours: what a hero's user token does when the mode's events reach it. A behaviour
// keeps one handler per event for its own hero and one for the other heroes'.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class TowerHero;

class TowerTokenBase {
public:
    enum class Event : std::int32_t {
        NewHero = 0,
        MergeBefore = 1,
        MergeAfter = 2,
        Swap = 3,
        Removed = 4,
        SyncHero = 5,
        Intensify = 6
    };
    // An event's arguments: the affected hero, or nothing (Intensify).
    using Args = std::vector<TowerHero*>;
    // A handler's result is a value or none (an empty any).
    using Handler = std::function<std::any(const Args&)>;

    virtual ~TowerTokenBase() = default;

    // Set the handler of an event, replacing an earlier one.
    void RegistSelf(Event evt, Handler handler);
    void RegistOther(Event evt, Handler handler);
    // The result of the handler registered for evt; none without one.
    std::any ProcessSelf(Event evt, const Args& ps);
    std::any ProcessOther(Event evt, const Args& ps);

    std::map<Event, Handler> dic_regist_self;
    std::map<Event, Handler> dic_regist_other;
};

// Lets its hero merge with any hero of its level once placed, merged or re-created.
class TowerTokenMerge : public TowerTokenBase {
public:
    TowerTokenMerge();
};

// Lets its hero swap places once placed, merged or re-created. No saved token selects it.
class TowerTokenSwap : public TowerTokenBase {
public:
    TowerTokenSwap();
};

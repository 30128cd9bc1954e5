#pragma once
// Marks the steps of a unit's attribute assembly ("Start", "UpdateEquipAttr", ... "Over"). It does
// nothing by itself: it is there for a script patch to trace the steps.

#include <string_view>

class ObserverDictionary;

class PrintAttrValue {
public:
    PrintAttrValue() = delete;

    static void Start(std::string_view tag, ObserverDictionary* dic);
    static void Print(std::string_view step);
    static void Over();

    static inline ObserverDictionary* dic = nullptr;  // never assigned here; a patch may use it
};

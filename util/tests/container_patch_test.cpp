// The change-tolerant containers carry patch hooks: each operation used has its slot, and a hook
// replaces the body.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "util/better_list.h"
#include "util/iter_dictionary.h"
#include "util/iter_list.h"
#include "util/multi_key_dictionary.h"
#include "util/sort_list.h"

namespace {

using Rw::Patch::Registry;
using Rw::Patch::ScriptTypeName;

// Calls the container operations once, then asks the shared patch registry for a slot per
// operation, by class name, operation name and overload number. The calls have to come first,
// because using an operation is what registers its slot. The last part hooks one Add, sees the
// call diverted, clears the hook and sees the normal body run again.
struct Slot {
    std::string cls;
    const char* op;
    int overload;
};

TEST(ContainerPatchTest, EveryOperationHasItsSlotAndAHookReplacesTheBody) {
    // Slots of a class template register with the instantiation of each operation.
    IterList<int> list;
    // The values in these calls hardly matter, since nothing checks the results; what counts is
    // that each operation is instantiated.
    list.Add(1);
    list.Set(0, 2);
    (void)list.Contains(2);
    (void)list.Count();
    list.RemoveAt(0);
    (void)list.Remove(5);
    list.Clear();
    // Accepts a null comparison, so no ordering is needed just to reach the operations.
    SortList<int> sorted(nullptr);
    sorted.Add(3);
    sorted.Set(0, 4);
    (void)sorted.Contains(4);
    (void)sorted.Count();
    sorted.RemoveAt(0);
    (void)sorted.Remove(1);
    sorted.Clear();
    IterDictionary<int, int> dict;
    dict.Add(1, 1);
    dict.Set(2, 2);
    int value = 0;
    (void)dict.TryGetValue(1, value);
    (void)dict.TryGetLatest(1, value);
    (void)dict.Count();
    dict.Remove(1);
    dict.Clear();
    // The table below lists this operation under the slot name EndForeach.
    dict.Foreach([](int, int) {});
    BetterList<int> better;
    better.Add(1);
    // Called with a list here and with a span on the next line, because AddRange has two overloads
    // and so two slots, 0 and 1.
    better.AddRange(better);
    better.AddRange(std::span<const int>());
    better.Insert(0, 2);
    (void)better.Contains(1);
    (void)better.IndexOf(1);
    (void)better.Remove(1);
    better.RemoveAt(0);
    (void)better.Pop();
    // The comparison is three-way: negative, positive or zero, not a plain "less than".
    better.Sort([](const int& a, const int& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    better.Clear();
    better.Release();
    MultiKeyDictionary<int, int, int> multi;
    (void)multi.ContainsKey(1, 2);

    // The registry key includes the template arguments, so the names are built from the very types
    // instantiated above.
    const std::string il = ScriptTypeName<IterList<int>>();
    const std::string sl = ScriptTypeName<SortList<int>>();
    const std::string id = ScriptTypeName<IterDictionary<int, int>>();
    const std::string bl = ScriptTypeName<BetterList<int>>();
    const std::string mk = ScriptTypeName<MultiKeyDictionary<int, int, int>>();
    const std::vector<Slot> slots{
        {il, "Add", 0},      {il, "Remove", 0},     {il, "RemoveAt", 0},    {il, "Clear", 0},
        {il, "Set", 0},      {il, "Contains", 0},   {il, "Count", 0},       {sl, "Add", 0},
        {sl, "Remove", 0},   {sl, "RemoveAt", 0},   {sl, "Clear", 0},       {sl, "Set", 0},
        {sl, "Contains", 0}, {sl, "Count", 0},      {id, "Add", 0},         {id, "Set", 0},
        {id, "Remove", 0},   {id, "Clear", 0},      {id, "TryGetValue", 0}, {id, "TryGetLatest", 0},
        {id, "Count", 0},    {id, "EndForeach", 0}, {bl, "Add", 0},         {bl, "AddRange", 0},
        {bl, "AddRange", 1}, {bl, "Insert", 0},     {bl, "Contains", 0},    {bl, "IndexOf", 0},
        {bl, "Remove", 0},   {bl, "RemoveAt", 0},   {bl, "Pop", 0},         {bl, "Clear", 0},
        {bl, "Release", 0},  {bl, "Sort", 0},       {mk, "ContainsKey", 0},
    };
    // EXPECT lets the loop go on, so one run reports all the slots that are absent, by name.
    for (const Slot& s : slots)
        EXPECT_NE(Registry::Instance().Find(s.cls, s.op, s.overload), nullptr)
            << s.cls << "." << s.op << " " << s.overload;

    // A hook on IterList<int>.Add replaces the body: nothing is added.
    auto* add = Registry::Instance().Find(il, "Add", 0);
    // The pointer is used right below, so the test must stop here when the slot is absent.
    ASSERT_NE(add, nullptr);
    std::vector<int> seen;
    // The hook takes the container first and then the argument. It captures seen by reference and
    // must be cleared while seen still exists.
    add->Set<void(IterList<int>*, int)>([&](IterList<int>*, int v) { seen.push_back(v); });
    list.Add(7);
    add->Clear();
    EXPECT_EQ(seen, std::vector<int>{7});
    // The list was cleared earlier, so zero means that 7 reached the hook but not the storage.
    EXPECT_EQ(list.Count(), 0);
    // With the hook cleared the body runs again, and the 8 is stored as the one item.
    list.Add(8);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace

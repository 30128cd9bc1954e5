// Values shared with scripts: the node tree and its pools, the text buffers and their pools, in
// C++ and from a real Lua VM.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/lua_and_csharp_data.h"
#include "script/lua_string.h"
#include "script/lua_to_csharp_data.h"

namespace {

using GameMap::Core::LuaAndCsharpData;
using GameMap::Core::LuaAndCsharpDataList;
using GameMap::Core::LuaAndCsharpDataPool;
using GameMap::Core::LuaString;
using GameMap::Core::LuaStringPool;

// A node counts as reset when its list pointer is null; an attached but empty list does not pass.
// The pool and recycle checks below compare against this state.
bool IsReset(const LuaAndCsharpData& node) {
    return !node.Data() && !node.ValueString() && !node.ValueBool && !node.IsNull && node.ValueLong == 0;
}

TEST(LuaAndCsharpData, NodesListsAndTheirPools) {
    LuaAndCsharpData* node = LuaAndCsharpDataPool::Get();
    EXPECT_TRUE(IsReset(*node));
    EXPECT_EQ((*node)[0], nullptr);  // no child list
    // A negative index throws even while the node has no list, whereas a non-negative one with
    // nothing behind it gives nullptr.
    EXPECT_THROW((void)(*node)[-1], std::out_of_range);

    // AddNumber on an empty child list: one child, from the node pool.
    node->SetData(LuaAndCsharpDataPool::GetList());
    // The count is read before the Get, so the growth of one expected below is the node that Get
    // makes. AddNumber adds nothing to it, because it takes the node just released.
    const int made = LuaAndCsharpDataPool::s_elementPool().countAll();
    LuaAndCsharpData* pooled = LuaAndCsharpDataPool::Get();
    LuaAndCsharpDataPool::Release(pooled);
    node->AddNumber(7);
    ASSERT_EQ(node->Data()->size(), 1u);
    EXPECT_EQ((*node)[0], pooled);  // the node released last
    EXPECT_EQ((*node)[0]->ValueLong, 7);
    EXPECT_EQ((*node)[1], nullptr);
    EXPECT_EQ(LuaAndCsharpDataPool::s_elementPool().countAll(), made + 1);

    // SceneRecycle of two children: the list goes back emptied, both children reset.
    node->AddString("two");
    (*node)[1]->IsNull = true;
    // Each field gets a non-default value first, so the reset check after SceneRecycle cannot pass
    // on values that were never set.
    node->SetBool(true);
    node->SetString("text");
    node->SetNumber(3);
    node->IsNull = true;
    // List and children are noted before the recycle, since the node lets go of them there. The
    // pointers stay usable afterwards because the pools keep the objects instead of deleting them.
    LuaAndCsharpDataList* list = node->Data();
    LuaAndCsharpData* first = (*node)[0];
    LuaAndCsharpData* second = (*node)[1];
    const int listsPooled = LuaAndCsharpDataPool::s_ListPool().countInactive();
    node->SceneRecycle();
    EXPECT_TRUE(IsReset(*node));
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(LuaAndCsharpDataPool::s_ListPool().countInactive(), listsPooled + 1);
    EXPECT_TRUE(IsReset(*first));
    EXPECT_TRUE(IsReset(*second));
    EXPECT_EQ(LuaAndCsharpDataPool::GetList(), list);  // handed out again

    // A double release pools the node once.
    const int inactive = LuaAndCsharpDataPool::s_elementPool().countInactive();
    // SceneRecycle reset the node without pooling it, so the first Release raises the idle count
    // by one. The second Release and the null one must change nothing, or the same node could
    // later be handed to two owners.
    LuaAndCsharpDataPool::Release(node);
    LuaAndCsharpDataPool::Release(node);
    LuaAndCsharpDataPool::Release(nullptr);
    EXPECT_EQ(LuaAndCsharpDataPool::s_elementPool().countInactive(), inactive + 1);
    // The GetList inside the expectation above took the list out again, so it has to be given back
    // here.
    LuaAndCsharpDataPool::ReleaseList(list);
}

TEST(LuaAndCsharpData, Conversions) {
    // Narrowing keeps the low 32 bits: 2^32 + 5 becomes 5, and 0xFFFFFFFF, with all 32 bits set,
    // becomes -1.
    EXPECT_EQ(static_cast<std::int32_t>(LuaAndCsharpData(std::int64_t{(1LL << 32) + 5})), 5);
    EXPECT_EQ(static_cast<std::int32_t>(LuaAndCsharpData(std::int64_t{0xFFFFFFFFLL})), -1);
    EXPECT_EQ(static_cast<std::int64_t>(LuaAndCsharpData(std::int32_t{-3})), -3);
    EXPECT_EQ(static_cast<std::string>(LuaAndCsharpData("abc")), "abc");
    // A node without text converts to an empty string; the missing value does not throw.
    EXPECT_EQ(static_cast<std::string>(LuaAndCsharpData()), "");
    EXPECT_TRUE(static_cast<bool>(LuaAndCsharpData(true)));
    // A child added to a node without a list takes one from the list pool.
    LuaAndCsharpData parent;
    parent.AddBool(true);
    ASSERT_NE(parent.Data(), nullptr);
    EXPECT_TRUE(parent[0]->ValueBool);
    // The parent lives on the stack, so it is recycled by hand to send its pooled list back before
    // it goes out of scope.
    parent.SceneRecycle();
    EXPECT_EQ(parent.Data(), nullptr);
}

// SetData consumes the list: its children are reset and the emptied list goes back to the pool. A
// caller must not go on using the pointer it passed in.
TEST(LuaAndCsharpData, SetDataReturnsTheListToItsPool) {
    LuaToCsharpData reader;
    LuaAndCsharpDataList* list = LuaAndCsharpDataPool::GetList();
    list->push_back(LuaAndCsharpDataPool::Get());
    list->back()->SetNumber(9);
    // The child pointer is taken now because the list is empty once SetData returns.
    LuaAndCsharpData* child = list->back();
    reader.SetData(list);
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(IsReset(*child));
    EXPECT_EQ(LuaAndCsharpDataPool::GetList(), list);
    LuaAndCsharpDataPool::ReleaseList(list);
    EXPECT_EQ(LuaAndCsharpDataAttibute(4).index, 4);
}

TEST(LuaString, BuffersPooledByLength) {
    LuaString* buffer = LuaStringPool::Get(16);
    EXPECT_EQ(buffer->Length, 16);
    EXPECT_EQ(buffer->Content.size(), 16u);
    // Get also leaves the buffer in the static luaString, so the next Get replaces what is found
    // there.
    EXPECT_EQ(LuaStringPool::luaString, buffer);
    buffer->SetValue('h', 0);
    // Index 15 is the last valid one in a buffer of 16; index 16 throws and does not grow the
    // buffer.
    buffer->SetValue('i', 15);
    EXPECT_THROW(buffer->SetValue('x', 16), std::out_of_range);
    buffer->valueStr = "kept";
    LuaStringPool::Release(buffer);
    LuaString* again = LuaStringPool::Get(16);
    EXPECT_EQ(again, buffer);
    // The bytes written at 0 and 15 and the text in valueStr are cleared between two uses, so
    // nothing from the previous user shows through.
    EXPECT_EQ(again->Content, std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(again->valueStr.empty());
    EXPECT_NE(LuaStringPool::Get(8), again);  // another length, another pool
    LuaStringPool::Release(nullptr);

    // valueStr wins over the bytes; the conversion from text stays out of every pool.
    auto text = LuaString::FromString("héllo");
    EXPECT_EQ(text->ToString(), "héllo");
    EXPECT_EQ(text->Length, 0);
    text->valueStr = "ready";
    EXPECT_EQ(text->ToString(), "ready");
    // The smart pointer still owns this object. If Release pooled it, the pool would be left with
    // a pointer to freed memory once text goes out of scope.
    LuaStringPool::Release(text.get());  // no pool for length 0: nothing
    EXPECT_EQ(LuaStringPool::strCache().count(0), 0u);
}

TEST(LuaAndCsharpData, FromLua) {
    lua::LuaEnv env;
    env.Binder().Bind<LuaToCsharpData>();
    env.Binder().Bind<LuaStringPool>();
    // Indexes are 0-based on the Lua side too, so Data[1] is the text added after the number at 0.
    // The count is read before the text and the flag are added, which is why 1 is expected.
    const auto results = env.DoString(R"(
        local Pool = CS.GameMap.Core.LuaAndCsharpDataPool
        local out = {}
        local node = Pool.Get()
        out.noList = node:get_Item(0) == nil
        node.Data = Pool.GetList()
        node:AddNumber(7)
        out.count = node.Data.Count
        out.seven = node:get_Item(0).ValueLong
        node:AddString("s")
        node:AddBool(true)
        out.text = node.Data[1].ValueString
        out.flag = node.Data[2].ValueBool
        local child = node:get_Item(0)
        node:SetString("mine"); node:SetNumber(2 << 32 | 5); node.IsNull = true
        out.long = node.ValueLong
        node:SceneRecycle()
        out.reset = node.Data == nil and node.ValueString == nil and node.ValueLong == 0 and not node.IsNull
        out.childReset = child.ValueLong == 0
        Pool.Release(node); Pool.Release(node)
        out.same = Pool.Get() == node
        local b = CS.GameMap.Core.LuaStringPool.Get(16)
        b:SetValue(65, 3)
        CS.GameMap.Core.LuaStringPool.Release(b)
        local b2 = CS.GameMap.Core.LuaStringPool.Get(16)
        out.buffer = b2 == b and b2.Content == string.rep("\0", 16)
        b2.valueStr = "wins"
        out.str = b2:ToString()
        CS.GameMap.Core.LuaStringPool.Release(b2)
        local reader = CS.LuaToCsharpData()
        local list = Pool.GetList()
        list:Add(Pool.Get())
        reader:SetData(list)
        out.released = list.Count == 0
        return out
    )",
                                      "t");
    const lua::LuaRef out = results.at(0);
    for (const char* key : {"noList", "flag", "reset", "childReset", "same", "buffer", "released"})
        EXPECT_TRUE(out.Get(key).As<bool>()) << key;
    EXPECT_EQ(out.Get("count").As<int>(), 1);
    EXPECT_EQ(out.Get("seven").As<int>(), 7);
    EXPECT_EQ(out.Get("text").As<std::string>(), "s");
    // In Lua the shift binds tighter than the bitwise or, so the script stores (2 << 32) | 5 =
    // 8589934597. A bridge that cut integers to 32 bits would return 5.
    EXPECT_EQ(out.Get("long").As<std::int64_t>(), (std::int64_t{2} << 32) | 5);
    EXPECT_EQ(out.Get("str").As<std::string>(), "wins");
}

}  // namespace

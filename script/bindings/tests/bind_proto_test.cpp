// ProtoHelper and GameProtoUtil from Lua: the schema handed out once, positions converted both ways.
#include <string>
#include <unordered_map>

#include "net/proto/proto_helper.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

using bindings_test::Case;

// Checks how the protocol schema passes from a script map or table to Lua, and how positions and
// the engine's small value types convert and behave there. ProtoHelper is a shared instance, so
// the schema that one case stores is what the next case takes. The fixture needs nothing but the
// proto binding and runs no frames.
class ProtoBindingTest : public bindings_test::BindingTest {
public:
    ProtoBindingTest() { ScriptBindings::BindProto(env.Binder()); }
    // A schema left in the shared helper would otherwise be handed out in a later test.
    ~ProtoBindingTest() override { ProtoHelper::Inst().protoData.reset(); }
};

TEST_F(ProtoBindingTest, SchemaAndPositions) {
    std::unordered_map<std::string, std::string> scripts{
        {ProtoHelper::Inst().protoPath, "syntax = \"proto3\"; message M { int32 a = 1; }"},
        {"Common/entry", "x"}};
    ProtoHelper::Inst().Init(&scripts);
    // The first case takes the schema, so the second gets nil. An ArgpPosition2D is in hundredths
    // with y turned into negative z: (250, -100) becomes (2.5, 0, 1). A Position2D keeps its
    // scale: (3, 4) becomes (3, 0, -4). The way back drops the height, so (2.5, 7, 1) gives (250,
    // -100).
    Run({
        {"(function() local pb = require 'pb'; return pb.loadtext(CS.ProtoHelper.GetProtoConfig()) end)()",
         "true"},
        {"CS.ProtoHelper.GetProtoConfig()", "nil"},  // handed out once
        {"CS.ProtoHelper.Inst().protoPath", ProtoHelper::Inst().protoPath},
        {"(function() local p = CS.ArgpPosition2D(); p.x = 250; p.y = -100; local v = "
         "CS.GameProtoUtil.ToVector3(p);"
         " return v.x .. ',' .. v.y .. ',' .. v.z end)()",
         "2.5,0.0,1.0"},
        {"(function() local p = CS.Position2D(); p.x = 3; p.y = 4; local v = CS.GameProtoUtil.ToVector3(p);"
         " return v.x .. ',' .. v.y .. ',' .. v.z end)()",
         "3.0,0.0,-4.0"},
        {"(function() local a = CS.GameProtoUtil.ToArgpPosition(CS.engine.Vector3(2.5, 7, 1));"
         " return a.x .. ',' .. a.y end)()",
         "250.0,-100.0"},
        {"CS.GameProtoUtil.ToVector3(5)", "no overload", true},
    });
    // Init works on the caller's map through the pointer and removes the schema entry from it.
    EXPECT_FALSE(scripts.contains(ProtoHelper::Inst().protoPath));
}

// Init and setProtoConfig from Lua: the schema leaves the script table and is handed out once.
TEST_F(ProtoBindingTest, InitAndSetProtoConfigTakeTheSchemaFromAScriptTable) {
    // The schema's key comes from C++, so the Lua tables below use it as a computed key, [path].
    env.SetGlobal("path", ProtoHelper::Inst().protoPath);
    // Each case that stores a schema is followed by a read that takes it, so the next starts
    // empty. A table without the key stays as it was and yields nil, Init accepts nil, and a
    // number is refused with an error.
    Run({
        {"(function() local t = {[path] = 'syntax = \"proto3\";', other = 'x'}; "
         "CS.ProtoHelper.Inst():Init(t);"
         " return tostring(t[path]) .. ',' .. t.other end)()",
         "nil,x"},
        {"CS.ProtoHelper.GetProtoConfig()", "syntax = \"proto3\";"},
        {"(function() local t = {[path] = 'again'}; CS.ProtoHelper.Inst():setProtoConfig(t);"
         " return tostring(t[path]) .. ',' .. CS.ProtoHelper.GetProtoConfig() end)()",
         "nil,again"},
        {"(function() local t = {other = 'x'}; CS.ProtoHelper.Inst():setProtoConfig(t);"
         " return t.other .. tostring(CS.ProtoHelper.GetProtoConfig()) end)()",
         "xnil"},
        {"(function() CS.ProtoHelper.Inst():Init(nil) return CS.ProtoHelper.GetProtoConfig() end)()", "nil"},
        {"CS.ProtoHelper.Inst():setProtoConfig(5)", "a table of asset path", true},
    });
}

// The engine's Vector2 from Lua: built empty or from two numbers, its members read and written.
TEST_F(ProtoBindingTest, Vector2IsBuiltAndItsMembersReadAndWritten) {
    Run({
        {"(function() local v = CS.engine.Vector2(); return v.x .. ',' .. v.y end)()", "0.0,0.0"},
        {"(function() local v = CS.engine.Vector2(1.5, -2); v.x = v.x + 1; v.y = v.y * 3;"
         " return v.x .. ',' .. v.y end)()",
         "2.5,-6.0"},
        {"CS.engine.Vector2('a', 2)", "no overload", true},
    });
}

// The engine's Rect from Lua: built from its corner and size or from its edges; an edge moved keeps
// the opposite one.
TEST_F(ProtoBindingTest, RectIsBuiltAndItsEdgesMoveOneSideEach) {
    // Rect(1, 2, 3, 4) spans 1 to 4 across and 2 to 6 up. Setting xMin to 0 keeps the right edge
    // at 4, so the width becomes 4; setting yMax to 10 keeps y at 2, so the height becomes 8;
    // adding 1 to the width then gives 5. MinMaxRect takes edges instead, so -1 to 5 is a width of
    // 6.
    Run({
        {"(function() local r = CS.engine.Rect(); return r.x .. ',' .. r.y .. ',' .. r.width .. ',' .. "
         "r.height "
         "end)()",
         "0.0,0.0,0.0,0.0"},
        {"(function() local r = CS.engine.Rect(1, 2, 3, 4); return r.xMin .. ',' .. r.yMin .. ',' .. r.xMax "
         ".. "
         "',' .. r.yMax end)()",
         "1.0,2.0,4.0,6.0"},
        {"(function() local r = CS.engine.Rect.MinMaxRect(-1, -2, 5, 8); return r.x .. ',' .. r.y .. ',' .. "
         "r.width .. ',' .. r.height end)()",
         "-1.0,-2.0,6.0,10.0"},
        {"(function() local r = CS.engine.Rect(1, 2, 3, 4); r.xMin = 0; r.yMax = 10; r.width = r.width + 1;"
         " return r.x .. ',' .. r.y .. ',' .. r.width .. ',' .. r.height end)()",
         "0.0,2.0,5.0,8.0"},
        {"CS.engine.Rect(1, 2, 'a', 4)", "no overload", true},
    });
}

}  // namespace

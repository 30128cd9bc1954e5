// Bound classes: constructors, overloads, properties, fields, statics, events and base classes.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/event.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

// The virtual functions give objects a run-time type, by which a Square held as a Shape* can be
// told from a plain Shape.
struct Shape {
    virtual ~Shape() = default;
    virtual std::string Name() const { return "shape"; }
    int Corners() const { return corners; }
    int corners = 0;
};

// Sets the corners it inherits to 4, so Shape's own Corners shows whether a call reached the right
// object.
struct Square : Shape {
    Square() { corners = 4; }
    std::string Name() const override { return "square"; }
    // The side is stored before the event fires, so a listener already sees the new size.
    void Resize(int s) {
        side = s;
        onResize.Invoke(s);
    }
    int side = 1;
    engine::Event<int> onResize;
};

// The three Add overloads differ only in parameter types, so the argument count alone cannot
// choose between them.
class Calc {
public:
    Calc() = default;
    explicit Calc(int start) : m_value(start) {}
    int Add(int a, int b) const { return a + b; }
    double Add(double a, double b) const { return a + b; }
    std::string Add(const std::string& a, const std::string& b) const { return a + b; }
    int Value() const { return m_value; }
    void SetValue(int v) { m_value = v; }
    static int Twice(int v) { return 2 * v; }
    static inline int counter = 0;

    // Each cast picks one C++ overload; without it &Calc::Add is ambiguous and the builder cannot
    // deduce its type. Bind calls this function once per binder.
    static void BindScript(ScriptBinder& b) {
        b.Class<Calc>()
            .Constructor<>()
            .Constructor<int>()
            .Method("Add", static_cast<int (Calc::*)(int, int) const>(&Calc::Add))
            .Method("Add", static_cast<double (Calc::*)(double, double) const>(&Calc::Add))
            .Method("Add", static_cast<std::string (Calc::*)(const std::string&, const std::string&) const>(
                               &Calc::Add))
            .Property("Value", &Calc::Value, &Calc::SetValue)
            .Static("Twice", &Calc::Twice)
            .StaticField("counter", &Calc::counter);
    }

private:
    int m_value = 0;
};

// A class with classes nested in it, for the order they are published in.
struct Barracks {
    // Drill is used through an instance and Gate only through a static function. The results 3, 5
    // and 2 differ, so a mix-up between the classes shows.
    struct Drill {
        int Reps() const { return 3; }
    };
    struct Gate {
        static int Width() { return 5; }
    };
    static int Count() { return 2; }
};

class LuaClassTest : public ::testing::Test {
protected:
    // Square gets no constructor here, so scripts see only the squares that the tests hand over.
    // Base links it to Shape, which makes Name and Corners reachable without binding them again.
    LuaClassTest() {
        env.Binder().Bind<Calc>();
        env.Binder().Class<Shape>().Method("Name", &Shape::Name).Method("Corners", &Shape::Corners);
        env.Binder()
            .Class<Square>()
            .Base<Shape>()
            .Method("Resize", &Square::Resize)
            .Field("side", &Square::side)
            .Event("onResize", &Square::onResize);
    }
    // Runs a whole chunk, which must return a value itself; the result is read as bool unless
    // another type is named.
    template <class T = bool>
    T Eval(const std::string& code) {
        return env.DoString(code, "test").at(0).As<T>();
    }
    std::string ErrorOf(const std::string& code) {
        try {
            env.DoString(code, "test");
        } catch (const lua::LuaException& e) {
            return e.what();
        }
        return "no error";
    }

    lua::LuaEnv env;
};

TEST_F(LuaClassTest, OverloadIsChosenByCountAndKind) {
    struct Case {
        const char* lua;
        const char* expect;
    };
    // math.type shows which overload ran: 1 and 2 fit int and give integer 3, while 1.5 does not,
    // so the double overload gives 3.5.
    const Case cases[] = {
        {"local c = CS.Calc(); local r = c:Add(1, 2); return math.type(r) .. ' ' .. r", "integer 3"},
        {"local c = CS.Calc(); local r = c:Add(1.5, 2); return math.type(r) .. ' ' .. r", "float 3.5"},
        {"local c = CS.Calc(); return c:Add('中', '文')", "中文"},
        {"return tostring(CS.Calc(41).Value + 1)", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lua);
        EXPECT_EQ(Eval<std::string>(c.lua), c.expect);
    }
    // The message lists the kinds of what was passed, with self first, so two arguments show as
    // three entries.
    EXPECT_NE(ErrorOf("CS.Calc():Add(true, {})").find("no overload of Calc.Add takes (Calc, boolean, table)"),
              std::string::npos);
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(LuaClassTest, PropertiesStaticsAndFields) {
    EXPECT_TRUE(Eval("local c = CS.Calc(); c.Value = 9; return c.Value == 9"));
    EXPECT_TRUE(Eval("return CS.Calc.Twice(21) == 42"));
    // The counter is static and outlives the test, so it gets a known value first. The script
    // reads 5 and writes 6 into the C++ variable itself.
    Calc::counter = 5;
    EXPECT_TRUE(Eval("local before = CS.Calc.counter; CS.Calc.counter = 6; return before == 5"));
    EXPECT_EQ(Calc::counter, 6);
    EXPECT_NE(
        ErrorOf("CS.Calc.Twice('x')").find("bad argument #1 to 'Calc.Twice' (int32 expected, got string)"),
        std::string::npos);
    // Writing an unknown member is an error, whereas reading one gives nil.
    EXPECT_NE(ErrorOf("CS.Calc().Nope = 1").find("Calc has no writable member 'Nope'"), std::string::npos);
    EXPECT_NE(ErrorOf("CS.Shape.Corners(nil)").find("bad self to 'Shape.Corners' (Shape expected, got nil)"),
              std::string::npos);
}

TEST_F(LuaClassTest, EventListenersAreAddedAndRemoved) {
    Square square;
    env.SetGlobal("sq", &square);
    // The function is stored in a global because Remove looks it up by identity; another function
    // with the same body would not match. Each read of sq.onResize makes a new handle, but the
    // listener ids are kept in the environment under the event's address and the function, so any
    // handle finds them.
    env.DoString("seen = {}; f = function(s) seen[#seen + 1] = s end; sq.onResize:Add(f)", "test");
    square.Resize(3);
    EXPECT_TRUE(Eval("return seen[1] == 3 and sq.side == 3"));
    EXPECT_TRUE(Eval("return sq.onResize:Remove(f)"));
    // The first Remove used up the only id recorded for f, so the second has nothing to remove and
    // answers false.
    EXPECT_FALSE(Eval("return sq.onResize:Remove(f)"));
    // With the listener gone this call must not extend seen, which still holds just the 3.
    square.Resize(5);
    EXPECT_TRUE(Eval("return #seen == 1"));
    EXPECT_EQ(square.onResize.ListenerCount(), 0);
}

TEST_F(LuaClassTest, BaseOperationsReachDerivedObjects) {
    Square square;
    Shape* asBase = &square;
    env.SetGlobal("s", asBase);  // pushed through the base: still a Square to Lua
    // side is bound on Square alone, so reading it proves that the run-time type was used and not
    // the pointer's static type. Corners comes through the base link, and Name is virtual, so it
    // answers 'square'.
    EXPECT_TRUE(Eval("return s:Corners() == 4 and s:Name() == 'square' and s.side == 1"));
    EXPECT_EQ(env.Global("s").As<Shape*>(), asBase);
    EXPECT_EQ(env.Global("s").As<Square*>(), &square);
    // Calc is unrelated to Square, so the conversion is refused and does not yield a wrong
    // pointer.
    EXPECT_THROW(env.Global("s").As<Calc*>(), lua::LuaException);
}

// The metatable of a class's instances is made with its first instance: in whatever order the
// classes' objects arrive, each class's instances share theirs, and no class has another's.
TEST(LuaClassInstances, EachClassHasItsOwnMetatableWhateverComesFirst) {
    // Each letter stands for the object handed over at that step: s the shape, q the first square,
    // c the calc. Together the orders let every class come first at least once.
    const std::vector<std::string> orders{"scq", "qcs", "csq", "sqc"};
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        lua::LuaEnv fresh;
        fresh.Binder().Bind<Calc>();
        fresh.Binder().Class<Shape>().Method("Name", &Shape::Name);
        fresh.Binder().Class<Square>().Base<Shape>().Field("side", &Square::side);
        Shape shape;
        // One square is passed as Shape* and the other as Square*; both must end up with the same
        // metatable.
        Square squares[2];
        Calc calc(7);
        for (const char kind : order) {
            if (kind == 's') fresh.SetGlobal("shape", &shape);
            if (kind == 'q') fresh.SetGlobal("sq1", static_cast<Shape*>(&squares[0]));
            if (kind == 'c') fresh.SetGlobal("calc", &calc);
        }
        // Pushed after the loop, when each class has already had an instance.
        fresh.SetGlobal("sq2", &squares[1]);
        const auto eval = [&](const std::string& code) {
            return fresh.DoString(code, "test").at(0).As<bool>();
        };
        EXPECT_TRUE(eval("return getmetatable(sq1) == getmetatable(sq2)"));
        EXPECT_TRUE(eval("return getmetatable(sq1) ~= getmetatable(shape)"));
        EXPECT_TRUE(eval("return getmetatable(calc) ~= getmetatable(shape)"));
        EXPECT_TRUE(eval("return getmetatable(calc) ~= getmetatable(sq2)"));
        EXPECT_TRUE(
            eval("return getmetatable(sq1).__name == 'Square' and getmetatable(shape).__name == 'Shape'"));
        // The prefixes are the class name, a colon and a space: 6 characters for Calc, 8 for
        // Square.
        EXPECT_TRUE(
            eval("return tostring(calc):sub(1, 6) == 'Calc: ' and tostring(sq2):sub(1, 8) == 'Square: '"));
        EXPECT_TRUE(eval("return calc.Value == 7 and sq1.side == 1 and sq2:Name() == 'square'"));
        // A plain Shape must not gain the members of Square, even when a square arrived first.
        EXPECT_TRUE(eval("return shape:Name() == 'shape' and shape.side == nil"));
    }
}

TEST_F(LuaClassTest, NestedClassesPublishedBeforeTheirClassStayUnderIt) {
    // Each round needs a new environment, since classes published in the first would otherwise
    // still be there in the second.
    for (const bool nestedFirst : {true, false}) {
        SCOPED_TRACE(nestedFirst ? "nested classes first" : "their class first");
        lua::LuaEnv fresh;
        const auto outer = [&] { fresh.Binder().Class<Barracks>().Static("Count", &Barracks::Count); };
        const auto nested = [&] {
            fresh.Binder().Class<Barracks::Drill>().Constructor<>().Method("Reps", &Barracks::Drill::Reps);
            fresh.Binder().Class<Barracks::Gate>().Static("Width", &Barracks::Gate::Width);
        };
        if (nestedFirst) {
            nested();
            outer();
        } else {
            outer();
            nested();
        }
        // Checks that CS.Barracks holds its own Count and both nested classes: publishing the
        // outer class must neither replace nor drop what already hangs under its name.
        EXPECT_TRUE(fresh
                        .DoString("return CS.Barracks.Count() == 2 and CS.Barracks.Drill():Reps() == 3 and "
                                  "CS.Barracks.Gate.Width() == 5",
                                  "test")
                        .at(0)
                        .As<bool>());
        // An instance's text carries the dotted name, outer class included, whichever class was
        // bound first.
        EXPECT_NE(fresh.DoString("return tostring(CS.Barracks.Drill())", "test")
                      .at(0)
                      .As<std::string>()
                      .find("Barracks.Drill"),
                  std::string::npos);
    }
}

// An operation is found by its whole name: one of the same length, the same last letter or the
// same ending is another operation.
TEST(LuaClassFunctionNamed, FindsAnOperationByItsWholeName) {
    // FunctionNamed works on the class record alone, so no Lua environment is needed.
    lua::ClassInfo cls(typeid(Calc));
    cls.name = "Calc";
    // Near misses for a partial comparison: Odd has the length and ending of Add, dd is its tail,
    // Adds extends it, and Value and Valve differ in one middle letter. The empty name counts as
    // an operation too.
    const std::vector<std::string_view> ops{"Add", "Odd", "Adds", "dd", "", ".ctor", "Value", "Valve"};
    std::vector<lua::Function*> made;
    for (const std::string_view op : ops) {
        // The first request for a name creates the operation. The address is kept, and it must
        // stay valid while more are added.
        made.push_back(&cls.FunctionNamed(op));
        EXPECT_EQ(made.back()->name, "Calc." + std::string(op));
    }
    EXPECT_EQ(cls.functions.size(), ops.size());
    // The second round must return the same objects and add none, which the unchanged size below
    // confirms.
    for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(&cls.FunctionNamed(ops[i]), made[i]) << ops[i];
    EXPECT_EQ(cls.functions.size(), ops.size());
}

// A class of hundreds of operations (the data manager's) still finds each one it made, asked in
// any order, however often its index has grown in between.
TEST(LuaClassFunctionNamed, FindsEveryOperationOfALargeClass) {
    lua::ClassInfo cls(typeid(Calc));
    cls.name = "Rw.Calc";
    std::vector<std::string> ops;
    std::vector<lua::Function*> made;
    for (int i = 0; i < 300; ++i) {
        // 7 and 300 share no factor, so i * 7 % 300 gives each number from 0 to 299 once and no
        // name repeats: i = 1 makes Get7, i = 3 makes Set21, i = 43 makes Get1.
        ops.push_back((i % 3 ? "Get" : "Set") + std::to_string(i * 7 % 300));
        made.push_back(&cls.FunctionNamed(ops.back()));
        // Asks for an earlier operation after each insertion, so a lookup that breaks when the
        // index grows is caught at that step.
        EXPECT_EQ(&cls.FunctionNamed(ops[i / 2]), made[i / 2]) << ops[i / 2];
    }
    ASSERT_EQ(cls.functions.size(), ops.size());
    // The test runs before the decrement, so the body sees 299 down to 0 and the unsigned index
    // never wraps inside it.
    for (std::size_t i = ops.size(); i-- > 0;) {
        EXPECT_EQ(&cls.FunctionNamed(ops[i]), made[i]) << ops[i];
        EXPECT_EQ(made[i]->name, "Rw.Calc." + ops[i]);
    }
    EXPECT_EQ(cls.functions.size(), ops.size());
    // The numbers stop at 299, so this name is new and adds exactly one operation.
    EXPECT_EQ(cls.FunctionNamed("Get300").name, "Rw.Calc.Get300");
    EXPECT_EQ(cls.functions.size(), ops.size() + 1);
}

}  // namespace

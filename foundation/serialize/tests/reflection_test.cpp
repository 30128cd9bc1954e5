// The type registry and ReflectionTool: names, lookups, the base chain and interfaces, marked
// fields, instances made with and without construction, enumerations and boxed values.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/serialize/reflection_tool.h"
#include "foundation/serialize/serialize_field_attribute.h"
#include "foundation/serialize/tests/serialize_test_types.h"

namespace rwtest::refl {
namespace {

using Rw::Reflection::EnumBuilder;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::Tag;
using Rw::Reflection::TypeBuilder;
using Rw::Reflection::TypeInfo;
using Rw::Reflection::TypeOf;
using Rw::Reflection::TypeRegistry;
using Rw::Reflection::Value;
using Rw::Serialize::SerializeFieldAttribute;
using Rw::Tool::ReflectionTool;

// The part after the comma in a spelled type name, as in "RwTest.Leaf,foundation_tests", and the
// key for the module lookups.
constexpr const char* kModule = "foundation_tests";

// A marker derived from the general one. A search for SerializeFieldAttribute also finds fields
// marked with this type, while a search for SpecialField passes over those with the general
// marker. Leaf::d is the field that carries it.
struct SpecialField : SerializeFieldAttribute {
    static void Reflect(TypeBuilder<SpecialField>& t) {
        t.Name("RwTest.SpecialField", kModule).Base<SerializeFieldAttribute>();
    }
};

// The virtual destructor makes everything derived from here polymorphic, which lets a
// std::shared_ptr<Base> that holds a Leaf report Leaf as its exact type.
struct IPrintable {
    virtual ~IPrintable() = default;
    static void Reflect(TypeBuilder<IPrintable>& t) { t.Name("RwTest.IPrintable", kModule).AsInterface(); }
};
// Reflect has to state the interface a second time, because C++ inheritance alone cannot be listed
// at run time.
struct INamed : IPrintable {
    static void Reflect(TypeBuilder<INamed>& t) {
        t.Name("RwTest.INamed", kModule).AsInterface().Implements<IPrintable>();
    }
};

// Its fields cover the cases of the marked-field search: a plain one, one that Mid hides, a
// private one and a static one. The search returns them in the order registered here, so
// reordering these calls changes the expected lists below.
struct Base : INamed {
    std::int32_t a = 1;
    std::string shared = "base";
    static inline std::int32_t s_count = 0;
    static void Reflect(TypeBuilder<Base>& t) {
        t.Name("RwTest.Base", kModule).Implements<INamed>();
        RW_FIELD(t, a, SerializeFieldAttribute(0));
        RW_FIELD(t, shared, SerializeFieldAttribute(0));
        // Reflect is a member and may therefore name the private field. A search that walks the
        // base chain reports it; a search on Leaf alone does not.
        t.PrivateField("hidden", &Base::hidden, SerializeFieldAttribute(0));
        t.StaticField("s_count", &Base::s_count, SerializeFieldAttribute(0));
    }

private:
    std::int32_t hidden = 3;
};

// Both this type and Base register a field called "shared". Which of the two a search on Leaf
// reports depends on whether it walks the chain.
struct Mid : Base {
    std::int32_t b = 2;
    std::string shared = "mid";  // hides the base's field of the same name
    static void Reflect(TypeBuilder<Mid>& t) {
        t.Name("RwTest.Mid", kModule).Base<Base>();
        RW_FIELD(t, b, SerializeFieldAttribute(0));
        RW_FIELD(t, shared, SerializeFieldAttribute(0));
    }
};

// The field c is registered without a marker: searches by attribute skip it, but makeZero still
// clears it.
struct Leaf : Mid {
    float c = 3;
    std::int32_t d = 4;
    static void Reflect(TypeBuilder<Leaf>& t) {
        t.Name("RwTest.Leaf", kModule).Base<Mid>();
        RW_FIELD(t, c);
        RW_FIELD(t, d, SpecialField());
    }
};

// The negative case: no fields, no base, no interface and no Serialize method.
struct Unrelated {
    static void Reflect(TypeBuilder<Unrelated>& t) { t.Name("RwTest.Unrelated", kModule); }
};

struct Outer {
    struct Inner {
        std::int32_t x = 0;
        // Passes type and module as one string, unlike the two-argument calls elsewhere. The plus
        // sign separates the outer type from the nested one.
        static void Reflect(TypeBuilder<Inner>& t) { t.Name("RwTest.Outer+Inner," + std::string(kModule)); }
    };
};

// A type that refers to itself: describing children needs the list type, whose elements lead back
// to TreeNode.
struct TreeNode {
    std::int32_t value = 0;
    std::vector<std::shared_ptr<TreeNode>> children;
    static void Reflect(TypeBuilder<TreeNode>& t) {
        t.Name("RwTest.TreeNode", kModule);
        RW_FIELD(t, value);
        RW_FIELD(t, children);
    }
};

// Two methods share the reflected name "Serialize", one for text and one for a number, the latter
// registered as non-public. The field via records which of them ran, and built tells a constructed
// instance (5) from a zeroed one (0).
struct Factory {
    std::int32_t built = 5;  // set by construction
    std::string via;
    void Serialize(const std::string& text) { via = "text:" + text; }
    void SerializeNumber(std::int32_t n) { via = "number:" + std::to_string(n); }
    static void Reflect(TypeBuilder<Factory>& t) {
        t.Name("RwTest.Factory", kModule);
        RW_FIELD(t, built);
        RW_FIELD(t, via);
        t.Method("Serialize", &Factory::Serialize);
        t.Method("Serialize", &Factory::SerializeNumber, false);
    }
};

struct Description {
    std::string text;
    static void Reflect(TypeBuilder<Description>& t) {
        t.Name("RwTest.Description", kModule);
        RW_FIELD(t, text);
    }
};

// No member has the value 0, so a zeroed Rank differs from the first member and matches none. The
// gaps also keep a member's index apart from its value: index 2 holds 20.
enum class Rank { Low = -1, Mid = 10, High = 20 };
// An enumeration cannot have a static Reflect member, so a free function describes it, and the
// Tag<Rank> argument ties the overload to this type.
void RwReflect(Tag<Rank>, EnumBuilder<Rank>& e) {
    e.Name("RwTest.Rank", kModule).Attribute(Description{"rank"});
    RW_ENUM_MEMBER(e, Low, Description{"low"});
    RW_ENUM_MEMBER(e, Mid);
    RW_ENUM_MEMBER(e, High, Description{"high"});
}

struct WithEnum {
    Rank rank = Rank::High;
    std::int32_t n = 7;
    static void Reflect(TypeBuilder<WithEnum>& t) {
        t.Name("RwTest.WithEnum", kModule);
        RW_FIELD(t, rank);
        RW_FIELD(t, n);
    }
};

// Prefixes each field with its declaring type, which tells "RwTest.Base.shared" from
// "RwTest.Mid.shared", and keeps the order of the search result.
std::vector<std::string> Names(const std::vector<const Rw::Reflection::FieldInfo*>& fields) {
    std::vector<std::string> out;
    for (auto* f : fields)
        out.push_back(f->declaringType->fullName + "." + f->name);
    return out;
}

TEST(Reflection, SpelledNamesAndLookups) {
    struct {
        const TypeInfo* type;
        std::string spelled;
    } cases[] = {
        {&TypeOf<Leaf>(), "RwTest.Leaf,foundation_tests"},
        {&TypeOf<Outer::Inner>(), "RwTest.Outer+Inner,foundation_tests"},
        {&TypeOf<std::int32_t>(), "System.Int32,mscorlib"},
        {&TypeOf<std::string>(), "System.String,mscorlib"},
        {&TypeOf<engine::Vector3>(), "engine.Vector3,engine"},
        {&TypeOf<SerializeFieldAttribute>(), "Rw.Serialize.SerializeFieldAttribute,foundation"},
        {&TypeOf<std::vector<std::int32_t>>(),
         "System.Collections.Generic.List`1[[System.Int32,mscorlib]],mscorlib"},
        {&TypeOf<tsl::ordered_map<std::string, Leaf>>(),
         "System.Collections.Generic.Dictionary`2[[System.String,mscorlib],[RwTest.Leaf,foundation_tests]],"
         "mscorlib"},
        {&TypeOf<Rank>(), "RwTest.Rank,foundation_tests"},
    };
    // Each row goes from the type to its spelling, then back to the type by that spelling and by
    // its C++ type. Comparing addresses checks that all routes end at one TypeInfo. Generic rows
    // nest the full spelling of their arguments in brackets and put their own module last.
    for (const auto& c : cases) {
        EXPECT_EQ(ReflectionTool::FormatType(*c.type), c.spelled);
        EXPECT_EQ(TypeRegistry::Instance().FindByName(c.spelled), c.type) << c.spelled;
        EXPECT_EQ(TypeRegistry::Instance().FindByCpp(*c.type->cppType), c.type) << c.spelled;
    }
    EXPECT_EQ(TypeRegistry::Instance().FindByName("RwTest.Missing,foundation_tests"), nullptr);
    // Const and reference are stripped before the lookup.
    EXPECT_EQ(&TypeOf<const Leaf&>(), &TypeOf<Leaf>());
}

TEST(Reflection, NamedButNeverMentionedTypesAreRegisteredBeforeUse) {
    // TreeNode is only named through a field of its own list type here.
    EXPECT_NE(TypeRegistry::Instance().FindByName("RwTest.TreeNode,foundation_tests"), nullptr);
    const TypeInfo& list = TypeOf<std::vector<std::shared_ptr<TreeNode>>>();
    // Two steps down: the list's element is the shared pointer, and the pointer's element is
    // TreeNode.
    EXPECT_EQ(list.elementType->elementType, &TypeOf<TreeNode>());
}

TEST(Reflection, MarkedFieldsFollowTheChainFromTheOutermostBase) {
    const TypeInfo* marker = &TypeOf<SerializeFieldAttribute>();
    // With true the walk runs from Base down to Leaf and takes each field name once: Base.shared
    // comes first, so Mid.shared is left out. Leaf.d is included although its marker is the
    // derived SpecialField.
    EXPECT_EQ(Names(ReflectionTool::GetFieldWithAttribute(&TypeOf<Leaf>(), marker, true)),
              (std::vector<std::string>{"RwTest.Base.a", "RwTest.Base.shared", "RwTest.Base.hidden",
                                        "RwTest.Base.s_count", "RwTest.Mid.b", "RwTest.Leaf.d"}));
    // Only the type itself: its own fields, then the inherited ones it can see (not private, not static).
    EXPECT_EQ(
        Names(ReflectionTool::GetFieldWithAttribute(&TypeOf<Leaf>(), marker, false)),
        (std::vector<std::string>{"RwTest.Leaf.d", "RwTest.Mid.b", "RwTest.Mid.shared", "RwTest.Base.a"}));
    // A narrower marker selects only its own.
    EXPECT_EQ(Names(ReflectionTool::GetFieldWithAttribute(&TypeOf<Leaf>(), &TypeOf<SpecialField>(), true)),
              (std::vector<std::string>{"RwTest.Leaf.d"}));
    EXPECT_TRUE(ReflectionTool::GetFieldWithAttribute(nullptr, marker, true).empty());
}

TEST(Reflection, MissingMarkerFailsAtTheFirstField) {
    try {
        // A null marker is noticed only when a field is tested against it. Leaf has fields and
        // fails; Unrelated, checked further down, has none and gives an empty list.
        ReflectionTool::GetFieldWithAttribute(&TypeOf<Leaf>(), nullptr, true);
        FAIL();
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.GetKind(), ReflectionException::Kind::Argument);
        EXPECT_EQ(e.ParamName(), "attributeType");
    }
    EXPECT_TRUE(ReflectionTool::GetFieldWithAttribute(&TypeOf<Unrelated>(), nullptr, true).empty());
}

TEST(Reflection, ChainAndSubclasses) {
    std::vector<std::string> chain;
    // The visit starts at the outermost base and ends with the type itself. The interfaces INamed
    // and IPrintable are not part of the chain.
    ReflectionTool::InheritType(&TypeOf<Leaf>(), [&](const TypeInfo& t) { chain.push_back(t.fullName); });
    EXPECT_EQ(chain, (std::vector<std::string>{"RwTest.Base", "RwTest.Mid", "RwTest.Leaf"}));
    // With a null type the callback must not run at all.
    ReflectionTool::InheritType(nullptr, [&](const TypeInfo&) { FAIL(); });

    // The relation is strict, so Base is not a subclass of itself. Interfaces count, also indirect
    // ones: Leaf reaches IPrintable through Mid, Base and INamed. A null type is a subclass of
    // nothing.
    struct {
        const TypeInfo* type;
        const TypeInfo* base;
        bool expected;
    } cases[] = {
        {&TypeOf<Leaf>(), &TypeOf<Base>(), true},
        {&TypeOf<Mid>(), &TypeOf<Base>(), true},
        {&TypeOf<Base>(), &TypeOf<Base>(), false},
        {&TypeOf<Base>(), &TypeOf<Leaf>(), false},
        {&TypeOf<Leaf>(), &TypeOf<INamed>(), true},
        {&TypeOf<Leaf>(), &TypeOf<IPrintable>(), true},
        {&TypeOf<INamed>(), &TypeOf<IPrintable>(), true},
        {&TypeOf<Unrelated>(), &TypeOf<INamed>(), false},
        {nullptr, &TypeOf<Base>(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReflectionTool::IsSubClassOf(c.type, c.base), c.expected)
            << (c.type ? c.type->fullName : "null") << " : " << c.base->fullName;

    std::vector<std::string> subclasses;
    ReflectionTool::ForeachSubClass(TypeOf<Base>(),
                                    [&](const Rw::Reflection::ModuleInfo& m, const TypeInfo& t) {
                                        EXPECT_EQ(m.name, kModule);
                                        subclasses.push_back(t.fullName);
                                    });
    // Direct and indirect subclasses are reported, Base itself is not.
    EXPECT_EQ(subclasses, (std::vector<std::string>{"RwTest.Mid", "RwTest.Leaf"}));
}

TEST(Reflection, ModulesAndTypesByName) {
    const auto* module = ReflectionTool::GetAssembly(kModule);
    ASSERT_NE(module, nullptr);
    // Module names are matched by exact case; ignoring case for a type name has to be asked for,
    // as the last argument of FindInModule does below.
    EXPECT_EQ(ReflectionTool::GetAssembly("Foundation_Tests"), nullptr);
    EXPECT_EQ(ReflectionTool::GetType(kModule, "RwTest.Leaf"), &TypeOf<Leaf>());
    EXPECT_EQ(ReflectionTool::GetType(kModule, "RwTest.Nothing"), nullptr);
    EXPECT_EQ(ReflectionTool::GetType("no_module", "RwTest.Leaf"), nullptr);
    EXPECT_EQ(TypeRegistry::Instance().FindInModule(kModule, "rwtest.LEAF", true), &TypeOf<Leaf>());
}

TEST(Reflection, MakingWithoutConstructionZeroesEveryDescribedField) {
    const TypeInfo& t = TypeOf<Defaults>();
    // makeZero must not let the type's own defaults show through: a is 0 here, while construct
    // gives 42.
    Value zero = t.ops.makeZero();
    EXPECT_EQ(zero.Get<Defaults>().a, 0);
    EXPECT_EQ(zero.Get<Defaults>().c, "");
    EXPECT_FALSE(zero.Get<Defaults>().d);
    Value built = t.ops.construct();
    EXPECT_EQ(built.Get<Defaults>().a, 42);
    EXPECT_EQ(built.Get<Defaults>().c, "ctor");
    // Base fields too, and enumerations go to zero rather than their first member.
    Value leaf = TypeOf<Leaf>().ops.makeZero();
    EXPECT_EQ(leaf.Get<Leaf>().a, 0);
    // The qualified name reaches the field in Base that Mid's field of the same name hides.
    EXPECT_EQ(leaf.Get<Leaf>().Base::shared, "");
    EXPECT_EQ(leaf.Get<Leaf>().c, 0.0f);
    EXPECT_EQ(static_cast<int>(TypeOf<WithEnum>().ops.makeZero().Get<WithEnum>().rank), 0);
}

TEST(Reflection, CreateInstanceConstructsAndCallsSerialize) {
    // The instance is constructed first, which sets built to 5, and then Serialize is called with
    // the given arguments.
    Value byText = ReflectionTool::CreateInstance(TypeOf<Factory>(), {Value::From(std::string("x"))}, true);
    EXPECT_EQ(byText.Get<Factory>().built, 5);
    EXPECT_EQ(byText.Get<Factory>().via, "text:x");
    // With the type check on, the boxed int32 matches the parameter of SerializeNumber and not the
    // string of the other method.
    Value byNumber = ReflectionTool::CreateInstance(TypeOf<Factory>(), {Value::From(3)}, true);
    EXPECT_EQ(byNumber.Get<Factory>().via, "number:3");  // the non-public one, chosen by its argument
    // Without the type check: the public one, which cannot take a number.
    EXPECT_THROW(ReflectionTool::CreateInstance(TypeOf<Factory>(), {Value::From(3)}, false),
                 ReflectionException);
    // A missing argument has no type to choose a method by.
    try {
        ReflectionTool::CreateInstance(TypeOf<Factory>(), {Value()}, true);
        FAIL();
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.GetKind(), ReflectionException::Kind::MissingMember);
    }
    // Even an empty argument list needs a Serialize method to call, and Unrelated has none.
    EXPECT_THROW(ReflectionTool::CreateInstance(TypeOf<Unrelated>(), {}, true), ReflectionException);
}

TEST(Reflection, EnumerationMembersValuesAndAttributes) {
    const TypeInfo& t = TypeOf<Rank>();
    EXPECT_TRUE(t.IsEnum());
    EXPECT_EQ(t.underlying, &TypeOf<std::int32_t>());
    ASSERT_EQ(t.members.size(), 3u);
    // Members keep the order of registration, so an index is neither a value nor a rank by size.
    EXPECT_EQ(t.members[0].name, "Low");
    EXPECT_EQ(t.members[0].value, -1);
    EXPECT_EQ(t.members[2].value, 20);
    EXPECT_EQ(t.FindMember("Mid")->value, 10);
    // FindMember also looks up by value. The value is a 64-bit integer, whatever the underlying
    // type of the enumeration.
    EXPECT_EQ(t.FindMember(std::int64_t{20})->name, "High");
    EXPECT_EQ(t.FindMember("mid"), nullptr);
    EXPECT_EQ(t.members[0].attributes.at(0).Get<Description>().text, "low");
    EXPECT_TRUE(t.members[1].attributes.empty());
    EXPECT_EQ(t.attributes.at(0).Get<Description>().text, "rank");
    EXPECT_EQ(t.ops.toText(Value::From(Rank::Mid).Data()), "Mid");
    // A value without a member is written as its number. Rank has the fixed underlying type int,
    // so holding 5 is valid C++.
    EXPECT_EQ(t.ops.toText(Value::From(static_cast<Rank>(5)).Data()), "5");
}

TEST(Reflection, FieldGetAndSetConvertAsStoresDo) {
    WithEnum obj;
    const TypeInfo& t = TypeOf<WithEnum>();
    const auto* rank = t.FindField("rank");
    const auto* n = t.FindField("n");
    ASSERT_TRUE(rank && n);
    EXPECT_EQ(rank->GetValue(&obj).Get<Rank>(), Rank::High);
    // The value 10 is matched against the enumeration's numbers, not its member positions, and
    // gives Mid.
    rank->SetValue(&obj, Value::From(10));  // an int32 becomes the enumeration
    EXPECT_EQ(obj.rank, Rank::Mid);
    n->SetValue(&obj, Value());  // null gives zero
    EXPECT_EQ(obj.n, 0);
    try {
        // A store does not parse text, and the message names both the source and the target type.
        n->SetValue(&obj, Value::From(std::string("9")));
        FAIL();
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.GetKind(), ReflectionException::Kind::Argument);
        EXPECT_STREQ(e.what(), "Object of type 'System.String' cannot be converted to type 'System.Int32'.");
    }
    // A float is refused for an int32 field even when it is a whole number.
    EXPECT_THROW(n->SetValue(&obj, Value::From(9.0f)), ReflectionException);
}

TEST(Reflection, BoxedValuesCompareLikeTheirKinds) {
    auto leaf = std::make_shared<Leaf>();
    Value a = Value::From(leaf);
    // Boxes the same object through a pointer to its base, to show that neither the type nor the
    // identity depends on the pointer it came through.
    Value b = Value::From(std::shared_ptr<Base>(leaf));
    EXPECT_EQ(a.Type(), &TypeOf<Leaf>());  // the exact type travels with the object
    EXPECT_EQ(b.Type(), &TypeOf<Leaf>());
    EXPECT_EQ(a, b);                                      // the same object
    // Boxed class objects compare by identity, so equal contents are not enough; the numbers and
    // strings below compare by content.
    EXPECT_NE(Value::From(Leaf{}), Value::From(Leaf{}));  // two objects
    EXPECT_EQ(Value::From(1), Value::From(1));
    // The boxed types have to match as well: an int32 1 is not an int64 1.
    EXPECT_NE(Value::From(1), Value::From(std::int64_t{1}));
    EXPECT_EQ(Value::From(std::string("ab")), Value::From("ab"));
    // Differs from the C++ operator, for which NaN is never equal to itself.
    EXPECT_EQ(Value::From(NAN), Value::From(NAN));
    EXPECT_EQ(Value::From(0.0f), Value::From(-0.0f));
    // Equal values must hash alike. 0.0f and -0.0f differ in their sign bit, so a hash over the
    // raw bytes would break this.
    EXPECT_EQ(Value::From(0.0f).Hash(), Value::From(-0.0f).Hash());
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value::From(0));
    // Get converts no numbers: a boxed int32 cannot be read as a float.
    EXPECT_THROW(Value::From(1).Get<float>(), ReflectionException);
    // Cast follows the platform's rules: a derived object is a base, a number is not a float.
    EXPECT_TRUE(Rw::Reflection::CanCast<std::shared_ptr<Base>>(a));
    // The result must point at the Base part of the original leaf, not at a copy.
    EXPECT_EQ(Rw::Reflection::Cast<std::shared_ptr<Base>>(a).get(), static_cast<Base*>(leaf.get()));
    EXPECT_THROW(Rw::Reflection::Cast<float>(Value::From(1)), ReflectionException);
    // A null cast to a number gives zero, just as a null stored into an int32 field does.
    EXPECT_EQ(Rw::Reflection::Cast<std::int32_t>(Value()), 0);
}

}  // namespace
}  // namespace rwtest::refl

/*
 * A set of small classes with fixed, easily recognised answers, used to exercise patch hooks and
 * script bindings. Constructors and methods name themselves and their arguments in a hook line
 * before their own work, so that line has to stay first when a body changes. HotTest::Test calls a
 * sample of them and logs the answers, while the BindScript functions at the end register classes
 * with Lua, base classes ahead of the classes derived from them.
 */
#include "script/hot_test.h"

#include "platform/base/debug_log.h"
#include "script/lua/script_binder.h"

// Explicit instantiation emits the members of these two specialisations in this unit, whether or
// not the code here uses them.
template class HotTemplate3<int>;
template class HotTemplate4<std::string>;

HotTestBase::HotTestBase() {
    RW_PATCH_CTOR(HotTestBase);
}

std::string HotTestBase::CallInter1() {
    RW_PATCH(HotTestBase, CallInter1);
    return "CallInter1";
}

int HotTestBase::Value() {
    RW_PATCH(HotTestBase, Value);
    return m_value;
}

void HotTestBase::SetValue(int value) {
    RW_PATCH(HotTestBase, SetValue, value);
    m_value = value;
}

HotTest::HotTest() {
    RW_PATCH_CTOR(HotTest);
}

HotTest::HotTest(int value) {
    // The 1 tells this constructor's hook apart from that of the default constructor. The value is
    // then written straight to m_value, so SetValue and its hook are not involved.
    RW_PATCH_CTOR_OVERLOAD(HotTest, 1, value);
    m_value = value;
}

std::string HotTest::CallInter1() {
    RW_PATCH(HotTest, CallInter1);
    return "HotTest CallInter1";
}

// The offset differs from the static variant's, so a result shows which one ran: 1 gives 100001
// here and 200001 there.
int HotTest::TransValue(int value) {
    RW_PATCH(HotTest, TransValue, value);
    return value + 100000;
}

int HotTest::TransValueStatic(int value) {
    RW_PATCH_STATIC(HotTest, TransValueStatic, value);
    return value + 200000;
}

// The text depends on T through std::to_string: the int 3 ends in "=3", the float 3 in
// "=3.000000".
template <class T>
std::string HotTest::Format(T value) {
    RW_PATCH_TEMPLATE(HotTest, Format, (T), value);
    return "pppppppppppp=" + std::to_string(value);
}
// The template body is visible only in this source file, so other units can link only against the
// types listed here. A further type needs its own line.
template std::string HotTest::Format<int>(int);
template std::string HotTest::Format<float>(float);

// An empty delegate is skipped without an error; otherwise the callback runs before this method
// returns.
void HotTest::CallBack(const Delegate<void(int)>& callback, int value) {
    RW_PATCH(HotTest, CallBack, callback, value);
    if (callback) callback(value);
}

void HotTest::CallBackFloat(const Delegate<void(float)>& callback, float value) {
    RW_PATCH(HotTest, CallBackFloat, callback, value);
    if (callback) callback(value);
}

void HotTest::Test() {
    RW_PATCH_STATIC(HotTest, Test);
    HotTest test(5);
    HotTemplate1 one;
    HotTemplate2 two;
    HotTemplate3<int> three;
    HotTemplate5 five;
    // The braces evaluate the calls from left to right and finish them all before the first line
    // is logged. TransValue(1) contributes "100001", and Format(3) deduces T as int.
    const std::string answers[] = {test.CallInter1(),
                                   std::to_string(test.TransValue(1)),
                                   std::to_string(TransValueStatic(1)),
                                   test.Format(3),
                                   one.DoSomoting1(),
                                   two.DoSomoting1(),
                                   three.DoSomoting1(),
                                   five.DoSomoting1(),
                                   HotTest2("HotTest2").Name()};
    for (const auto& answer : answers)
        engine::Debug::Log(answer);
}

// The name is copied into the member, not moved, because the hook line in the body still passes it
// on.
HotTest2::HotTest2(std::string name) : m_name(name) {
    RW_PATCH_CTOR(HotTest2, name);
}

std::string HotTest2::Name() {
    RW_PATCH(HotTest2, Name);
    return m_name;
}

// Answers the same text for the whole class, whatever name an instance was given.
std::string HotTest2::StaticName() {
    RW_PATCH_STATIC(HotTest2, StaticName);
    return "HotTest2";
}

std::string HotTemplate::DoSomoting1() {
    RW_PATCH(HotTemplate, DoSomoting1);
    return "HotTemplate DoSomoting1";
}

std::string HotTemplate::DoSomoting2() {
    RW_PATCH(HotTemplate, DoSomoting2);
    return "HotTemplate DoSomoting2";
}

std::string HotTemplate1::DoSomoting1() {
    RW_PATCH(HotTemplate1, DoSomoting1);
    return "HotTemplate1 DoSomoting1";
}

std::string HotTemplate1::DoSomoting2() {
    RW_PATCH(HotTemplate1, DoSomoting2);
    return "HotTemplate1 DoSomoting2";
}

std::string HotTemplate2::DoSomoting1() {
    RW_PATCH(HotTemplate2, DoSomoting1);
    return "HotTemplate2 DoSomoting1";
}

std::string HotTemplate2::DoSomoting2() {
    RW_PATCH(HotTemplate2, DoSomoting2);
    return "HotTemplate2 DoSomoting2";
}

std::string HotTemplate5::DoSomoting1() {
    RW_PATCH(HotTemplate5, DoSomoting1);
    return "HotTemplate5 DoSomoting1";
}

void HotTestBase::BindScript(ScriptBinder& b) {
    b.Class<HotTestBase>()
        .Method("CallInter1", &HotTestBase::CallInter1)
        .Property("Value", &HotTestBase::Value, &HotTestBase::SetValue);
}

// The base is bound first so that it is registered when Base refers to it; Value and CallInter1
// reach scripts through that link. Of Format only the int instantiation is registered here.
void HotTest::BindScript(ScriptBinder& b) {
    b.Bind<HotTestBase>();
    b.Class<HotTest>()
        .Base<HotTestBase>()
        .Constructor<>()
        .Constructor<int>()
        .Method("TransValue", &HotTest::TransValue)
        .Static("TransValueStatic", &HotTest::TransValueStatic)
        .Method("Format", &HotTest::Format<int>)
        .Method("CallBack", &HotTest::CallBack)
        .Method("CallBackFloat", &HotTest::CallBackFloat)
        .Static("Test", &HotTest::Test);
}

void HotTest2::BindScript(ScriptBinder& b) {
    b.Class<HotTest2>()
        .Constructor<std::string>()
        .Method("Name", &HotTest2::Name)
        .Static("StaticName", &HotTest2::StaticName);
}

// No constructor is registered, so this binding alone gives scripts the methods but no way to make
// an instance.
void HotTemplate::BindScript(ScriptBinder& b) {
    b.Class<HotTemplate>()
        .Method("DoSomoting1", &HotTemplate::DoSomoting1)
        .Method("DoSomoting2", &HotTemplate::DoSomoting2);
}

// Adds only a constructor; both methods are found through the HotTemplate binding, which therefore
// has to come first.
void HotTemplate1::BindScript(ScriptBinder& b) {
    b.Bind<HotTemplate>();
    b.Class<HotTemplate1>().Base<HotTemplate>().Constructor<>();
}

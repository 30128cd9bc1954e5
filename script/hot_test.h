#pragma once
// Sample classes for the script patch hooks: one of every kind of member a patch may replace
// (properties, constructors, instance and static operations, generic classes and operations,
// callbacks with int and float arguments). Nothing in the game creates or calls them.

#include <string>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"

class ScriptBinder;

class HotTestBase {
public:
    HotTestBase();
    virtual ~HotTestBase() = default;

    virtual std::string CallInter1();
    int Value();
    void SetValue(int value);

    static void BindScript(ScriptBinder& b);

protected:
    int m_value = 0;
};

class HotTest : public HotTestBase {
public:
    HotTest();
    explicit HotTest(int value);

    std::string CallInter1() override;
    RW_PATCH_BASE(HotTest, HotTestBase, CallInter1, std::string());
    int TransValue(int value);
    static int TransValueStatic(int value);
    // "pppppppppppp={0}" with the value.
    template <class T>
    std::string Format(T value);
    void CallBack(const Delegate<void(int)>& callback, int value);
    void CallBackFloat(const Delegate<void(float)>& callback, float value);
    // Builds the samples and logs their answers.
    static void Test();

    static void BindScript(ScriptBinder& b);
};

class HotTest2 {
public:
    explicit HotTest2(std::string name);

    std::string Name();
    static std::string StaticName();

    static void BindScript(ScriptBinder& b);

private:
    std::string m_name;
};

// The interface; its operations have bodies of their own, which the implementations' base stubs
// reach.
class HotTemplate {
public:
    virtual ~HotTemplate() = default;
    virtual std::string DoSomoting1();
    virtual std::string DoSomoting2();

    static void BindScript(ScriptBinder& b);
};

class HotTemplate1 : public HotTemplate {
public:
    std::string DoSomoting1() override;
    std::string DoSomoting2() override;
    RW_PATCH_BASE(HotTemplate1, HotTemplate, DoSomoting1, std::string());

    static void BindScript(ScriptBinder& b);
};

class HotTemplate2 : public HotTemplate {
public:
    std::string DoSomoting1() override;
    std::string DoSomoting2() override;
};

template <class T>
class HotTemplate3 : public HotTemplate {
public:
    std::string DoSomoting1() override {
        RW_PATCH(HotTemplate3<T>, DoSomoting1);
        return "HotTemplate3 DoSomoting1";
    }
    std::string DoSomoting2() override {
        RW_PATCH(HotTemplate3<T>, DoSomoting2);
        return "HotTemplate3 DoSomoting2";
    }
    T value{};
};

template <class T>
class HotTemplate4 : public HotTemplate {
public:
    std::string DoSomoting1() override {
        RW_PATCH(HotTemplate4<T>, DoSomoting1);
        return "HotTemplate4 DoSomoting1";
    }
    std::string DoSomoting2() override {
        RW_PATCH(HotTemplate4<T>, DoSomoting2);
        return "HotTemplate4 DoSomoting2";
    }
    T Echo(T value) {
        RW_PATCH(HotTemplate4<T>, Echo, value);
        return value;
    }
};

class HotTemplate5 : public HotTemplate4<std::string> {
public:
    std::string DoSomoting1() override;
};

extern template class HotTemplate3<int>;
extern template class HotTemplate4<std::string>;

#pragma once
// A real Lua VM with one bound module, and table-driven checks: each case is a Lua expression and
// the text C++ expects it to give (tostring of the result), or the start of the error it raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_modules.h"
#include "script/lua/script_binder.h"

namespace bindings_test {

struct Case {
    std::string expression;  // Lua, e.g. "CS.GameUtility.Base64Encode('abc')"
    std::string expected;    // tostring of its value, or, for an error, a piece of the message
    bool raises = false;
};

class BindingTest : public ::testing::Test {
public:
    BindingTest() { lua::AddNativeModules(env); }

    std::string Eval(const std::string& expression) {
        const auto results = env.DoString("return tostring(" + expression + ")", "case");
        return results.empty() ? std::string() : results[0].As<std::string>();
    }
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            if (c.raises) {
                try {
                    env.DoString(c.expression, "case");
                    ADD_FAILURE() << c.expression << ": no error";
                } catch (const lua::LuaException& e) {
                    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                        << c.expression << ": " << e.what();
                }
                continue;
            }
            try {
                EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
            } catch (const lua::LuaException& e) {
                ADD_FAILURE() << c.expression << ": " << e.what();
            }
        }
    }

    lua::LuaEnv env;
};

}  // namespace bindings_test

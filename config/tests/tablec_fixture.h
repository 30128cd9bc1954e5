#pragma once
// Runs the real tablec program in a scratch folder: exit code, what it printed on stderr and the
// files it wrote.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

#ifdef RW_TABLEC_PATH
namespace configtest {

class TablecTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    int Run(const std::string& args, std::string* err = nullptr) {
        std::string cmd = std::string(engine::test::BinaryDir()) + "/" RW_TABLEC_PATH " " + args + " 2>" +
                          (dir / "err.txt").string() + " >/dev/null";
        int rc = std::system(cmd.c_str());
        if (err) {
            std::ifstream in(dir / "err.txt");
            err->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return rc;
    }
    std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::test::ScratchDir scratch;
    std::filesystem::path dir = scratch.Path();
};

}  // namespace configtest
#endif

// The window manager's path list ("UIPath" and the entity lists): any text gives one entry a line;
// names and paths hold no line break, no carriage return and no "="; a line without "=" gives an
// empty name and path; writing the entries back as lines reads back the same.
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "ui/framework/windows/window_manager.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("demo", fuzz::AsBytes("MainWindow=Assets/Art/Prefab/UI/DemoMainWindow.prefab\r\n# a note\r\n"
                              "PikemanModel=Assets/Art/Prefab/Models/Pikeman.prefab\r\n"));
    add("odd", fuzz::AsBytes("a=b=c\n\n=\nq=\n\r\r\n"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText({data, size});
    const auto lines = WindowManager::SplitPathList(text);
    std::size_t breaks = 0;
    for (char c : text)
        if (c == '\n') ++breaks;
    if (lines.size() != breaks + 1) fuzz::Fail("not one entry a line");
    std::string written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [name, path] = lines[i];
        if (name.find_first_of("\r\n=") != std::string::npos ||
            path.find_first_of("\r\n=") != std::string::npos)
            fuzz::Fail("an entry holds a separator");
        if (i) written += "\n";
        written += name + "=" + path;
    }
    // Entries read from a written list are the same (an empty entry, written as "=", reads back
    // empty).
    const auto again = WindowManager::SplitPathList(written);
    fuzz::ExpectSame(lines, again, "the path list");
    return 0;
}

/*
 * Builds file paths and URLs by plain joining, and keeps the persistent data folder in a static
 * string after the first non-empty answer.
 */
#include "net/http/path_vexa.h"

#include "platform/base/application.h"

namespace Rw::Tool {

std::string PathVexa::m_cached_persistent;

const std::string& PathVexa::cached_persistent() {
    if (m_cached_persistent.empty()) m_cached_persistent = engine::Application::PersistentDataPath();
    return m_cached_persistent;
}

std::string PathVexa::GetPersistentWrite(const std::string& file) {
    return cached_persistent() + "/" + file;
}

std::string PathVexa::FileToWeb(const std::string& file) {
    const engine::RuntimePlatform platform = engine::Application::Platform();
    if (engine::Application::IsEditor() || platform == engine::RuntimePlatform::WindowsPlayer)
        return "file:///" + file;
    return "file://" + file;
}

bool PathVexa::IsStreaming(std::string_view url) {
    return url.find("file://") != std::string_view::npos;
}

std::string PathVexa::FormatABPath(std::string dst) {
    for (const std::string_view text : removelist) {
        // The search goes on behind the "_" just written; the three-byte "！" also shrinks to one.
        for (std::size_t at = dst.find(text); at != std::string::npos; at = dst.find(text, at + 1))
            dst.replace(at, text.size(), "_");
    }
    return dst;
}

}  // namespace Rw::Tool

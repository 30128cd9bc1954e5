#pragma once
// Assets read as bytes from the content root (the demo content by default). Asset paths come from
// tables and scripts, so a path must stay inside the root: absolute paths and ".." are refused.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& message, std::string path)
        : std::runtime_error(message), m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// $RW_CONTENT when set, otherwise "demo" in the current directory; made absolute when first read.
class ContentRoot {
public:
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& root);
    static void Reset();  // back to the default
};

// An engine object, so the asset loader can hand it out like any other asset; one it handed over
// as a plain Object* is shared again with shared_from_this().
class TextAsset : public Object, public std::enable_shared_from_this<TextAsset> {
public:
    // `name` is the file name without its extension.
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {
        Object::SetName(std::move(name));
    }
    TextAsset(const TextAsset& other) = default;

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()}; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads "<content root>/<path>". Throws AssetError "asset not found: <path>" when there is no such
// file, and "asset path outside the content root: <path>" for an absolute, empty or ".." path.
TextAsset LoadTextAsset(std::string_view path);

}  // namespace engine

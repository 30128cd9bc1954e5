/*
 * Turns a mesh into bytes and back, in memory or through a file, and checks the byte windows used
 * for record arrays. Saving writes what Serialize returns and nothing more, so loading can read
 * the whole file and hand it to BytesToMesh.
 */
#include "config/serialize_help.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/serialize/binary_reader_extend.h"
#include "foundation/serialize/binary_writer_extend.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"

namespace VexaLib {

namespace {

// The streams give no cause, so the code is a fixed io_error and `what` names the step that
// failed.
[[noreturn]] void ThrowFileError(const char* what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path, std::make_error_code(std::errc::io_error));
}

}  // namespace

std::vector<std::uint8_t> SerializeHelp::Serialize(const engine::Mesh* mesh) {
    std::vector<std::uint8_t> bytes;
    Rw::Serialize::RwBinaryWriter writer(bytes);
    BinaryWriter_Extend::WriteMesh(writer, mesh);
    writer.Flush();
    return bytes;
}

void SerializeHelp::SaveSerialize(const engine::Mesh* mesh, const std::filesystem::path& filepath) {
    // Encoding comes before the open: if it throws, an existing file has not yet been truncated.
    const std::vector<std::uint8_t> bytes = Serialize(mesh);
    std::ofstream file(filepath, std::ios::binary | std::ios::trunc);
    if (!file) ThrowFileError("cannot create the mesh file", filepath);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the check after it also catches a failure
    // there.
    file.close();
    if (!file) ThrowFileError("cannot write the mesh file", filepath);
}

engine::Mesh SerializeHelp::BytesToMesh(std::span<const std::uint8_t> bytes) {
    Rw::Serialize::RwBinaryReader reader(bytes);
    return BinaryReader_Extend::ReadMesh(reader);
}

engine::Mesh SerializeHelp::FileToMesh(const std::filesystem::path& filepath) {
    if (!std::filesystem::exists(filepath))
        throw std::filesystem::filesystem_error("mesh file not found", filepath,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    std::ifstream file(filepath, std::ios::binary);
    if (!file) ThrowFileError("cannot open the mesh file", filepath);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (file.bad()) ThrowFileError("cannot read the mesh file", filepath);
    return BytesToMesh(bytes);
}

void SerializeHelp::CheckWindow(std::size_t size, std::size_t offset, std::size_t length) {
    // Testing the offset first keeps `size - offset` from wrapping, and offset + length, which
    // could overflow, is never computed. With size 10 and offset 8, length 2 passes and 3 throws.
    if (offset > size || length > size - offset)
        throw Rw::ArgumentException("The window of " + std::to_string(length) + " bytes at offset " +
                                        std::to_string(offset) + " runs past the end of the " +
                                        std::to_string(size) + " bytes.",
                                    "length");
}

}  // namespace VexaLib

#pragma once
// The area mesh files ("Assets/Art/Art_WorldMap/Mesh/<id>.txt"): one mesh in the mesh byte form.
// A file that ends early, or whose triangles index past its vertices, is refused with an error
// naming the file (an empty mesh record, the single byte 1, is a valid empty mesh).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/mesh.h"

class AreaMeshFile {
public:
    AreaMeshFile() = delete;
    // The mesh, or null after logging why the file was refused.
    static std::shared_ptr<engine::Mesh> Read(std::span<const std::uint8_t> bytes, const std::string& name);
    // The reason the bytes are refused, or empty when they hold a sound mesh record.
    static std::string Check(std::span<const std::uint8_t> bytes);
};

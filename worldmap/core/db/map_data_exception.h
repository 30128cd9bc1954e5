#pragma once
// The error of the world-map database reader and writer: what is wrong, in which table and at
// which byte of the file.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Game::DB {

class MapDataException : public std::runtime_error {
public:
    MapDataException(std::string table, std::size_t offset, const std::string& what)
        : std::runtime_error("table " + table + " at byte " + std::to_string(offset) + ": " + what),
          m_table(std::move(table)),
          m_offset(offset) {}

    const std::string& Table() const { return m_table; }
    std::size_t Offset() const { return m_offset; }

private:
    std::string m_table;
    std::size_t m_offset;
};

}  // namespace Game::DB

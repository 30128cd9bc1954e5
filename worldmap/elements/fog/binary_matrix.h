#pragma once
// A world-size bit matrix of one fog layer: cell (x, y) is bit x mod 32 of word (x / 32, y); a set
// bit is visible. Reads outside answer false, writes outside are ignored.

#include <cstdint>
#include <memory>
#include <vector>

class BinaryMatrix {
public:
    BinaryMatrix(std::int32_t xSize, std::int32_t ySize);

    bool Get(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= xSize || y >= ySize) return false;
        return GetBitValue(matrix[Word(x, y)], x & 31);
    }
    void Set(std::int32_t x, std::int32_t y, bool value) {
        if (x < 0 || y < 0 || x >= xSize || y >= ySize) return;
        std::int32_t& word = matrix[Word(x, y)];
        word = SetBitValue(word, x & 31, value);
    }
    std::int32_t XSize() const { return xSize; }
    std::int32_t YSize() const { return ySize; }

    // Copies every word into target and answers it; a missing target or one of another size is
    // replaced by a new matrix of this size.
    std::unique_ptr<BinaryMatrix> DeepCopy(std::unique_ptr<BinaryMatrix> target) const;
    void Clear();

    static bool GetBitValue(std::int32_t value, std::int32_t index) {
        if (index < 0 || index >= 32) return false;
        return (static_cast<std::uint32_t>(value) >> index) & 1u;
    }
    static std::int32_t SetBitValue(std::int32_t value, std::int32_t index, bool bit) {
        if (index < 0 || index > 31) return value;
        const std::uint32_t mask = 1u << index;
        const std::uint32_t v = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(bit ? (v | mask) : (v & ~mask));
    }

    // Sets bits [x0, x1) of row y (x clamped to the matrix): the rasterisation's inner fill.
    void SetRun(std::int32_t y, std::int32_t x0, std::int32_t x1);
    const std::vector<std::int32_t>& Words() const { return matrix; }

    std::int32_t xSize;
    std::int32_t ySize;
    std::int32_t matrixXSize;
    std::vector<std::int32_t> matrix;  // row y holds words [y * matrixXSize, (y + 1) * matrixXSize)

private:
    std::size_t Word(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(matrixXSize) +
               static_cast<std::size_t>(x >> 5);
    }
};

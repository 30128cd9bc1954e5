/*
 * Sizes, copies, clears and fills by rows a bit matrix packed 32 cells to a word. Each row starts
 * on a fresh word, so SetRun can work on whole words.
 */
#include "worldmap/elements/fog/binary_matrix.h"

#include <algorithm>
#include <cstring>

// Negative sizes become 0, and the words per row round up: a width of 33 takes 2 words.
BinaryMatrix::BinaryMatrix(std::int32_t xSize_, std::int32_t ySize_)
    : xSize(std::max(0, xSize_)),
      ySize(std::max(0, ySize_)),
      matrixXSize((xSize + 31) / 32),
      matrix(static_cast<std::size_t>(matrixXSize) * static_cast<std::size_t>(ySize), 0) {}

std::unique_ptr<BinaryMatrix> BinaryMatrix::DeepCopy(std::unique_ptr<BinaryMatrix> target) const {
    if (!target || target->xSize != xSize || target->ySize != ySize)
        target = std::make_unique<BinaryMatrix>(xSize, ySize);
    if (!matrix.empty())
        std::memcpy(target->matrix.data(), matrix.data(), matrix.size() * sizeof(std::int32_t));
    return target;
}

void BinaryMatrix::Clear() {
    std::fill(matrix.begin(), matrix.end(), 0);
}

void BinaryMatrix::SetRun(std::int32_t y, std::int32_t x0, std::int32_t x1) {
    if (y < 0 || y >= ySize) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, xSize);
    // An empty run must stop here, since the masks below rely on x1 - 1 being a cell of the run.
    if (x0 >= x1) return;
    std::uint32_t* row =
        reinterpret_cast<std::uint32_t*>(matrix.data()) + static_cast<std::size_t>(y) * matrixXSize;
    // For x0 = 5 and x1 = 40, w0 is 0 and w1 is 1; first holds bits 5 to 31 and last holds bits 0
    // to 7.
    const std::int32_t w0 = x0 >> 5;
    const std::int32_t w1 = (x1 - 1) >> 5;
    const std::uint32_t first = ~0u << (x0 & 31);
    const std::uint32_t last = ~0u >> (31 - ((x1 - 1) & 31));
    // Within one word both ends apply at once; setting the masks separately would set bits outside
    // the run.
    if (w0 == w1) {
        row[w0] |= first & last;
        return;
    }
    row[w0] |= first;
    for (std::int32_t w = w0 + 1; w < w1; ++w)
        row[w] = ~0u;
    row[w1] |= last;
}

// Texture2D::PackTextures: a shelf packer over RGBA8 pixels.
#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/render/texture.h"

namespace engine {
namespace {

struct Placed {
    int x = 0;
    int y = 0;
};

// Sides of each texture at `scale` (1, 1/2, 1/4 ...), at least one pixel; empty ones stay 0.
struct Item {
    // Position in the caller's list. Sorting reorders the items, so this leads back to the right
    // texture, placement and rectangle.
    std::size_t index = 0;
    int width = 0;
    int height = 0;
};

// Shelves left to right, bottom to top, tallest first. False when the items do not fit.
bool Shelve(const std::vector<Item>& items, int padding, int width, int height, std::vector<Placed>& out) {
    int x = 0, y = 0, shelf = 0;
    for (const Item& item : items) {
        if (item.width == 0) continue;
        if (item.width > width) return false;
        // Padding counts only between items, not at the right edge: with width 64 and padding 2,
        // two items of width 31 sit at 0 and 33 and end exactly at 64.
        if (x > 0 && x + item.width > width) {
            y += shelf + padding;
            x = 0;
            shelf = 0;
        }
        if (y + item.height > height) return false;
        out[item.index] = {x, y};
        x += item.width + padding;
        // The shelf is as high as its tallest item, and the next shelf starts above that plus the
        // padding.
        shelf = std::max(shelf, item.height);
    }
    return true;
}

// Rounds down but keeps a thin side visible: 5 / 4 gives 1, and 3 / 4 would give 0 but is raised
// to 1.
int Scaled(int side, int divisor) {
    return side == 0 ? 0 : std::max(1, side / divisor);
}

}  // namespace

std::vector<Rect> Texture2D::PackTextures(const std::vector<const Texture2D*>& textures, int padding,
                                          int maximumAtlasSize) {
    padding = std::max(padding, 0);
    maximumAtlasSize = std::clamp(maximumAtlasSize, 1, kMaxSize);
    std::vector<Rect> rects(textures.size(), Rect::Zero());
    std::vector<Placed> placed(textures.size());
    std::vector<Item> items;
    int width = std::clamp(m_width, 1, maximumAtlasSize);
    int height = std::clamp(m_height, 1, maximumAtlasSize);
    // Each scale starts again from the atlas's own size, so a smaller scale may end in a smaller
    // atlas. This texture is not changed inside the loop, so the exception below leaves it as it
    // was.
    for (int divisor = 1;; divisor *= 2) {
        items.clear();
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const Texture2D* t = textures[i];
            if (t && t->m_width > 0 && t->m_height > 0)
                items.push_back({i, Scaled(t->m_width, divisor), Scaled(t->m_height, divisor)});
        }
        // Stable, so textures of equal height keep the caller's order and the layout is
        // repeatable.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.height > b.height; });
        int w = width, h = height;
        bool fits = Shelve(items, padding, w, h, placed);
        while (!fits && (w < maximumAtlasSize || h < maximumAtlasSize)) {
            // The shorter side doubles, width first on a tie: 64 x 64 becomes 128 x 64, then 128 x
            // 128. The cap may cut the last step short.
            if (w <= h && w < maximumAtlasSize)
                w = std::min(w * 2, maximumAtlasSize);
            else
                h = std::min(h * 2, maximumAtlasSize);
            fits = Shelve(items, padding, w, h, placed);
        }
        if (fits) {
            width = w;
            height = h;
            break;
        }
        // Every item is one pixel at most and still no fit: nothing smaller can be tried.
        if (std::all_of(items.begin(), items.end(),
                        [](const Item& i) { return i.width <= 1 && i.height <= 1; }))
            throw std::invalid_argument("PackTextures: the textures do not fit the largest atlas");
    }
    // Built apart from m_pixels, so this texture can itself be among the sources. Space not
    // covered by an item stays transparent black.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                     0);
    for (const Item& item : items) {
        const Texture2D& src = *textures[item.index];
        const Placed at = placed[item.index];
        for (int y = 0; y < item.height; ++y) {
            // Nearest-pixel sampling: a source height of 8 drawn at 4 reads rows 0, 2, 4 and 6. At
            // full scale, sy equals y.
            const int sy = static_cast<int>(static_cast<long long>(y) * src.m_height / item.height);
            for (int x = 0; x < item.width; ++x) {
                const int sx = static_cast<int>(static_cast<long long>(x) * src.m_width / item.width);
                const std::size_t from = src.Offset(sx, sy);
                const std::size_t to = (static_cast<std::size_t>(at.y + y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(at.x + x)) *
                                       4;
                std::copy_n(src.m_pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                            pixels.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
        // The rectangle covers the drawn pixels without padding: an item 32 wide at x = 64 in an
        // atlas 128 wide gets x 0.5 and width 0.25.
        rects[item.index] = Rect{static_cast<float>(at.x) / static_cast<float>(width),
                                 static_cast<float>(at.y) / static_cast<float>(height),
                                 static_cast<float>(item.width) / static_cast<float>(width),
                                 static_cast<float>(item.height) / static_cast<float>(height)};
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return rects;
}

}  // namespace engine

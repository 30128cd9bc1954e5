/*
 * Turns the running scene into flat rectangles and fills them into a CPU picture back to front.
 * Paint builds the clip, takes the culled and sorted items from Gather and passes them in order to
 * Draw, which asks ColorOf for the colour at that moment. Nothing is kept between calls, and an
 * item holds a bare renderer pointer, so use the items before the scene can destroy their
 * renderers.
 */
#include "platform/render/renderer_picture.h"

#include <algorithm>
#include <array>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/material.h"
#include "platform/render/sorting_layer.h"

namespace engine {

// The distance comparison is reversed: with equal layer and order, 30 sorts before 10, so the
// nearer one is painted over the farther.
bool RendererPicture::SortKey::operator<(const SortKey& other) const {
    if (layerValue != other.layerValue) return layerValue < other.layerValue;
    if (order != other.order) return order < other.order;
    return distance > other.distance;
}

std::vector<RendererPicture::Item> RendererPicture::Gather(const Camera& camera, Rect area) {
    std::vector<Item> items;
    Player* player = Player::Current();
    if (!player) return items;
    for (GameObject* root : player->GetScene().RootObjects())
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
            const GameObject* go = renderer->GetGameObject();
            if (!renderer->Enabled() || !go->ActiveInHierarchy() || go->IsMarkedForDestroy()) continue;
            // The mask has one bit per layer, so layer 5 needs bit 5. The & 31 keeps the shift
            // count within 0..31.
            if (!((camera.CullingMask() >> (go->Layer() & 31)) & 1)) continue;
            const Bounds bounds = renderer->GetBounds();
            const Vector3 size = bounds.Size();
            // Only bounds without extent on all three axes are skipped; a flat quad still counts.
            if (size.x <= 0.0f && size.y <= 0.0f && size.z <= 0.0f) continue;
            const float distance = camera.WorldToViewportPoint(bounds.center).z;
            if (distance < camera.NearClipPlane() || distance > camera.FarClipPlane()) continue;
            const Vector3 lo = bounds.Min();
            const Vector3 hi = bounds.Max();
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bool inFront = true;
            // The bits of i pick the high or low side per axis: i = 5 (binary 101) gives hi.x,
            // lo.y, hi.z.
            for (int i = 0; i < 8 && inFront; ++i) {
                const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
                const Vector3 v = camera.WorldToViewportPoint(corner);
                // One corner level with or behind the camera drops the whole renderer, as its
                // projection gives no usable rectangle edge.
                if (v.z <= 0.0f) {
                    inFront = false;
                    break;
                }
                // With area.x 100 and width 200, a viewport x of 0.25 lands at 150. Values outside
                // 0..1 land outside the area and are not trimmed here.
                const float px = area.x + v.x * area.width;
                const float py = area.y + v.y * area.height;
                // Seeding from the first corner keeps the initial zeros from stretching the
                // rectangle to the picture's origin.
                if (i == 0) {
                    x0 = x1 = px;
                    y0 = y1 = py;
                } else {
                    x0 = std::min(x0, px);
                    x1 = std::max(x1, px);
                    y0 = std::min(y0, py);
                    y1 = std::max(y1, py);
                }
            }
            if (!inFront) continue;
            items.push_back({renderer, Rect{x0, y0, x1 - x0, y1 - y0},
                             SortKey{SortingLayer::GetLayerValueFromName(renderer->SortingLayerName()),
                                     renderer->SortingOrder(), distance}});
        }
    // Stable, so equal keys keep the order of the scene walk.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    return items;
}

Color RendererPicture::ColorOf(const Renderer& renderer) {
    if (renderer.HasPropertyBlock()) {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        // A block without the colour falls through to the material.
        if (block.HasProperty(Material::kColor)) return block.GetColor(Material::kColor);
    }
    if (const auto material = renderer.SharedMaterial(); material && material->HasProperty(Material::kColor))
        return material->GetColor();
    return Color::White();
}

void RendererPicture::Draw(Texture2D& picture, raster::PixelClip clip, const Item& item) {
    raster::FillRect(picture, clip, item.area, ColorOf(*item.renderer));
}

void RendererPicture::Paint(const Camera& camera, Texture2D& picture, Rect area) {
    const raster::PixelClip clip = raster::PixelClip::Of(picture).Cover(area);
    for (const Item& item : Gather(camera, area))
        Draw(picture, clip, item);
}

}  // namespace engine

/*
 * Keeps the meshes of UI graphics up to date and fills them with quads. Changing the stored colour
 * or the sprite goes through SetVerticesDirty, which sets a flag and, with a running player,
 * queues the graphic. The queue runs after LateUpdate, layouts first, and calls Rebuild on the
 * graphics still dirty. Rebuild takes the vertices from the virtual OnPopulateMesh and passes them
 * through the mesh modifiers; Mesh() does the same at once for a reader that cannot wait.
 */
#include "platform/ui/graphic.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/shader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_kind.h"
#include "platform/ui/layout_queue.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// The graphics marked dirty during a frame, rebuilt after its LateUpdate pass (after layouts).
class GraphicRebuildQueue final : public PlayerService {
public:
    // Keeps one entry per graphic however often it is marked, by a linear search of the pending
    // list.
    void Mark(Graphic* graphic) {
        for (const Ref<Graphic>& pending : m_graphics)
            if (pending.Get() == graphic) return;
        m_graphics.emplace_back(graphic);
    }
    void Run() {
        // Layouts come first because they may resize rectangles; graphics they mark are still
        // caught by the swap that follows.
        RunLayouts();
        std::vector<Ref<Graphic>> graphics;
        // The loop works on a list of its own, so a graphic marked during a rebuild goes into the
        // emptied member without disturbing the iteration, and waits for the next run.
        graphics.swap(m_graphics);
        for (const Ref<Graphic>& pending : graphics)
            if (Graphic* graphic = pending.Get();
                graphic && !graphic->IsMarkedForDestroy() && graphic->VerticesDirty())
                graphic->Rebuild();
    }
    void AfterLateUpdate() override { Run(); }

private:
    // LayoutRebuilder::RebuildPending, through the layout queue found once while this queue is
    // the running player's own (both go with the player).
    void RunLayouts() {
        Player* player = Player::Current();
        if (!player) return;
        if (player != m_layoutsOf) {
            PlayerService& layouts = layout_detail::LayoutQueueOf(*player);
            // The pointer is cached only when this queue is the one the player itself holds, since
            // only then do both share the player's lifetime. Otherwise the layout queue is looked
            // up again on each run.
            if (player->FindService<GraphicRebuildQueue>() != this) {
                layout_detail::RunLayoutQueue(layouts);
                return;
            }
            m_layoutsOf = player;
            m_layouts = &layouts;
        }
        layout_detail::RunLayoutQueue(*m_layouts);
    }

    std::vector<Ref<Graphic>> m_graphics;
    const Player* m_layoutsOf = nullptr;
    PlayerService* m_layouts = nullptr;
};

// A pixel-perfect overlay canvas draws one world unit a pixel: snapping happens in world space.
bool GraphicSnaps(const Canvas* canvas) {
    return canvas && canvas->PixelPerfect() && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
}

Vector2 GraphicSnapPoint(const Transform* t, Vector2 point) {
    // Rounds x and y in world space and converts back, leaving world z alone. Under a parent
    // offset of 0.4 at scale 1, local x 10 is world 10.4, rounds to 10 and returns as local 9.6.
    const Vector3 world = t->TransformPoint(Vector3{point.x, point.y, 0.0f});
    const Vector3 snapped{std::round(world.x), std::round(world.y), world.z};
    const Vector3 local = t->InverseTransformPoint(snapped);
    return {local.x, local.y};
}

}  // namespace

void Graphic::StoreColor(Color color) {
    if (m_color.Equals(color)) return;
    m_color = color;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const {
    // The walk starts at the graphic's own object and passes over disabled canvases, so a disabled
    // inner canvas leaves the graphic to the next enabled one above.
    for (const Transform* t = GetTransform(); t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        for (int i = 0, n = go->ComponentCount(); i < n; ++i)
            if (Canvas* canvas = ui_detail::ComponentAs<Canvas>(go->GetComponentAt(i));
                canvas && canvas->Enabled())
                return canvas;
    }
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = ui_detail::FirstComponentAs<RectTransform>(GetGameObject());
    if (!rect) return Rect{};
    const Rect r = rect->GetRect();
    if (!GraphicSnaps(GetCanvas())) return r;
    // The two corners are snapped separately, so the size can change as well as the position: with
    // no offset or scaling, edges at 0.4 and 10.6 become 0 and 11, a width of 11 instead of 10.2.
    const Vector2 min = GraphicSnapPoint(GetTransform(), {r.x, r.y});
    const Vector2 max = GraphicSnapPoint(GetTransform(), {r.x + r.width, r.y + r.height});
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    if (!GraphicSnaps(GetCanvas())) return point;
    return GraphicSnapPoint(GetTransform(), point);
}

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("UI/Default"));
        m->SetName("Default UI Material");
        return m;
    }();
    return material;
}

Material* Graphic::GetMaterial() const {
    return m_material ? m_material.get() : DefaultGraphicMaterial().get();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // Compares pointers, not contents: editing the material in place and setting it again does not
    // raise the material version.
    if (m_material == material) return;
    m_material = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    // Without a running player only the flag is set, and the mesh waits for Mesh() or a direct
    // Rebuild.
    if (Player* player = Player::Current()) player->GetService<GraphicRebuildQueue>().Mark(this);
}

void Graphic::Rebuild() {
    // Cleared before the mesh is filled, so that a mark made by OnPopulateMesh or a modifier
    // survives and leads to another rebuild.
    m_verticesDirty = false;
    const RectTransform* rect = ui_detail::FirstComponentAs<RectTransform>(GetGameObject());
    // The size this mesh is built for; Mesh() compares it with the current one to notice a resize
    // that set no flag.
    m_builtSize = rect ? Vector2{rect->GetRect().width, rect->GetRect().height} : Vector2{};
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    for (IMeshModifier* modifier : ui_detail::ComponentsAs<IMeshModifier>(GetGameObject())) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(modifier);
        // A modifier that is no Behaviour has no enabled state and is applied regardless.
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        modifier->ModifyMesh(m_mesh);
    }
}

const VertexHelper& Graphic::Mesh() {
    const RectTransform* rect = ui_detail::FirstComponentAs<RectTransform>(GetGameObject());
    const Vector2 size = rect ? Vector2{rect->GetRect().width, rect->GetRect().height} : Vector2{};
    if (m_verticesDirty || !(size == m_builtSize)) Rebuild();
    return m_mesh;
}

void Graphic::RebuildPending() {
    if (Player* player = Player::Current()) player->GetService<GraphicRebuildQueue>().Run();
}

void Graphic::AddQuad(VertexHelper& vh, Rect rect, Vector4 uv, Color32 color) {
    // Indices are relative to the vertices already present, so several quads can share one helper:
    // with 4 there, the triangles are 4, 5, 6 and 6, 7, 4.
    const int start = vh.CurrentVertCount();
    vh.AddVert(Vector3{rect.x, rect.y, 0.0f}, color, Vector4{uv.x, uv.y, 0.0f, 0.0f});
    vh.AddVert(Vector3{rect.x, rect.y + rect.height, 0.0f}, color, Vector4{uv.x, uv.w, 0.0f, 0.0f});
    vh.AddVert(Vector3{rect.x + rect.width, rect.y + rect.height, 0.0f}, color,
               Vector4{uv.z, uv.w, 0.0f, 0.0f});
    vh.AddVert(Vector3{rect.x + rect.width, rect.y, 0.0f}, color, Vector4{uv.z, uv.y, 0.0f, 0.0f});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    AddQuad(vh, GetPixelAdjustedRect(), Vector4{0.0f, 0.0f, 1.0f, 1.0f}, Color32::FromColor(m_color));
}

void Image::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (m_sprite == sprite) return;
    m_sprite = std::move(sprite);
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    const float spritePixels = m_sprite ? m_sprite->PixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so SetNativeSize
    // makes 64 sprite pixels 32 units wide.
    return spritePixels / reference;
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    const float pixelsPerUnit = PixelsPerUnit();
    const Rect rect = m_sprite->GetRect();
    RectTransform* rt = RectTransform::GetOrAdd(GetGameObject());
    // With both anchors at the same point, the size delta is the size itself rather than a
    // difference from the anchored span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(Vector2{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit});
}

std::shared_ptr<Texture2D> Image::MainTexture() const {
    return m_sprite ? m_sprite->Texture() : nullptr;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!m_sprite) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    // The padding's share of the sprite keeps the same share of the rectangle clear.
    const Vector4 padding = DataUtility::GetPadding(*m_sprite);
    const Rect sr = m_sprite->GetRect();
    const float w = std::round(sr.width);
    const float h = std::round(sr.height);
    const Rect r = GetPixelAdjustedRect();
    // Holds the left, bottom, right and top edges of the drawn part as fractions of the sprite. A
    // sprite 100 wide with padding 10 left and 20 right gives 0.1 and 0.8, so a 200 wide rectangle
    // is drawn from 20 with width 140. A sprite with no area takes the whole rectangle, which
    // avoids dividing by zero.
    const Vector4 share =
        w > 0.0f && h > 0.0f ? Vector4{padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h}
                             : Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect drawn{r.x + r.width * share.x, r.y + r.height * share.y, r.width * (share.z - share.x),
                     r.height * (share.w - share.y)};
    AddQuad(vh, drawn, DataUtility::GetOuterUV(*m_sprite), Color32::FromColor(GetColor()));
}

Graphic* BaseMeshEffect::GetGraphic() const {
    return GetGameObject()->GetComponent<Graphic>();
}

void BaseMeshEffect::MarkGraphicDirty() const {
    // An effect on an object without a graphic has nothing to mark.
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace engine

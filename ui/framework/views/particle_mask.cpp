/*
 * Passes the world rectangle of a UI mask to shaders so that particles can be cut off at its edge.
 * ParticleMask does this for its own renderer: Refresh finds the scroll view, renderer and mask,
 * and UpdateClip writes the corners again on each scroll change. ParticleMaskRect instead writes a
 * given rectangle into a list of materials and is reached by scripts through its static instance.
 */
#include "ui/framework/views/particle_mask.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/render/shader.h"
#include "platform/ui/scroll_rect.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

int ParticleMask::UseClipRect() {
    static const int id = engine::Shader::PropertyToID("_UseClipRect");
    return id;
}

int ParticleMask::ClipRect() {
    static const int id = engine::Shader::PropertyToID("_ClipRect");
    return id;
}

// A copy sets itself up again.
ParticleMask::ParticleMask(const ParticleMask& other) : engine::MonoBehaviour(other) {}

void ParticleMask::Start() {
    RW_PATCH(ParticleMask, Start);
    // OnEnable does nothing while isFirst is set, so the first set-up comes from here and later
    // ones from enabling.
    isFirst = false;
    Refresh();
}

void ParticleMask::OnEnable() {
    RW_PATCH(ParticleMask, OnEnable);
    if (isFirst) return;
    isDelayRefresh = true;
    StartCoroutine(DelayRefresh());
}

engine::Coroutine ParticleMask::DelayRefresh() {
    auto endOfFrame = engine::WaitForEndOfFrame();
    co_await endOfFrame;
    // The first coroutine to resume clears the flag, so being enabled several times within one
    // frame leads to a single Refresh.
    if (!isDelayRefresh) co_return;
    isDelayRefresh = false;
    Refresh();
}

void ParticleMask::OnDisable() {
    RW_PATCH(ParticleMask, OnDisable);
    if (!mat || !m_Renderer) return;
    engine::MaterialPropertyBlock block;
    // The block is read before it is written back, so the renderer's other overrides survive; only
    // the clip switch is turned off.
    m_Renderer->GetPropertyBlock(block);
    block.SetFloat(UseClipRect(), 0.0f);
    m_Renderer->SetPropertyBlock(block);
}

void ParticleMask::Refresh() {
    RW_PATCH(ParticleMask, Refresh);
    engine::ScrollRect* scroll = GetGameObject()->GetComponentInParent<engine::ScrollRect>();
    if (!scroll || !GetGameObject()->ActiveInHierarchy()) return;
    if (!propertyBlock) propertyBlock.emplace();
    m_Renderer = engine::Ref<engine::Renderer>(GetGameObject()->GetComponent<engine::Renderer>());
    mat = m_Renderer ? m_Renderer->SharedMaterial() : nullptr;
    // Leaving here also means no scroll listener is added, so clipping stays off until a later
    // Refresh finds a material.
    if (!mat) {
        P::LogError(GetGameObject()->Name() + kMissingMaterial);
        return;
    }
    if (engine::RectMask2D* rectMask = GetGameObject()->GetComponentInParent<engine::RectMask2D>()) {
        mask2d = engine::Ref<engine::RectMask2D>(rectMask);
    } else {
        engine::Mask* mask = GetGameObject()->GetComponentInParent<engine::Mask>();
        if (!mask) return;
        // The plain mask is switched off and replaced by a rectangular one on the same object,
        // which the next Refresh then finds in the branch above.
        mask->SetEnabled(false);
        mask2d = engine::Ref<engine::RectMask2D>(mask->GetGameObject()->AddComponent<engine::RectMask2D>());
    }
    // Each set-up listens once more, as the view's own listeners do.
    scroll->onValueChanged.AddListener(
        engine::Unowned([self = engine::Ref<ParticleMask>(this)](engine::Vector2) {
            if (self) self->UpdateClip();
        }));
    UpdateClip();
}

void ParticleMask::UpdateClip() {
    RW_PATCH(ParticleMask, UpdateClip);
    if (!mask2d || !m_Renderer) return;
    const engine::RectTransform* rect = mask2d->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    engine::MaterialPropertyBlock block;
    m_Renderer->GetPropertyBlock(block);
    // Two opposite corners describe the rectangle: corner 0 at (-2, -1) and corner 2 at (2, 3)
    // give (-2, -1, 2, 3). The values go into this renderer's block, not into the shared material.
    block.SetVector(ClipRect(), engine::Vector4{corners[0].x, corners[0].y, corners[2].x, corners[2].y});
    block.SetFloat(UseClipRect(), 1.0f);
    m_Renderer->SetPropertyBlock(block);
    propertyBlock = block;
}

// Holds the component constructed last; each constructor, the copying one included, overwrites it.
engine::Ref<ParticleMaskRect>& ParticleMaskRect::instance() {
    static engine::Ref<ParticleMaskRect> last;
    return last;
}

ParticleMaskRect::ParticleMaskRect() {
    instance() = engine::Ref<ParticleMaskRect>(this);
}

ParticleMaskRect::ParticleMaskRect(const ParticleMaskRect& other)
    : engine::UIBehaviour(other), myMaterials(other.myMaterials) {
    instance() = engine::Ref<ParticleMaskRect>(this);
}

ParticleMaskRect::~ParticleMaskRect() = default;

void ParticleMaskRect::SetMaterialsRect(engine::RectTransform* rect) {
    RW_PATCH(ParticleMaskRect, SetMaterialsRect, rect);
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    // The order differs from ParticleMask: both x values come first, so the same corners give (-2,
    // 2, -1, 3). The materials themselves are changed, which affects whatever else draws with
    // them.
    const engine::Vector4 value{corners[0].x, corners[2].x, corners[0].y, corners[2].y};
    for (const auto& material : myMaterials)
        if (material) material->SetVector("_Rect", value);
}

void ParticleMaskRect::BindScript(ScriptBinder& b) {
    // The instance is bound as a getter, so a script reads the current component and not the one
    // present at binding time.
    b.Class<ParticleMaskRect>()
        .Method("SetMaterialsRect", &ParticleMaskRect::SetMaterialsRect)
        .StaticProperty("instance", [] { return ParticleMaskRect::instance().Get(); });
}

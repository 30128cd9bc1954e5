#pragma once
// The root of a UI: the elements below it are laid out in its rectangle. A root canvas in screen
// space has its rectangle driven: the size of the screen (or of its camera's view) divided by the
// scale factor, placed over the screen (overlay: one world unit per pixel, the lower-left screen
// corner at the world origin) or at planeDistance in front of its camera, filling the view.
// The engine does this before it draws; here every frame's LateUpdate and every query through
// RectTransformUtility or ScaleFactor() refresh it, and Refresh() does it at once.

#include <string>
#include <utility>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The vertex channels a canvas hands its shaders beside position, colour and the first texture
// coordinate; flags, combined with |.
enum class AdditionalCanvasShaderChannels : int {
    None = 0,
    TexCoord1 = 1,
    TexCoord2 = 2,
    TexCoord3 = 4,
    Normal = 8,
    Tangent = 16
};
constexpr AdditionalCanvasShaderChannels operator|(AdditionalCanvasShaderChannels a,
                                                   AdditionalCanvasShaderChannels b) {
    return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdditionalCanvasShaderChannels operator&(AdditionalCanvasShaderChannels a,
                                                   AdditionalCanvasShaderChannels b) {
    return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) & static_cast<int>(b));
}

class Canvas : public MonoBehaviour {
public:
    Canvas() = default;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a ScreenSpaceCamera canvas (without one it behaves as an overlay) and the
    // event camera of a WorldSpace canvas.
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance);

    // A root screen-space canvas with an enabled CanvasScaler takes the scaler's factor; any other
    // canvas the one set (default 1; a nested canvas has its root's).
    float ScaleFactor() const;
    // Must be positive (otherwise logged and ignored).
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { m_referencePixelsPerUnit = pixels; }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // The sorting layer it is drawn in among a camera's renderers ("Default" unless set).
    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_overrideSorting = overrideSorting; }

    AdditionalCanvasShaderChannels AdditionalShaderChannels() const { return m_additionalShaderChannels; }
    void SetAdditionalShaderChannels(AdditionalCanvasShaderChannels channels) {
        m_additionalShaderChannels = channels;
    }
    // Graphics of a pixel-perfect screen-space canvas snap their rectangles to whole pixels.
    bool PixelPerfect() const { return m_pixelPerfect; }
    void SetPixelPerfect(bool pixelPerfect) { m_pixelPerfect = pixelPerfect; }

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // How the screen sees this canvas's elements: null for an overlay (a screen point is a world
    // point there), the camera for ScreenSpaceCamera, the world camera or else the main camera for
    // WorldSpace.
    Camera* EventCamera() const;
    // The size in pixels it covers: the screen, or its camera's pixel rect.
    Vector2 PixelSize() const;

    // Lays out the driven rectangle of a root screen-space canvas now (nothing for others or when
    // the object has no RectTransform).
    void Refresh();
    // The pending layout rebuilds, the dirty graphics' meshes, then Refresh of every active root
    // canvas in the scene.
    static void ForceUpdateCanvases();

    // Also starts the pointer input step of the running player (platform/ui/pointer_input_module.h).
    void OnEnable() override;
    void LateUpdate() override { Refresh(); }

private:
    // Overlay, or ScreenSpaceCamera without a camera.
    bool IsOverlay() const;

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    int m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
    bool m_overrideSorting = false;
    bool m_pixelPerfect = false;
    AdditionalCanvasShaderChannels m_additionalShaderChannels = AdditionalCanvasShaderChannels::None;
};

}  // namespace engine

#pragma once
// Tweens of UI elements, with the element as their target: rect transforms (anchored position,
// its x, size delta), graphics (colour, alpha), canvas groups (alpha), images (fill amount),
// sliders (value), scrollbars (size) and labels (text). Each reads its start when it starts.

#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Scrollbar;
class Slider;
class Text;

std::shared_ptr<Tweener<float>> DOAnchorPosX(RectTransform* rect, float endX, float duration);
std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
// All four channels.
std::shared_ptr<Tweener<Color>> DOColor(Graphic* graphic, Color end, float duration);
// The alpha only; the colour channels stay as they are.
std::shared_ptr<Tweener<float>> DOFade(Graphic* graphic, float endAlpha, float duration);
std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* group, float endAlpha, float duration);
std::shared_ptr<Tweener<float>> DOFillAmount(Image* image, float end, float duration);
std::shared_ptr<Tweener<float>> DOValue(Slider* slider, float end, float duration);
std::shared_ptr<Tweener<float>> DOSize(Scrollbar* scrollbar, float end, float duration);
// The label's text rewritten toward `end` character by character (BlendText).
std::shared_ptr<PathTweener<std::string>> DOText(Text* text, std::string end, float duration);

}  // namespace engine

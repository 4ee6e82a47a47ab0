#pragma once
// Easing curves: the usual In / Out / InOut families, each mapping progress 0..1 to 0..1
// (Back and Elastic overshoot in between, by design).

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Eased progress for t in 0..1; t outside is clamped, so callers may pass raw elapsed/duration.
float Evaluate(Ease ease, float t);

/// The ease's name as screens write it ("OutQuad"); "Linear" for Linear.
std::string_view EaseName(Ease ease);
/// Reads a name written by EaseName (exact letters); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng

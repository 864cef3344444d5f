#pragma once

#include "engine/input/Input.h"
#include "engine/render/ScreenFit.h"

namespace Engine {

/// The page's safe-area insets (CSS `env(safe-area-inset-*)`: a notch, rounded corners, the system's
/// bars over a full-screen page) as insets of the logical screen. Where the screen letterboxes, the
/// bars beside it already keep part of an inset clear, so only what reaches into the screen counts.
/// `pixelRatio` is output pixels per CSS pixel. The page measures them when its size changes.
ScreenInsets SafeAreaInsets(const ScreenFit& fit, float pixelRatio);
/// The same for insets already measured, in CSS pixels, on the logical screen of Input's size.
ScreenInsets LogicalSafeInsets(const ScreenFit& fit, float pixelRatio, ScreenInsets css);

}  // namespace Engine

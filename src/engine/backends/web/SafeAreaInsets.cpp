#include "engine/backends/web/SafeAreaInsets.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// An invisible element padded by the insets is measured once and again on every resize (a phone
// turned, the browser's bars shown or hidden); reading the four numbers costs nothing each frame.
// clang-format off
EM_JS(void, checkpoint_page_safe_area, (float* out), {
    var state = Module.checkpointSafeArea;
    if (!state) {
        var probe = document.createElement("div");
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
            "env(safe-area-inset-left)";
        document.body.appendChild(probe);
        state = Module.checkpointSafeArea = {insets: [0, 0, 0, 0], measure: function() {
            var style = getComputedStyle(probe);
            state.insets = [style.paddingTop, style.paddingBottom, style.paddingLeft, style.paddingRight]
                .map(function(value) { return parseFloat(value) || 0; });
        }};
        state.measure();
        window.addEventListener("resize", state.measure);
    }
    HEAPF32.set(state.insets, out >> 2);
});
// clang-format on

namespace Engine {

ScreenInsets SafeAreaInsets(const ScreenFit& fit, float pixelRatio) {
    float css[4] = {0, 0, 0, 0};  // top, bottom, left, right
    checkpoint_page_safe_area(css);
    return LogicalSafeInsets(fit, pixelRatio, {css[0], css[1], css[2], css[3]});
}

ScreenInsets LogicalSafeInsets(const ScreenFit& fit, float pixelRatio, ScreenInsets css) {
    // The safe rectangle's corners in output pixels, then in logical ones (y up).
    Vector2 topLeft = fit.ToLogical({css.left * pixelRatio, css.top * pixelRatio});
    Vector2 bottomRight = fit.ToLogical({static_cast<float>(fit.OutputWidth()) - css.right * pixelRatio,
                                         static_cast<float>(fit.OutputHeight()) - css.bottom * pixelRatio});
    float width = static_cast<float>(Input::ScreenWidth());
    float height = static_cast<float>(Input::ScreenHeight());
    auto inside = [](float inset) { return std::max(0.0f, inset); };
    return {inside(height - topLeft.y), inside(bottomRight.y), inside(topLeft.x),
            inside(width - bottomRight.x)};
}

}  // namespace Engine

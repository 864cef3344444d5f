/*
 * Runs the comparison first, because the answer is read from its result.
 */
#include "engine/render/RepeatedFrameCheck.h"

namespace Engine {

bool RepeatedFrameCheck::Repeats(const DrawList& list, int outputWidth, int outputHeight) {
    _changes.Compare(list, outputWidth, outputHeight);
    return _changes.Repeats();
}

}  // namespace Engine

/*
 * Destroys services from the ownership list: Attach drops a replaced one through Forget, while
 * Clear empties the list from its newest end.
 */
#include "engine/core/ContextServices.h"

#include <algorithm>

namespace Engine {

void ContextServices::Forget(void* service) {
    if (!service)
        return;
    auto it = std::find_if(_owned.begin(), _owned.end(),
                           [service](const Owned& o) { return o.service == service; });
    if (it == _owned.end())
        return;
    Owned owned = *it;
    _owned.erase(it);
    owned.destroy(owned.service);
}

void ContextServices::Clear() {
    while (!_owned.empty()) {
        Owned owned = _owned.back();
        _owned.pop_back();
        // The slot is emptied before the destructor runs, so Find no longer returns the dying
        // service.
        std::replace(_slots.begin(), _slots.end(), owned.service, static_cast<void*>(nullptr));
        owned.destroy(owned.service);
    }
}

}  // namespace Engine

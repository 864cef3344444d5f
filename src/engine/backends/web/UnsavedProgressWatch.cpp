/*
 * Retries failed saves at intervals and reports each change between working and failing storage
 * once, through two callbacks.
 */
#include "engine/backends/web/UnsavedProgressWatch.h"

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

UnsavedProgressWatch::UnsavedProgressWatch(PreferenceStore& store, std::function<void()> lost,
                                           std::function<void()> kept)
    : _store(store), _lost(std::move(lost)), _kept(std::move(kept)) {}

void UnsavedProgressWatch::Check(double now) {
    if (!_store.IsWritable() && _store.HasPendingChanges() && now - _lastTry >= kRetrySeconds) {
        _lastTry = now;
        _store.Save();
    }
    // Read after the retry, so a save that succeeds calls _kept in the same check.
    bool writable = _store.IsWritable();
    if (!writable && !_told) {
        _told = true;
        // Delays the first retry: told at 12 seconds, it tries again from 17.
        _lastTry = now;
        _lost();
    } else if (writable && _told) {
        _told = false;
        _kept();
    }
}

}  // namespace Engine

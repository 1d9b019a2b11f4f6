/*
 * Keeps the active listeners in order of activation, so when the current one goes, the one
 * activated before it takes over again.
 */
#include "engine/audio/AudioListener.h"

#include "base/Immortal.h"

namespace {

List<Ref<AudioListener>>& ActiveListeners() { return Immortal<List<Ref<AudioListener>>>(); }

}  // namespace

Ref<AudioListener> AudioListener::Current() { return ActiveListeners().IsEmpty() ? nullptr : ActiveListeners().Last(); }
void AudioListener::OnActivate() { ActiveListeners().Add(this); }
void AudioListener::OnDeactivate() { ActiveListeners().Remove(Ref(this)); }

/*
 * Keeps weak references to all view watchers, added as they are constructed, and sends their
 * notices. Both notices walk the list through `ForEachWatcher`, which first drops the entries
 * whose watcher is gone.
 */
#include "engine/render/RenderHooks.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoop.h"

namespace {

/// Filled by the constructor, which leaves the component hooks free for derived classes.
struct Watchers {
    Watchers() { FrameLoop::AddSystem(FramePhase::BeforeDrawing, &ViewWatcher::NotifyVisibility); }

    List<WeakRef<ViewWatcher>> all;
};

template <class Visit>
void ForEachWatcher(const Visit& visit) {
    List<WeakRef<ViewWatcher>>& all = Immortal<Watchers>().all;
    all.RemoveAll([](const WeakRef<ViewWatcher>& watcher) { return !watcher; });
    for (const WeakRef<ViewWatcher>& entry : all) {
        // Locked for the length of the visit, and tested again because an earlier visit may have
        // destroyed this watcher.
        const Ref<ViewWatcher> watcher = entry.Lock();
        if (!watcher || !watcher->Owner()) continue;
        Guarded("A view watcher", [&] { visit(*watcher, watcher->GetComponent<Renderer>()); });
    }
}

}  // namespace

ViewWatcher::ViewWatcher() { Immortal<Watchers>().all.Add(this); }

void ViewWatcher::NotifyVisibility() {
    ForEachWatcher([](ViewWatcher& watcher, const Ref<Renderer>& renderer) {
        const bool isVisible = watcher.Enabled() && renderer && renderer->IsVisible();
        // The new state is stored before the notice goes out, so a notice that throws is not
        // repeated next frame. A disabled watcher counts as out of view and so gets `OnLeaveView`.
        if (std::exchange(watcher.mWasVisible, isVisible) == isVisible) return;
        isVisible ? watcher.OnEnterView() : watcher.OnLeaveView();
    });
}

void ViewWatcher::NotifyDrawing(Camera& camera) {
    ForEachWatcher([&](ViewWatcher& watcher, const Ref<Renderer>& renderer) {
        if (watcher.Enabled() && renderer && renderer->IsSeenBy(&camera)) watcher.OnBeforeDrawn(camera);
    });
}

#include "widgets/WidgetSystem.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SiblingOrder.h"
#include "widgets/Panel.h"
#include "widgets/PanelDrawing.h"
#include "widgets/WidgetRoot.h"
#include "widgets/text/GlyphCache.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"

namespace {

/// That of transparent things. Batches that share a sorting order count up from it.
constexpr int32_t kFirstQueue = 3000;
/// The glyph cache may start afresh while labels are being built; those built before then go again.
constexpr int kMostRefreshes = 3;

void ReorderPanelAround(const Ref<SceneObject>& parent) {
    if (const Ref<Panel> panel = parent->GetComponentInParent<Panel>()) panel->MarkOrderChanged();
}

}  // namespace

struct WidgetSystem::State {
    State() {
        FrameLoop::AddSystem(FramePhase::Input, &TouchRouter::RouteInput);
        FrameLoop::AddSystem(FramePhase::BeforeDrawing, &WidgetSystem::Settle);
        SiblingOrderChanged() += &ReorderPanelAround;
    }

    List<Ref<Panel>> panels;
    List<Ref<Widget>> anchored;
    List<Ref<WidgetLabel>> changedLabels;
    /// Those being laid out; kept apart so that both lists keep their room from frame to frame.
    List<Ref<WidgetLabel>> settlingLabels;
    size_t viewStamp = 0;
    /// Room for the panels that one camera draws, empty between calls.
    std::vector<std::pair<PanelRank, Ref<Panel>>> rankedPanels;
};

WidgetSystem::State& WidgetSystem::Get() { return Immortal<State>(); }

const List<Ref<Panel>>& WidgetSystem::Panels() { return Get().panels; }
size_t WidgetSystem::ViewStamp() { return Get().viewStamp; }
void WidgetSystem::AddPanel(Panel& panel) { Get().panels.Add(&panel); }
void WidgetSystem::RemovePanel(Panel& panel) { Get().panels.Remove(&panel); }
void WidgetSystem::AddAnchored(Widget& widget) { Get().anchored.Add(&widget); }
void WidgetSystem::AddChangedLabel(WidgetLabel& label) { Get().changedLabels.Add(&label); }

void WidgetSystem::Settle() {
    State& state = Get();
    state.viewStamp = WidgetCamera::ViewStamp();
    state.anchored.RemoveAll([](const Ref<Widget>& widget) {
        if (widget) widget->mAnchors.listed = widget->IsActiveAndEnabled();
        return !widget || !widget->mAnchors.listed;
    });
    for (const Ref<Widget>& widget : state.anchored) {
        if (widget) widget->FollowAnchors(false);
    }
    for (const Ref<Panel>& panel : state.panels.Span()) panel->FitClipRegion();
    std::swap(state.changedLabels, state.settlingLabels);
    for (const Ref<WidgetLabel>& label : state.settlingLabels) {
        if (label) Guarded("Laying out a label", [&] { label->Finish(); });
    }
    state.settlingLabels.Clear();
}

void WidgetSystem::ReflowLabels() {
    for (const Ref<Panel>& panel : Panels()) {
        if (panel->ParentPanel()) continue;
        for (const Ref<WidgetLabel>& label : panel->Owner()->GetComponentsInChildren<WidgetLabel>()) {
            label->MarkLayoutChanged();
        }
    }
}

void WidgetSystem::PrepareDrawing(int32_t layerMask) {
    // Each camera of the interface asks in every frame, so the list keeps its room; a call within a call starts
    // with none, and one that throws leaves none behind.
    std::vector<std::pair<PanelRank, Ref<Panel>>> panels = std::exchange(Get().rankedPanels, {});
    for (const Ref<Panel>& panel : Panels()) {
        if (layerMask >> panel->DrawnLayer() & 1) panels.emplace_back(panel->Rank(), panel);
    }
    std::ranges::sort(panels, {}, [](const auto& entry) { return entry.first; });

    for (int round = 0; round < kMostRefreshes; ++round) {
        const uint32_t glyphs = GlyphCache::Instance().Revision();
        for (const auto& entry : panels) Guarded("Building a panel", [&] { entry.second->Drawing().Refresh(); });
        if (glyphs == GlyphCache::Instance().Revision()) break;
    }

    int32_t queue = kFirstQueue;
    std::optional<int32_t> order;
    for (const auto& [rank, panel] : panels) {
        if (std::exchange(order, rank.sortingOrder) != rank.sortingOrder) queue = kFirstQueue;
        queue = panel->Drawing().Present(rank.sortingOrder, queue);
    }
    panels.clear();
    Get().rankedPanels = std::move(panels);
}

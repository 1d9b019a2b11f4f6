#pragma once

#include <vector>

#include "widgets/Widget.h"

class BatchRenderer;

/// A panel's widgets as meshes: one batch for each run of them that shares a texture and a material.
class PanelDrawing {
public:
    explicit PanelDrawing(Panel& panel) : mPanel(panel) {}
    ~PanelDrawing();

    /// How many vertices have been written into the meshes of all panels so far.
    static int64_t VerticesBuilt();

    void MarkOrderChanged() { mOrderStale = true; }
    /// Rebuilds the batches whose widgets have changed.
    void Refresh();
    /// Gives the batches the panel's clip area, alpha and place in the drawing order. Returns the next free queue.
    int32_t Present(int32_t sortingOrder, int32_t firstQueue);

    int32_t BatchCount() const { return static_cast<int32_t>(mBatches.size()); }

private:
    struct Entry {
        Ref<Widget> widget;
        /// In the panel's space.
        Quads quads;
        Matrix4 toPanel;
        Ref<Texture> texture;
        Ref<Material> material;
        uint32_t transformVersion = 0;
        uint32_t assetRevision = 0;
        /// What the widgets above give the widget; a change of it marks the widget changed.
        Color tint;
        /// Unique to each set of quads; 0 until there is one.
        uint64_t serial = 0;
    };

    struct Batch {
        Ref<BatchRenderer> renderer;
        Ref<Texture> texture;
        Ref<Material> material;
        std::vector<uint64_t> serials;
    };

    void CollectWidgets();
    /// False when the quads are still right.
    bool Update(Entry& entry) const;
    void Rebatch();
    void Build(Batch& batch, const std::vector<const Entry*>& run);

    Panel& mPanel;
    /// Carries the renderers, outside the panel's hierarchy, where code would count or find them.
    Ref<SceneObject> mCarrier;
    std::vector<Entry> mEntries;
    std::vector<Batch> mBatches;
    bool mOrderStale = true;
};

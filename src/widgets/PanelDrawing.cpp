/*
 * Turns the widgets of a panel into meshes in the panel's space and keeps them until something
 * changes. `Refresh` collects the widgets if their order is stale, updates their quads and
 * regroups them into batches; `Present` then sets what can change without a rebuild, such as
 * transform, clip, alpha and queue. Serial numbers link the two levels: new quads get a new
 * serial, and a batch whose serials are unchanged keeps its mesh.
 */
#include "widgets/PanelDrawing.h"

#include <unordered_map>

#include "engine/render/Renderer.h"
#include "widgets/Panel.h"

/// Draws one batch in its panel's space.
class BatchRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override { return mesh->GetBounds().Transformed(toWorld); }
    Geometry GeometryFor(const Camera&) override {
        // A hidden batch hands out no mesh but keeps its renderer and data for when it shows
        // again.
        return {.mesh = visible ? mesh.Get() : nullptr, .toWorld = toWorld};
    }

    Ref<Mesh> mesh = New<Mesh>();
    Matrix4 toWorld;
    bool visible = true;
};

namespace {

/// The widget shader's default clip, so that a panel that clips nothing is drawn without the clipping variant.
constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

int64_t gVerticesBuilt = 0;
uint64_t gLastSerial = 0;

/// Whether that changed it.
template <class T>
bool Replace(T& field, const T& value) {
    return std::exchange(field, value) != value;
}

void FindWidgets(const SceneObject& object, std::vector<Ref<Widget>>& found) {
    for (const Ref<Component>& component : object.Components().Span()) {
        if (Ref<Widget> widget = component.As<Widget>(); widget && widget->Enabled())
            found.push_back(std::move(widget));
    }
    for (const Ref<SceneObject>& child : object.Children().Span()) {
        // A child with a panel of its own is left out with all beneath it, since that panel draws
        // them. The starting object is not tested, as it carries the panel being drawn.
        if (child->Active() && !child->GetComponent<Panel>()) FindWidgets(*child, found);
    }
}

}  // namespace

// The carrier lies outside the panel's hierarchy and would not go away with it.
PanelDrawing::~PanelDrawing() { DestroyNow(mCarrier); }

int64_t PanelDrawing::VerticesBuilt() { return gVerticesBuilt; }

void PanelDrawing::Refresh() {
    bool changed = std::exchange(mOrderStale, false);
    if (changed) CollectWidgets();
    // `|=` runs `Update` for each entry even after a change is found; a short-circuiting `||`
    // would leave later quads out of date.
    for (Entry& entry : mEntries) changed |= Update(entry);
    if (changed) Rebatch();
}

void PanelDrawing::CollectWidgets() {
    std::vector<Ref<Widget>> widgets;
    FindWidgets(*mPanel.Owner(), widgets);
    // Stable, so widgets of equal depth stay in hierarchy order and do not swap between rebuilds.
    std::ranges::stable_sort(widgets, {}, [](const Ref<Widget>& widget) { return widget->Depth(); });

    std::unordered_map<Ref<Widget>, Entry> known;
    // Old entries are carried over with their quads and serials, so a reordering does not
    // regenerate unchanged widgets.
    for (Entry& entry : mEntries) known.emplace(Ref(entry.widget), std::move(entry));
    mEntries.clear();
    for (const Ref<Widget>& widget : widgets) {
        // A widget not known before gets an empty entry here, whose serial of 0 makes `Update`
        // build it.
        mEntries.emplace_back(std::move(known[widget])).widget = widget;
        widget->mPanel = &mPanel;
    }
}

bool PanelDrawing::Update(Entry& entry) const {
    Widget& widget = *entry.widget;
    // The exchange stands first so that the mark is cleared for a new entry too.
    const bool isMarked = std::exchange(widget.mQuadsStale, false) || entry.serial == 0;
    bool stale = isMarked;
    const Transform& transform = *widget.GetTransform();
    // A new version alone is no reason to rebuild. When a widget moves together with its panel,
    // the matrix between them stays the same and so do the quads. `Replace` stands before `||` so
    // that the version is recorded either way.
    if (Replace(entry.transformVersion, transform.Version()) || stale) {
        stale |= Replace(entry.toPanel, MatrixBetween(transform, mPanel.GetTransform().Get()));
    }
    stale |= Replace(entry.assetRevision, widget.AssetRevision());
    if (!stale) return false;

    entry.serial = ++gLastSerial;
    entry.texture = widget.DrawnTexture();
    entry.material = widget.DrawnMaterial();
    entry.quads.vertices.clear();
    // A widget that only moved keeps its tint, which takes a walk up to the panel.
    if (isMarked) entry.tint = widget.InheritedTint();
    // An invisible widget ends up with no vertices, so `Rebatch` passes over it and it does not
    // split a run.
    if (entry.tint.a * widget.Alpha() > 0) widget.AddQuads(entry.quads, entry.tint);
    // Baked into the panel's space here, so that moving the panel takes just a new `toWorld` in
    // `Present`.
    for (WidgetVertex& vertex : entry.quads.vertices) vertex.position = TransformPoint(entry.toPanel, vertex.position);
    return true;
}

void PanelDrawing::Rebatch() {
    size_t count = 0;
    std::vector<const Entry*> run;
    const auto closeRun = [&] {
        if (run.empty()) return;
        if (count == mBatches.size()) mBatches.emplace_back();
        Build(mBatches[count++], run);
        run.clear();
    };
    for (const Entry& entry : mEntries) {
        if (entry.quads.vertices.empty()) continue;
        // Only neighbours in drawing order may merge, or overlapping widgets would be drawn in the
        // wrong order. Textures A, A, B, A make three batches, not two.
        if (!run.empty() && (run[0]->texture != entry.texture || run[0]->material != entry.material)) closeRun();
        run.push_back(&entry);
    }
    closeRun();
    // Batches are reused from the front. Dropping a surplus one would leave its renderer on the
    // carrier, so that is destroyed first.
    for (; mBatches.size() > count; mBatches.pop_back()) DestroyNow(mBatches.back().renderer);
}

void PanelDrawing::Build(Batch& batch, const std::vector<const Entry*>& run) {
    // Equal serials in equal order mean the same quads, texture and material, as `Update` sets
    // these together with a new serial.
    if (std::ranges::equal(batch.serials, run, {}, {}, &Entry::serial)) return;
    if (!mCarrier) {
        mCarrier = SceneObject::Create("Batches of " + mPanel.Name());
        mCarrier->KeepAcrossScenes();
    }
    if (!batch.renderer) batch.renderer = mCarrier->AddComponent<BatchRenderer>();
    // The first test catches a new renderer whose run has no material: both sides of the
    // comparison would be null. The batch needs a material of its own because `Present` writes its
    // clip, alpha and queue into it.
    if (!batch.renderer->SharedMaterial() || batch.material != run[0]->material) {
        batch.material = run[0]->material;
        batch.renderer->SetSharedMaterial(batch.material ? batch.material->Clone()
                                                         : Material::Create(ShaderNames::kWidget));
    }
    batch.texture = run[0]->texture;
    batch.serials.clear();

    MeshData& mesh = batch.renderer->mesh->Edit();
    mesh.Clear();
    for (const Entry* entry : run) {
        batch.serials.push_back(entry->serial);
        for (const WidgetVertex& vertex : entry->quads.vertices) {
            mesh.positions.push_back(vertex.position);
            mesh.uvs.push_back(vertex.uv);
            mesh.colors.push_back(Pixel::From(vertex.color));
            // Vertices come in fours from `Quads::Add`, so every fourth one completes a quad.
            if (mesh.positions.size() % 4 == 0) mesh.CloseQuad();
        }
    }
    gVerticesBuilt += std::ssize(mesh.positions);
}

int32_t PanelDrawing::Present(int32_t sortingOrder, int32_t firstQueue) {
    // Also guards the carrier, which does not exist until the first batch is built.
    if (mBatches.empty()) return firstQueue;
    mCarrier->SetLayer(mPanel.DrawnLayer());
    const Rect clip = mPanel.VisibleRect().value_or(kEverywhere);
    const Vector2 softness = mPanel.clipping == Clipping::Soft ? mPanel.clipSoftness : Vector2(0);
    const float alpha = mPanel.FinalAlpha();

    static const Symbol kClipRect = "_ClipRect", kClipSoftness = "_ClipSoftness";
    for (const Batch& batch : mBatches) {
        BatchRenderer& renderer = *batch.renderer;
        renderer.toWorld = mPanel.GetTransform()->LocalToWorld();
        renderer.sortingOrder = sortingOrder;
        renderer.visible = alpha > 0 && clip.width > 0 && clip.height > 0;

        Material& material = *renderer.SharedMaterial();
        Color color = Color::White();
        if (batch.material) {
            material.shader = batch.material->shader;
            // Copied at each call, so that changes to the source material show up. It must come
            // before the writes below, which it could otherwise overwrite.
            material.CopyPropertiesFrom(batch.material);
            if (material.HasProperty("_Color")) color = batch.material->MainColor();
        }
        if (batch.texture) material.SetMainTexture(batch.texture);
        material.SetMainColor(color.WithAlpha(color.a * alpha));
        material.SetVector(kClipRect, {clip.Min(), clip.Max()});
        material.SetVector(kClipSoftness, {softness, 0, 0});
        // Batches take consecutive queues, which keeps them in widget order. Three batches from
        // 3000 use 3000 to 3002, and 3003 is returned for the next panel. Hidden ones take a
        // number as well.
        material.SetQueue(firstQueue++);
    }
    return firstQueue;
}

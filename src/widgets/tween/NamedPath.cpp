/*
 * Keeps a shared list of the active paths, which activation and deactivation maintain, and
 * searches it by name. Positions and the drawn line both come from a curve built anew on each
 * call. An edit to the nodes therefore shows in the next position, but in the line only after
 * another SetVisible(true).
 */
#include "widgets/tween/NamedPath.h"

#include "base/Immortal.h"
#include "base/Text.h"
#include "engine/render/renderers/LineRenderer.h"
#include "widgets/tween/Spline.h"

namespace {

List<Ref<NamedPath>>& ActivePaths() { return Immortal<List<Ref<NamedPath>>>(); }

Spline CurveThrough(const List<Vector3>& nodes) {
    return {{nodes.Span().begin(), nodes.Span().end()}, PathType::Curved};
}

}  // namespace

Ref<NamedPath> NamedPath::Find(std::string_view name) {
    const auto* found =
        ActivePaths().Find([name](const Ref<NamedPath>& path) { return Text::EqualsIgnoreCase(path->pathName, name); });
    return found ? *found : nullptr;
}

Vector3 NamedPath::PointAt(float share) const { return CurveThrough(nodes).At(share); }

void NamedPath::SetVisible(bool visible) {
    if (!visible || nodes.Count() < 2) return DestroyNow(GetComponent<LineRenderer>());
    const Ref<LineRenderer> line = Owner()->GetOrAddComponent<LineRenderer>();
    line->startColor = line->endColor = color;
    line->points.Clear();
    const Spline curve = CurveThrough(nodes);
    // Three nodes give 2 * 10 = 20 steps and 21 points, both ends included. The check for two
    // nodes above keeps this divisor from being 0.
    const int32_t steps = (nodes.Count() - 1) * Spline::kResolution;
    for (int32_t step = 0; step <= steps; ++step) line->points.Add(curve.At(static_cast<float>(step) / steps));
}

void NamedPath::OnActivate() { ActivePaths().Add(this); }
void NamedPath::OnDeactivate() { ActivePaths().Remove(this); }

/*
 * Collects developer lines in one shared list that grows until `Clear`. `DrawEditorGizmos` walks
 * the active scene's roots and lets two kinds of component add theirs.
 */
#include "tools/EditorDrawing.h"

#include "base/Immortal.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tools/behaviours/HeGizmosCircle.h"
#include "tools/behaviours/MeshExport.h"

Matrix4 Gizmos::matrix{1};
Color Gizmos::color = Color::White();

namespace {

std::vector<GizmoLine>& Drawn() { return Immortal<std::vector<GizmoLine>, Gizmos>(); }

template <class Drawer>
void DrawAll(const Ref<Scene>& scene) {
    for (const Ref<SceneObject>& root : scene->Roots())
        for (const Ref<Drawer>& drawer : root->GetComponentsInChildren<Drawer>()) drawer->OnDrawGizmos();
}

}  // namespace

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
    // Both ends are transformed now, so changing `matrix` or `color` later affects only lines
    // drawn afterwards.
    Drawn().push_back({TransformPoint(matrix, from), TransformPoint(matrix, to), color});
}

const std::vector<GizmoLine>& Gizmos::Lines() { return Drawn(); }

void Gizmos::Clear() { Drawn().clear(); }

void DrawEditorGizmos() {
    const Ref<Scene> scene = Scene::Active();
    if (!scene) return;
    DrawAll<HeGizmosCircle>(scene);
    DrawAll<MeshExport>(scene);
}

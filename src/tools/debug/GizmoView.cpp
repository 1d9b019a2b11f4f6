/*
 * Gathers the shapes of the active grid map, area and door and the lines of Gizmos into one
 * Drawing, hashes it, and turns it into a single mesh when the hash differs from the one shown.
 * The Add functions all append to the same MeshData, so each notes the vertex count first and
 * offsets its indices by it. The scene object and its mesh are made on the first Show and reused
 * until Hide drops them.
 */
#include "tools/debug/GizmoView.h"

#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shaders/Material.h"
#include "engine/render/shaders/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tools/EditorDrawing.h"
#include "tools/grid/GridDrawing.h"

namespace {

constexpr uint64_t kHashStart = 14695981039346656037u;
constexpr uint64_t kHashPrime = 1099511628211u;

// Lines and cubes are copied in, but meshes are only pointed to and stay with their markers, so a
// Drawing must not outlive the Show that fills it.
struct Drawing {
    std::vector<GizmoLine> lines;
    std::vector<GizmoCube> cubes;
    std::vector<const GizmoMesh*> meshes;
};

template <class Marker>
void Collect(Drawing& drawing) {
    // The active marker is held weakly: when there is none of this type, it adds nothing.
    const Ref<Marker> marker = Marker::active.Lock();
    if (!marker) return;
    const RetainedGizmos& gizmos = marker->gizmos;
    drawing.lines.insert(drawing.lines.end(), gizmos.LastLines().begin(), gizmos.LastLines().end());
    drawing.cubes.insert(drawing.cubes.end(), gizmos.LastCubes().begin(), gizmos.LastCubes().end());
    drawing.meshes.insert(drawing.meshes.end(), gizmos.LastMeshes().begin(), gizmos.LastMeshes().end());
}

// Carries the hash on byte by byte, xor before multiply, so the order of the shapes counts as well
// as their content.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t at = 0; at < size; ++at) hash = (hash ^ bytes[at]) * kHashPrime;
}

/// Meshes are kept by the markers under their content's hash, so their addresses stand for their content.
uint64_t HashOf(const Drawing& drawing) {
    uint64_t hash = kHashStart;
    Mix(hash, drawing.lines.data(), drawing.lines.size() * sizeof(GizmoLine));
    Mix(hash, drawing.cubes.data(), drawing.cubes.size() * sizeof(GizmoCube));
    Mix(hash, drawing.meshes.data(), drawing.meshes.size() * sizeof(const GizmoMesh*));
    return hash;
}

/// A triangle seen from both sides.
void AddTriangle(MeshData& data, uint32_t a, uint32_t b, uint32_t c) {
    // The second triple reverses the winding of the same vertices, so culling of back faces hides
    // neither side.
    data.subMeshes[0].insert(data.subMeshes[0].end(), {a, b, c, a, c, b});
}

// Every vertex passes through here, which keeps positions and colours equally long and raises all
// shapes alike.
void AddVertex(MeshData& data, Vector3 position, Color color) {
    data.positions.push_back(position + kUp * GizmoView::kLift);
    data.colors.push_back(Pixel::From(color));
}

void AddLine(MeshData& data, const GizmoLine& line) {
    const Vector3 along = line.to - line.from;
    // The side is level and square to the line: from (0,0,0) to (2,0,0) it is (0,0,1) once
    // normalised, so the strip reaches 0.03 to either side in z.
    Vector3 side = glm::cross(along, kUp);
    // A vertical line or one without length has a zero cross product, which cannot be normalised.
    side = glm::length(side) > 0 ? glm::normalize(side) : kRight;
    side *= GizmoView::kLineWidth * 0.5f;
    const auto first = static_cast<uint32_t>(data.positions.size());
    // The corners run round the strip, so both triangles share the diagonal from the first to the
    // third.
    for (const Vector3& corner : {line.from - side, line.from + side, line.to + side, line.to - side})
        AddVertex(data, corner, line.color);
    AddTriangle(data, first, first + 1, first + 2);
    AddTriangle(data, first, first + 2, first + 3);
}

/// A cube drawn without light reads as a flat patch: its sides are darkened, the more the further they turn from the
/// top.
Color Shaded(Color color, Vector3 normal) {
    constexpr float kTop = 1, kSide = 0.78f, kEnd = 0.64f, kBottom = 0.5f;
    // The tests run from y to x to z: a red of 1 stays 1 on top and becomes 0.78 on the x sides,
    // 0.64 on the z sides and 0.5 below. Alpha is kept.
    const float shade = normal.y > 0 ? kTop : normal.y < 0 ? kBottom : normal.x != 0 ? kSide : kEnd;
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

void AddCube(MeshData& data, const GizmoCube& cube) {
    const MeshData& unit = Mesh::Cube()->Data();
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (size_t at = 0; at < unit.positions.size(); ++at)
        AddVertex(data, cube.center + unit.positions[at] * cube.size, Shaded(cube.color, unit.normals[at]));
    for (const uint32_t index : unit.subMeshes[0]) data.subMeshes[0].push_back(first + index);
}

void AddMesh(MeshData& data, const GizmoMesh& mesh) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    // Vertices beyond the end of the colour list become white.
    for (size_t at = 0; at < mesh.vertices.size(); ++at)
        AddVertex(data, mesh.vertices[at], at < mesh.colors.size() ? mesh.colors[at] : Color::White());
    // Each run of three vertices is a triangle, and one or two left over draw nothing: 7 vertices
    // give triangles at 0 and 3. Adding 2 on the left keeps the unsigned test right for an empty
    // mesh.
    for (uint32_t at = 0; at + 2 < mesh.vertices.size(); at += 3)
        AddTriangle(data, first + at, first + at + 1, first + at + 2);
}

}  // namespace

GizmoView::~GizmoView() { Hide(); }

// The shown hash may stay as it is, because a null object alone makes the next Show build again.
void GizmoView::Hide() {
    if (mObject) DestroyLater(mObject);
    mObject = nullptr;
    mMesh = nullptr;
    mLines = 0;
    mCubes = 0;
}

int32_t GizmoView::TriangleCount() const { return mMesh ? mMesh->TriangleCount() : 0; }

void GizmoView::Draw() {
    // Old lines go before the new drawing starts, and Show reads the result last.
    Gizmos::Clear();
    DrawGridMarkers();
    DrawEditorGizmos();
    Show();
}

void GizmoView::Show() {
    Drawing drawing;
    Collect<GridMap>(drawing);
    Collect<GridArea>(drawing);
    Collect<GridDoor>(drawing);
    drawing.lines.insert(drawing.lines.end(), Gizmos::Lines().begin(), Gizmos::Lines().end());
    const uint64_t hash = HashOf(drawing);
    // The object goes with the scene that it was shown in.
    if (mObject && hash == mShownHash) return;
    mShownHash = hash;
    if (!mObject) {
        mObject = SceneObject::Create("GridGizmos");
        mMesh = New<Mesh>();
        const Ref<MeshRenderer> renderer = mObject->AddComponent<MeshRenderer>();
        renderer->mesh = mMesh;
        renderer->SetSharedMaterial(New<Material>(Shader::Find(ShaderNames::kTransparent)));
    }
    MeshData& data = mMesh->Edit();
    data.Clear();
    // Lines last, so that they are drawn over the surfaces that they cross or border.
    for (const GizmoMesh* mesh : drawing.meshes) AddMesh(data, *mesh);
    for (const GizmoCube& cube : drawing.cubes) AddCube(data, cube);
    for (const GizmoMesh* mesh : drawing.meshes)
        for (const GizmoLine& line : mesh->lines) AddLine(data, line);
    for (const GizmoLine& line : drawing.lines) AddLine(data, line);
    // Counts only lines drawn on their own; those that belong to a mesh are drawn too but left out
    // here.
    mLines = static_cast<int32_t>(drawing.lines.size());
    mCubes = static_cast<int32_t>(drawing.cubes.size());
}

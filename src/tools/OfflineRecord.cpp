/*
 * Records the route a player walks and later marks it in the world for checking. While recording
 * is on, FootPrintLink opens a route and seeds it with the player's position, and OnFrame hands
 * the agent's state to Sample, which appends new steering corners to the part for the current map.
 * StopRecord writes one file per route and empties the store; ExportAllWayPoints joins such files
 * into the merged one that GetHadFiles and the named Verification read. The Verification without a
 * name shows the current route from memory, so it has to come before StopRecord.
 */
#include "tools/OfflineRecord.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "actors/GameActor.h"
#include "base/Files.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shaders/Material.h"
#include "engine/render/shaders/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "tools/PathDisplay.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace fs = std::filesystem;

namespace {

constexpr Color kRouteColor{1, 0, 0, 1};
constexpr Color kStartColor{0, 0, 1, 1};
/// A marker's diameter; it stands twice as high, and the first of a run is twice the size.
constexpr float kMarkerSize = 0.4f;
constexpr float kStartScale = 2;
constexpr int32_t kCylinderSides = 12;

/// Four corners of a face, turned so that its front faces `outward`.
void AddFace(MeshData& data, std::array<Vector3, 4> corners, Vector3 outward) {
    // The cross product of two edges tells which way the corners wind. Only the sign of the dot
    // product counts, so `outward` may have any length, but the first three corners must not lie
    // on one line.
    if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0)
        std::reverse(corners.begin(), corners.end());
    data.positions.insert(data.positions.end(), corners.begin(), corners.end());
    data.CloseQuad();
}

/// A faceted cylinder of diameter 1 from y = -1 to 1, made once.
Ref<Mesh> CylinderMesh() {
    Ref<Mesh>& cylinder = Immortal<Ref<Mesh>, OfflineRecord>();
    if (cylinder) return cylinder;
    MeshData data;
    data.Clear();
    const auto rim = [](int32_t side, float y) {
        const float angle = 2 * kPi * static_cast<float>(side) / kCylinderSides;
        return Vector3(0.5f * std::cos(angle), y, 0.5f * std::sin(angle));
    };
    for (int32_t side = 0; side < kCylinderSides; ++side) {
        const Vector3 a = rim(side, -1), b = rim(side + 1, -1);
        AddFace(data, {a, rim(side, 1), rim(side + 1, 1), b}, (a + b) * Vector3(1, 0, 1));
        // Each cap is a fan of thin quads, each with two corners at the middle.
        AddFace(data, {Vector3(0, 1, 0), rim(side, 1), rim(side + 1, 1), Vector3(0, 1, 0)}, kUp);
        AddFace(data, {Vector3(0, -1, 0), rim(side, -1), rim(side + 1, -1), Vector3(0, -1, 0)}, -kUp);
    }
    cylinder = New<Mesh>(std::move(data));
    cylinder->RecalculateNormals();
    return cylinder;
}

Ref<SceneObject> MakeMarker(Vector3 position, bool isStart) {
    const Ref<SceneObject> marker = SceneObject::Create(isStart ? "WayPointStart" : "WayPoint");
    marker->GetTransform()->SetPosition(position);
    // A start gets 0.4 * 2 = 0.8, which makes the cylinder 0.8 wide and 1.6 high; any other marker
    // is 0.4 by 0.8.
    marker->GetTransform()->SetLocalScale(Vector3(kMarkerSize * (isStart ? kStartScale : 1)));
    const Ref<MeshRenderer> renderer = marker->AddComponent<MeshRenderer>();
    renderer->mesh = CylinderMesh();
    const Ref<Material> material = New<Material>(Shader::Find(ShaderNames::kLit));
    material->SetMainColor(isStart ? kStartColor : kRouteColor);
    renderer->SetSharedMaterial(material);
    if (isStart) marker->AddComponent<PathDisplay>();
    return marker;
}

List<bool> FirstOnly(int32_t count) {
    List<bool> firsts;
    for (int32_t at = 0; at < count; ++at) firsts.Add(at == 0);
    return firsts;
}

/// The folder part of a path given as text: "a/b/" and "a/b/c" both give "a/b".
fs::path FolderOf(std::string_view name) { return fs::path(name).parent_path(); }

void MakeFolder(const fs::path& folder) {
    std::error_code failed;
    if (!folder.empty()) fs::create_directories(folder, failed);
}

/// The lines of the merged file in the output folder, or none when it is missing.
List<std::string> MergedLines() {
    List<std::string> lines;
    const fs::path folder(OfflineRecord::kOutputFolder);
    std::error_code failed;
    if (!fs::is_directory(folder, failed)) {
        Log::Error("未找到Assets/ExportWayPoint/OutPut/");
        return lines;
    }
    std::ifstream in(folder / OfflineRecord::kMergedName, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The file is read as bytes, so the '\r' that CombineFile writes before each '\n' is still
        // on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.Add(std::move(line));
    }
    return lines;
}

/// A coordinate as the route file keeps it: floored, and held to what the file's integers can say.
int32_t Floored(float coordinate) {
    // Worked out in double, which holds both int32_t limits exactly, where float would round the
    // upper one to 2147483648. So 1.7 gives 1, -0.5 gives -1 and 1e10 gives 2147483647.
    const double floored = std::floor(static_cast<double>(coordinate));
    // Casting a NaN to an integer is undefined, and the clamp would not remove it.
    if (std::isnan(floored)) return 0;
    return static_cast<int32_t>(
        std::clamp(floored, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()}));
}

std::string FirstCell(const std::string& line) { return line.substr(0, line.find('\t')); }

}  // namespace

std::string OfflineRecord::RouteFileName(std::string_view link) {
    std::string file;
    for (const char c : link) {
        if (c == '<' || c == '>') continue;
        // The link "<a/b>" becomes "a_b.txt".
        file += c == '/' || c == '\\' || c == '\0' ? '_' : c;
    }
    return file + ".txt";
}

// Link "a" of type 0 with (1.7, 3, -0.5) and (2, 0, 2) on map 5 gives the cells "a", "0", "5" and
// "1,-1;2,2;", each followed by a TAB. Heights are dropped. ReadRouteLine counts on the separator
// after the last cell and the last point.
std::string OfflineRecord::RouteLine(std::string_view link, const GamePath& path) {
    std::string line = std::string(link) + '\t' + std::to_string(path.callBackType) + '\t';
    for (const MapPath& part : path.mapPathList) {
        line += std::to_string(part.mapId) + '\t';
        for (const Vector3& point : part.mapPath)
            line += std::to_string(Floored(point.x)) + ',' + std::to_string(Floored(point.z)) + ';';
        line += '\t';
    }
    return line;
}

OfflineRecord::MergedRoute OfflineRecord::ReadRouteLine(std::string_view line) {
    MergedRoute route;
    const List<std::string> cells = Text::Split(line, '\t');
    // Past the link and the call-back type, a map's id and then its points, until the cell after the last TAB.
    for (int32_t i = 2; i + 1 < cells.Count(); i += 2) {
        if (const std::optional<int32_t> mapId = TryParse<int32_t>(cells[i])) route.mapIds.Add(*mapId);
        const List<std::string> points = Text::Split(cells[i + 1], ';');
        // "1,-1;2,2;" splits into three pieces, of which the empty last one is left out. A point
        // that is not two integers is skipped, and the rest are still read.
        for (int32_t p = 0; p + 1 < points.Count(); ++p) {
            const List<std::string> xz = Text::Split(points[p], ',');
            if (xz.Count() != 2) continue;
            const std::optional<int32_t> x = TryParse<int32_t>(xz[0]), z = TryParse<int32_t>(xz[1]);
            if (x && z) route.points.Add(Vector3(static_cast<float>(*x), 0, static_cast<float>(*z)));
        }
    }
    return route;
}

// The export comes before the clearing because it writes from mMapPath. Emptying mCurLink lets the
// next recording begin with the same link, which FootPrintLink would otherwise ignore.
void OfflineRecord::StopRecord() {
    mIsStart = false;
    ExportWayPoints(kExportFolder);
    mMapPath.Clear();
    mCurLink.clear();
}

OfflineRecord::GamePath* OfflineRecord::Current() { return mMapPath.Find(mCurLink); }

// Makes the route and its part for the map where they are missing, so Current() is not null
// afterwards. The reference points into the route's list: use it before another part is added.
OfflineRecord::MapPath& OfflineRecord::PartFor(int32_t mapId) {
    GamePath& route = mMapPath.GetOrAdd(mCurLink);
    if (MapPath* part = route.mapPathList.Find([&](const MapPath& p) { return p.mapId == mapId; })) return *part;
    return route.mapPathList.Add(MapPath{mapId, {}});
}

// Repeating the current link changes nothing, while returning to an earlier link discards its
// record and starts it anew. The player's position becomes the first point, which Sample needs
// before it adds more.
void OfflineRecord::FootPrintLink(std::string_view szLink) {
    if (!mIsStart || szLink == mCurLink) return;
    mMapPath.Remove(szLink);
    mCurLink = szLink;
    const Ref<Npc>& me = Player::me()->npc;
    if (me) PartFor(LevelManager::Instance().currentMapId).mapPath.Add(me->GetPosition());
}

// This can also give a further map its first point, since Sample does not open a part by itself.
void OfflineRecord::FootPrintWayPoint(int32_t mapId, Vector3 pos) {
    if (!mIsStart || mCurLink.empty()) return;
    PartFor(mapId).mapPath.Add(pos);
}

void OfflineRecord::FootPrintCallBackType(int32_t mapId, int32_t type) {
    if (!mIsStart || mCurLink.empty()) return;
    // Called for its side effect: the route now exists, so Current() can be dereferenced.
    PartFor(mapId);
    Current()->callBackType = type;
}

std::optional<OfflineRecord::MapPath> OfflineRecord::GetMapPath(int32_t mapId) const {
    const GamePath* route = mMapPath.Find(mCurLink);
    if (!route) return std::nullopt;
    const MapPath* part = route->mapPathList.Find([&](const MapPath& p) { return p.mapId == mapId; });
    return part ? std::optional(*part) : std::nullopt;
}

void OfflineRecord::Sample(int32_t mapId, const Walker& walker) {
    // At or within the stopping distance the agent has arrived, and there is no further corner to
    // note.
    if (!walker.onMesh || walker.remainingDistance <= walker.stoppingDistance) return;
    GamePath* route = Current();
    if (!route) return;
    MapPath* part = route->mapPathList.Find([&](const MapPath& p) { return p.mapId == mapId; });
    if (!part || part->mapPath.IsEmpty()) return;
    // The agent may steer at one corner for many frames, so a target is added only when it differs
    // from the last point: thirty frames towards one corner add it once. Suspending holds back
    // these samples only; FootPrintWayPoint still adds its points.
    if (part->mapPath.Last() != walker.steeringTarget && !mIsSuspend) part->mapPath.Add(walker.steeringTarget);
}

void OfflineRecord::OnFrame() {
    if (!mIsStart) return;
    const Ref<Npc>& me = Player::me()->npc;
    if (!me || !me->actor || !me->actor->navMeshAgent) return;
    if (LevelManager::Instance().isLoadingMap() || AutoFightManager::Instance().autoFight) return;
    NavigationAgent& agent = *me->actor->navMeshAgent;
    if (!agent.IsOnMesh()) return;
    Sample(LevelManager::Instance().currentMapId,
           {true, agent.RemainingDistance(), agent.stoppingDistance, agent.SteeringTarget()});
}

void OfflineRecord::ExportWayPoints(std::string_view name) const {
    if (mMapPath.IsEmpty()) return;
    // The files go into `name` itself, which need not end in a separator.
    MakeFolder(fs::path(name));
    for (const auto& [link, route] : mMapPath) {
        const fs::path file = ConfinedPath(fs::path(name), RouteFileName(link));
        // Truncating replaces the route's earlier file. When a file cannot be opened, that is
        // logged and the loop goes on to the other routes.
        if (!(std::ofstream(file, std::ios::binary | std::ios::trunc) << RouteLine(link, route)))
            Log::Error("Cannot write the route {0}", file.string());
    }
}

// Merges the ".txt" files that lie directly in the folder, not those in its subfolders.
// MergedLines finds the result only when `outname` leads to kOutputFolder.
void OfflineRecord::ExportAllWayPoints(std::string_view name, std::string_view outname) {
    const fs::path folder = FolderOf(name);
    MakeFolder(folder);
    const fs::path output = fs::path(outname) / kMergedName;
    MakeFolder(output.parent_path());
    List<fs::path> inputs;
    std::error_code failed;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, failed)) {
        if (!entry.is_regular_file(failed) || entry.path().extension() != ".txt") continue;
        // The merged file may lie in the same folder: it is not one of its own inputs.
        if (fs::equivalent(entry.path(), output, failed)) continue;
        inputs.Add(entry.path());
    }
    CombineFile(inputs, output);
}

void OfflineRecord::CombineFile(const List<fs::path>& infileName, const fs::path& outfileName) {
    std::ofstream out(outfileName, std::ios::binary | std::ios::trunc);
    for (const fs::path& input : infileName) {
        std::ifstream in(input, std::ios::binary);
        out << in.rdbuf();
        // RouteLine puts no end on its line, so the break between routes is added here.
        out << "\r\n";
    }
}

List<std::string> OfflineRecord::GetHadFiles() {
    List<std::string> links;
    for (const std::string& line : MergedLines()) links.Add(FirstCell(line));
    return links;
}

void OfflineRecord::ClearMarkers() {
    for (const Ref<SceneObject>& marker : gos)
        if (marker) DestroyLater(marker);
    gos.Clear();
    vectpos.Clear();
}

// `startsRun` must be as long as `positions` and begin with true: the line is drawn by the first
// marker's PathDisplay, which MakeMarker adds only to starts. gos and vectpos are filled in step,
// so the same index in both means the same marker.
void OfflineRecord::ShowPositions(const List<Vector3>& positions, const List<bool>& startsRun) {
    Ref<PathDisplay> path;
    for (int32_t at = 0; at < positions.Count(); ++at) {
        const Ref<SceneObject> marker = MakeMarker(positions[at], startsRun[at]);
        if (at == 0) path = marker->GetComponent<PathDisplay>();
        gos.Add(marker);
        const Vector3 position = marker->GetTransform()->Position();
        vectpos.Add(position);
        Log::Info("{0},{1},{2}", position.x, position.y, position.z);
    }
    if (!path) return;
    path->nodes = vectpos;
    path->color = kRouteColor;
    path->nodeCount = vectpos.Count();
    path->visible = true;
}

void OfflineRecord::Verification(std::string_view name) {
    ClearMarkers();
    const int32_t mapId = LevelManager::Instance().currentMapId;
    Log::Info("当前地图ID:{0}", mapId);
    Log::Info("{0}", name);
    List<Vector3> positions;
    for (const std::string& line : MergedLines()) {
        if (FirstCell(line) != name) continue;
        const MergedRoute route = ReadRouteLine(line);
        const bool onThisMap = route.mapIds.Contains(mapId);
        for (const Vector3& point : route.points)
            positions.Add(GameUtils::ToFixPosition(point, GameUtils::kWalkableArea));
        // The points are marked even then; a route that misses the current map is only logged.
        if (!onThisMap) Log::Error("未找到地图ID:{0}", mapId);
    }
    // All lines with this link together form one run, with a single large marker at its start.
    ShowPositions(positions, FirstOnly(positions.Count()));
}

void OfflineRecord::Verification() {
    ClearMarkers();
    const int32_t mapId = LevelManager::Instance().currentMapId;
    Log::Info("当前地图ID:{0}", mapId);
    const GamePath* route = Current();
    if (!route) return;
    List<Vector3> positions;
    List<bool> startsRun;
    for (const MapPath& part : route->mapPathList) {
        for (const Vector3& point : part.mapPath) {
            if (part.mapId != mapId) Log::Error("当前地图ID: {0}", mapId);
            // Compares addresses, not values, so a later point at the same place does not begin
            // another run. Each map's part is a run of its own.
            startsRun.Add(&point == &part.mapPath.First());
            positions.Add(point);
        }
    }
    ShowPositions(positions, startsRun);
}

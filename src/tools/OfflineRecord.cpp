#include "tools/OfflineRecord.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "actors/GameActor.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "engine/navigation/NavigationAgent.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace fs = std::filesystem;

namespace {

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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.Add(std::move(line));
    }
    return lines;
}

/// A coordinate as the route file keeps it: floored, and held to what the file's integers can say.
int32_t Floored(float coordinate) {
    const double floored = std::floor(static_cast<double>(coordinate));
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
        file += c == '/' || c == '\\' || c == '\0' ? '_' : c;
    }
    return file + ".txt";
}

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
        for (int32_t p = 0; p + 1 < points.Count(); ++p) {
            const List<std::string> xz = Text::Split(points[p], ',');
            if (xz.Count() != 2) continue;
            const std::optional<int32_t> x = TryParse<int32_t>(xz[0]), z = TryParse<int32_t>(xz[1]);
            if (x && z) route.points.Add(Vector3(static_cast<float>(*x), 0, static_cast<float>(*z)));
        }
    }
    return route;
}

void OfflineRecord::StopRecord() {
    mIsStart = false;
    ExportWayPoints(kExportFolder);
    mMapPath.Clear();
    mCurLink.clear();
}

OfflineRecord::GamePath* OfflineRecord::Current() { return mMapPath.Find(mCurLink); }

OfflineRecord::MapPath& OfflineRecord::PartFor(int32_t mapId) {
    GamePath& route = mMapPath.GetOrAdd(mCurLink);
    if (MapPath* part = route.mapPathList.Find([&](const MapPath& p) { return p.mapId == mapId; })) return *part;
    return route.mapPathList.Add(MapPath{mapId, {}});
}

void OfflineRecord::FootPrintLink(std::string_view szLink) {
    if (!mIsStart || szLink == mCurLink) return;
    mMapPath.Remove(szLink);
    mCurLink = szLink;
    const Ref<Npc>& me = Player::me()->npc;
    if (me) PartFor(LevelManager::Instance().currentMapId).mapPath.Add(me->GetPosition());
}

void OfflineRecord::FootPrintWayPoint(int32_t mapId, Vector3 pos) {
    if (!mIsStart || mCurLink.empty()) return;
    PartFor(mapId).mapPath.Add(pos);
}

void OfflineRecord::FootPrintCallBackType(int32_t mapId, int32_t type) {
    if (!mIsStart || mCurLink.empty()) return;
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
    if (!walker.onMesh || walker.remainingDistance <= walker.stoppingDistance) return;
    GamePath* route = Current();
    if (!route) return;
    MapPath* part = route->mapPathList.Find([&](const MapPath& p) { return p.mapId == mapId; });
    if (!part || part->mapPath.IsEmpty()) return;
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
        if (!(std::ofstream(file, std::ios::binary | std::ios::trunc) << RouteLine(link, route)))
            Log::Error("Cannot write the route {0}", file.string());
    }
}

void OfflineRecord::ExportAllWayPoints(std::string_view name, std::string_view outname) {
    const fs::path folder = FolderOf(name);
    MakeFolder(folder);
    const fs::path output = fs::path(outname) / kMergedName;
    MakeFolder(output.parent_path());
    List<fs::path> inputs;
    std::error_code failed;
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
        out << "\r\n";
    }
}

List<std::string> OfflineRecord::GetHadFiles() {
    List<std::string> links;
    for (const std::string& line : MergedLines()) links.Add(FirstCell(line));
    return links;
}

void OfflineRecord::ShowPositions(const List<Vector3>& positions) {
    for (const Vector3& position : positions) {
        vectpos.Add(position);
        Log::Info("{0},{1},{2}", position.x, position.y, position.z);
    }
}

void OfflineRecord::Verification(std::string_view name) {
    vectpos.Clear();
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
        if (!onThisMap) Log::Error("未找到地图ID:{0}", mapId);
    }
    ShowPositions(positions);
}

void OfflineRecord::Verification() {
    vectpos.Clear();
    const int32_t mapId = LevelManager::Instance().currentMapId;
    Log::Info("当前地图ID:{0}", mapId);
    const GamePath* route = Current();
    if (!route) return;
    List<Vector3> positions;
    for (const MapPath& part : route->mapPathList) {
        for (const Vector3& point : part.mapPath) {
            if (part.mapId != mapId) Log::Error("当前地图ID: {0}", mapId);
            positions.Add(point);
        }
    }
    ShowPositions(positions);
}

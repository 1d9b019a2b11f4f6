#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"

/// Records the corners that the player's navigation agent steers through while it walks routes by path-finding,
/// grouped by route and by map, and writes them as tab-separated route files merged into "waypoint.txt". Driven from
/// outside: the client starts none of its operations by itself. Paths are relative to the working folder.
class OfflineRecord final : public SoleComponent<OfflineRecord> {
public:
    struct MapPath {
        int32_t mapId = 0;
        List<Vector3> mapPath;
    };
    struct GamePath {
        int32_t callBackType = 0;
        List<MapPath> mapPathList;
    };

    static constexpr std::string_view kExportFolder = "Assets/ExportWayPoint/";
    static constexpr std::string_view kOutputFolder = "Assets/ExportWayPoint/OutPut";
    static constexpr std::string_view kMergedName = "waypoint.txt";

    Dictionary<std::string, GamePath> mMapPath;
    std::string mCurLink;
    /// The markers of the last verification, and their positions.
    List<Ref<SceneObject>> gos;
    List<Vector3> vectpos;

    bool isStart() const { return mIsStart; }
    void isStart(bool on) { on ? StartRecord() : StopRecord(); }
    bool isSuspend() const { return mIsSuspend; }
    void isSuspend(bool paused) { mIsSuspend = paused; }

    void StartRecord() { mIsStart = true; }
    void StopRecord();
    void FootPrintLink(std::string_view szLink);
    void FootPrintWayPoint(int32_t mapId, Vector3 pos);
    void FootPrintCallBackType(int32_t mapId, int32_t type);
    std::optional<MapPath> GetMapPath(int32_t mapId) const;
    void ExportWayPoints(std::string_view name) const;
    static void ExportAllWayPoints(std::string_view name, std::string_view outname);
    static void CombineFile(const List<std::filesystem::path>& infileName, const std::filesystem::path& outfileName);
    static List<std::string> GetHadFiles();
    void Verification(std::string_view name);
    void Verification();

    /// One route file's line, without a line end.
    static std::string RouteLine(std::string_view link, const GamePath& path);
    /// The route file's name for a link: "<" and ">" dropped, and separators replaced so that it stays in its folder.
    static std::string RouteFileName(std::string_view link);
    /// What a merged file's line holds: the maps it passes and its points, in order, at height 0.
    struct MergedRoute {
        List<int32_t> mapIds;
        List<Vector3> points;
    };
    static MergedRoute ReadRouteLine(std::string_view line);

    /// One sampling step, with what the frame sees of the player's agent.
    struct Walker {
        bool onMesh = false;
        float remainingDistance = 0;
        float stoppingDistance = 0;
        Vector3 steeringTarget;
    };
    void Sample(int32_t mapId, const Walker& walker);

private:
    void OnFrame() override;
    GamePath* Current();
    MapPath& PartFor(int32_t mapId);
    /// Marks each position; the first of each run is larger, in another colour, and shows the path through all.
    void ShowPositions(const List<Vector3>& positions, const List<bool>& startsRun);
    void ClearMarkers();

    bool mIsStart = false;
    bool mIsSuspend = false;
};

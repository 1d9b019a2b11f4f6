#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "map/MapPos.h"

/// A box that starts a cut scene.
struct MapTriggerInfo {
    std::string id;
    Vector3 pos;
    Vector3 scale{1};
};

/// One row of the map list.
struct REFLECTED MapSettingInfo final : Object {
    int32_t nMapId = 0;
    std::string name;
    int32_t mMapLevel = 0;
    /// The camp that owns the map, or -1.
    int32_t nCampId = 0;
    /// The folder of its NPC positions.
    std::string infoFileName;
    /// Its scene, and the variants for the low quality tier and for national war.
    std::string resName;
    std::string lowResName;
    std::string nationalWarResName;
    /// The key of its rules and its toolbar.
    std::string mapType;
    int32_t worldMapBg = 0;
    std::optional<std::string> lightPath;
    float bornX = 0;
    float bornY = 0;
    /// Added to the server's coordinates.
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    /// Where the minimap's picture lies, and how much of the world it shows.
    Vector3 mapOffset;
    float mapSizeX = 0;
    float mapSizeY = 0;
    Vector3 cameraRot;
    Vector3 fixCameraRot;
    std::string SkyBox;
    /// -1 leaves the scene's light as it is.
    float lightIntensity = 0;
    Color lightColor;
    int32_t TweenColorStyle = 0;
    float cameraDistance = 0;
    float fixCameraDistance = 0;
    int32_t cameraFov = 0;
    float cameraCullDistance = 0;
    std::string miniMapRes;
    int32_t bgmId = 0;
    int32_t enterAniId = 0;
    int32_t enterAniCount = 0;
    /// The group of scene objects that is placed when the map is entered without a scene load.
    int32_t sameMapAniId = 0;
    int32_t sameMapAniCount = 0;
    int32_t exitAniId = 0;
    int32_t exitAniCount = 0;
    List<MapTriggerInfo> mCutScenes;
    Vector3 shadowDirection;
    /// The task types that the task trace lists; 0 stands for all.
    List<int32_t> showTaskTypes;
    bool forbidChangePK = false;
    /// The layers that are hidden here.
    List<int32_t> layerInfo;
    int32_t mapFrameRateType = 0;
    std::string curBgm;
};

/// A link between two maps. Its kind is the type of `fromPos`.
struct MapTransInfo {
    float fHeight = 0;
    MapPos fromPos;
    std::string name;
    MapPos toPos;
    int32_t transIdx = 0;
};

/// The rules of one map type.
struct REFLECTED MapForbitItem final : Object {
    std::string CanCallIn;
    std::string CanCallOut;
    bool ForbitJump = false;
    bool ForbitBattleFirst = false;
    bool isDungeon = false;
    bool isShowDngTask = false;
    bool isShowTaskList = false;
    bool ForbitChangeBody = false;
    bool ForbitTeamFollow = false;
    bool IsHadSafeArea = false;
    bool isForbitFlyshoes = false;
    bool isForbitTeleport = false;
    /// The class names of items that cannot be used.
    NOT_REFLECTED HashSet<std::string> ForbiddenUseClasses;
};

/// Where a camp's transmit talisman can take the player.
struct ChuanSongFuData {
    std::string name;
    int32_t mapId = 0;
    int32_t posX = 0;
    int32_t posY = 0;
};

/// A camp's carriage driver.
struct CheFuData {
    int32_t nTemplateId = 0;
    int32_t mapId = 0;
    int32_t posX = 0;
    int32_t posY = 0;
};

/// The extra buttons of one map type.
struct REFLECTED MapToolbar final : Object {
    struct REFLECTED Option {
        std::string name;
        std::string sprite;
        std::string uiName;
        std::string method;
        std::string param;
        bool isCheckShowTime = false;
        int32_t showTimeHourBegin = 0;
        int32_t showTimeMinuteBegin = 0;
        int32_t showTimeHourEnd = 0;
        int32_t showTimeMinuteEnd = 0;

        void OnClick() const;
        /// Whether the server's time of day lies in its span, both ends included.
        bool IsShowTime() const;
    };

    std::string szMapType;
    List<Option> options;
};

/// A city on the world map.
struct CityData {
    int32_t nCampId = 0;
    int32_t nMapId = 0;
    Vector3 mIconPosition;
    std::string mMapIconName;
    std::string timeKey;
};

/// A camp on the world map.
struct CampWorldMapInfo {
    int32_t nCampId = 0;
    std::string bgTexName;
    std::string campIconName;
    std::string szName;
};

struct MapRevivePos {
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
};

/// One scene object of a group.
struct MapObj {
    int32_t objId = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t dir = 0;
};

struct NativeMapInfo {
    int32_t nMapId = 0;
    int32_t nRate = 0;
};

/// Where an NPC stands, in the server's coordinates, and how the map windows mark it.
struct MapNpcPosInfo {
    float posX = 0;
    float posY = 0;
    int32_t Level = 0;
    uint8_t showType = 0;
    std::string desc;
    std::string name;
    std::string Icon;
};

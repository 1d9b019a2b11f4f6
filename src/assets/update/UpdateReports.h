/*
 * Names the steps and the failures that a resource update reports to its listener; `hasNewVer`
 * stands among the failures although it calls for a new application and not for a retry.
 */
#pragma once

#include <cstdint>

namespace ZebPack {

enum class enUpdateState : int32_t {
    none,
    loadOrgVersion,
    loadLocalVersion,
    loadRemoteVersion,
    loadOrgResList,
    loadRemoteResList,
    checkVersion,
    checkUpdateList,
    downloadRes,
    finished,
    getPackageUrl,
    getPackageUrlFinished
};

enum class enUpdateErrCode : int32_t {
    none,
    loadLocalVersionFailed,
    loadOrgVersionFailed,
    loadRemoteVersionFailed,
    loadOrgResListFailed,
    loadRemoteUpdateListFailed,
    downLoadError,
    hasNewVer,
    getPackageUrlFailed,
    other
};

}  // namespace ZebPack

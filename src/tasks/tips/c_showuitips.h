/*
 * Keeps the window announcements in one flat list, searched by the system that unlocks them
 * instead of by level.
 */
#pragma once

#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "tasks/tips/UplevelShowData.h"

/// The announcements of unlocked windows.
class REFLECTED c_showuitips final : public Singleton<c_showuitips> {
public:
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);
    List<Ref<UplevelShowData>> GetShowDataBySysId(int32_t sysId) const;

    List<Ref<UplevelShowData>> mDatas;
};

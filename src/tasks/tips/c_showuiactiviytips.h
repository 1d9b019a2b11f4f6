/*
 * Keeps the activity announcements in one flat list, filled by loading and then searched by exact
 * level and the show flag.
 */
#pragma once

#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "tasks/tips/UplevelShowData.h"

/// The announcements of new activities.
class REFLECTED c_showuiactiviytips final : public Singleton<c_showuiactiviytips> {
public:
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);
    List<Ref<UplevelShowData>> GetShowDataByLevel(int32_t level) const;

    List<Ref<UplevelShowData>> mDatas;
};

#pragma once

#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "tasks/tips/UplevelShowData.h"

/// The announcements of new skills, by faction.
class REFLECTED c_showskilltips final : public Singleton<c_showskilltips> {
public:
    /// Appends; the table is read once.
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);
    /// Those of the own player's faction that are shown at that level, in table order.
    List<Ref<UplevelShowData>> GetShowDataByLevel(int32_t level) const;

    Dictionary<int32_t, List<Ref<UplevelShowData>>> mDataByFaction;
};

/*
 * Offers three loaders with the same parameters, a name and a view of bytes; each passes its own
 * name to Unbuilt and stores nothing.
 */
#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The ranking menus and their awards.
class RankSetting final : public Singleton<RankSetting> {
public:
    void LoadRankMenu(std::string_view, ByteView) { Unbuilt("RankSetting::LoadRankMenu"); }
    void LoadRankType(std::string_view, ByteView) { Unbuilt("RankSetting::LoadRankType"); }
    void LoadRanakAward(std::string_view, ByteView) { Unbuilt("RankSetting::LoadRanakAward"); }
};

/*
 * Files each row's show number under its map id and hands it back on request; a map that has no
 * row gives 0, the same as a row that says 0.
 */
#pragma once

#include "core/Singleton.h"
#include "data/TabFileEx.h"
#include "data/TableHandler.h"

/// Which maps announce themselves when they are entered.
class REFLECTED MapChangeTipToggle final : public Singleton<MapChangeTipToggle> {
public:
    void OnLoadConfig(std::string_view /*config*/, ByteView data) {
        const TabFileEx table(data);
        const TabColumn id = table.Column("TemplateId"), show = table.Column("show");
        for (const TabRow& row : table.Rows(3)) mShown.Set(row.Int(id), row.Int(show));
    }

    static int32_t GetThis(int32_t mapid) { return Instance().mShown.GetOr(mapid); }

private:
    Dictionary<int32_t, int32_t> mShown;
};

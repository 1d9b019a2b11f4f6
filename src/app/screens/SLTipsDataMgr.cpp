/*
 * Loads the table of loading tips into rows, then answers requests by gathering the rows that fit
 * a level and faction and drawing one at random. Picture and tip are drawn separately, so the two
 * may come from different rows.
 */
#include "app/screens/SLTipsDataMgr.h"

#include "base/Text.h"
#include "data/TabFileEx.h"
#include "engine/scene/Random.h"

namespace {

// The list must hold at least one item. The reference points into it and lives no longer than it
// does.
template <class T>
const T& AnyOf(const List<T>& items) {
    return items[Random::Range(0, items.Count())];
}

}  // namespace

void SLTipsDataMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    // A reload replaces the old rows, so pointers given out by GetRandomSLTData end here.
    _mData.Clear();
    const TabFileEx table(bytes);
    const TabColumn minLv = table.Column("minLv"), maxLv = table.Column("maxLv"), job = table.Column("job"),
                    param0 = table.Column("param0"), param1 = table.Column("param1"), bgs = table.Column("bgs"),
                    texts = table.Column("texts");
    for (const TabRow& row : table.Rows(3)) {
        _mData.Add({.minLv = row.Int(minLv),
                    .maxLv = row.Int(maxLv),
                    .job = row.Int(job),
                    .param0 = row.String(param0),
                    .param1 = row.String(param1),
                    .bgNames = Text::Split(row.String(bgs), '|'),
                    .texts = Text::Split(row.String(texts), '|')});
    }
}

const SLTipsData* SLTipsDataMgr::GetRandomSLTData(int32_t lv, int32_t job) const {
    List<const SLTipsData*> candidates;
    for (const SLTipsData& row : _mData) {
        const bool fitsJob = row.job == SLTipsData::kAny || row.job == job;
        // minLv has no wildcard, while maxLv does: a row with minLv 10, maxLv -1 and job 2 fits
        // job 2 from level 10 upwards.
        if (fitsJob && lv >= row.minLv && (row.maxLv == SLTipsData::kAny || lv <= row.maxLv)) candidates.Add(&row);
    }
    return candidates.IsEmpty() ? nullptr : AnyOf(candidates);
}

std::string SLTipsDataMgr::GetRandomBGName(int32_t lv, int32_t job) const {
    const SLTipsData* row = GetRandomSLTData(lv, job);
    return row ? AnyOf(row->bgNames) : "";
}

std::string SLTipsDataMgr::GetRandomTips(int32_t lv, int32_t job) const {
    const SLTipsData* row = GetRandomSLTData(lv, job);
    if (!row) return {};
    const std::string& text = AnyOf(row->texts);
    // A text with stray braces makes Format throw; the raw text is still worth showing.
    try {
        return Format(text, row->param0, row->param1);
    } catch (const FormatError&) {
        return text;
    }
}

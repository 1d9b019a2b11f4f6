#include <array>

#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr int32_t kNoResource = 65535;
constexpr int32_t kDigits = 3;
constexpr std::string_view kNumberPattern = "%03d";
/// By `ePlayerActorEquipPart`.
constexpr std::array kResourceTypes{0, 0, 2, 3, 0, 0, 4, 0, 1, 6, 5, 0};

}  // namespace

void ItemSetting::LoadResNameToId(std::string_view, ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows()) {
        const ResNameRange range{row.String("ResName"), row.Int("ID")};
        mResNameId.GetOrAdd(row.Int("type")).Add(range);
        if (!range.pattern.empty()) mResName2Id.Set(range.pattern, range.firstId);
    }
    for (auto& [type, ranges] : mResNameId)
        ranges.Sort([](const ResNameRange& left, const ResNameRange& right) { return left.firstId > right.firstId; });
}

std::string ItemSetting::ResId2Name(int32_t id, int32_t /*sex*/, ePlayerActorEquipPart nPart) const {
    const auto part = static_cast<size_t>(nPart);
    if (id == kNoResource || part >= kResourceTypes.size()) return "";
    const List<ResNameRange>* ranges = mResNameId.Find(kResourceTypes[part]);
    const ResNameRange* range =
        ranges ? ranges->Find([id](const ResNameRange& each) { return each.firstId <= id; }) : nullptr;
    if (!range || range->pattern.size() < kNumberPattern.size()) return "";
    return Format("{0}{1:D3}", range->pattern.substr(0, range->pattern.size() - kNumberPattern.size()),
                  id - range->firstId);
}

int32_t ItemSetting::ResName2Id(std::string_view name) const {
    if (name.size() < kDigits) return -1;
    const int32_t* firstId = mResName2Id.Find(Format("{0}%03d", name.substr(0, name.size() - kDigits)));
    return firstId ? *firstId + TryParse<int32_t>(name.substr(name.size() - kDigits)).value_or(0) : -1;
}

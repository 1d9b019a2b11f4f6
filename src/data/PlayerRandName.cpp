/*
 * Loads name parts and the weights of name types, then makes random names by drawing a type and
 * one entry for each part. The weights become rising thresholds on the first GetName, so they have
 * to be loaded before it; once built, the thresholds are kept.
 */
#include "data/PlayerRandName.h"

#include "base/Log.h"
#include "data/TabFileEx.h"
#include "engine/scene/Random.h"

namespace {

// The scale of the thresholds and of the draw against them.
constexpr int32_t kWhole = 10000;

}  // namespace

void PlayerRandName::OnLoadConfig(std::string_view file, ByteView data) {
    if (file == "randname") StartLoadRandName(data);
    // The suffix is the name type. The full file name becomes the key that GetNamePart later
    // rebuilds from stem and type.
    for (const auto& [part, stem] : dicNamePart2FileName)
        if (file == stem + "_1" || file == stem + "_2") LoadPartName(data, part, file);
}

void PlayerRandName::StartLoadRandName(ByteView data) {
    const TabFileEx table(data);
    const TabColumn typeColumn = table.Column("Type"), right = table.Column("Right");
    for (const TabRow& row : table.Rows())
        if (const int32_t type = row.Int(typeColumn)) dicRandNameData.Set(type, row.Int(right));
}

bool PlayerRandName::LoadPartName(ByteView data, NamePart part, std::string_view fileName) {
    if (!dicNamePart2FileName.ContainsKey(part)) {
        Log::Error("[PlayerRandName]no this part!!!");
        return false;
    }
    List<NamePartInfo>& names = dicPartNameInfo.GetOrAdd(fileName).GetOrAdd(part);
    const TabFileEx table(data);
    const TabColumn name = table.Column("Name");
    for (const TabRow& row : table.Rows()) names.Add({row.String(name)});
    return true;
}

bool PlayerRandName::LoadTypeNameData(ByteView data, std::string_view fileName) {
    for (const NamePart part : dicNamePart2FileName.Keys())
        if (!LoadPartName(data, part, fileName)) Log::Error("[PlayerRandName]load this part{0} failed!!!", part);
    return true;
}

std::string PlayerRandName::GetName(int32_t faction) {
    if (dicRandNameInfo.IsEmpty()) BuildThresholds();
    const int32_t type = GetRandNameType();
    std::string name;
    // The parts are joined in the key order of dicNamePart2FileName.
    for (const NamePart part : dicNamePart2FileName.Keys()) name += GetNamePart(type, part, faction);
    return name;
}

void PlayerRandName::BuildThresholds() {
    int64_t sum = 0;
    for (const auto& [type, weight] : dicRandNameData) sum += weight;
    int32_t total = 0;
    for (const auto& [type, weight] : dicRandNameData) {
        // The product is taken in 64 bits, since a weight above 214748 times 10000 would overflow
        // 32.
        if (sum != 0) total += static_cast<int32_t>(int64_t{weight} * kWhole / sum);
        // Each share is rounded down, so seven equal weights of 1428 reach only 9996. Raising the
        // last threshold to 10000 leaves no draw without a type.
        const bool isLast = dicRandNameInfo.Count() + 1 == dicRandNameData.Count();
        dicRandNameInfo.Add(type, {isLast ? kWhole : total});
    }
}

int32_t PlayerRandName::GetRandNameType() const {
    const int32_t draw = Random::Range(0, kWhole);
    // Weights 1 and 3 give thresholds 2500 and 10000: a draw of 2500 takes the first type, 2501
    // the second. This needs the entries walked in the order they were added.
    for (const auto& [type, info] : dicRandNameInfo)
        if (info.percent >= draw) return type;
    // Reached only when no weights were loaded.
    return 1;
}

std::string PlayerRandName::GetNamePart(int32_t type, NamePart part, int32_t /*faction*/) const {
    const auto* table = dicPartNameInfo.Find(Format("{0}_{1}", dicNamePart2FileName.GetOr(part), type));
    const List<NamePartInfo>* names = table ? table->Find(part) : nullptr;
    // A missing or empty list adds nothing, and the name is made of the other parts.
    return names && !names->IsEmpty() ? (*names)[Random::Range(0, names->Count())].name : "";
}

/*
 * Offers text parsing, bit extraction and small file and request helpers under one class. Most of
 * the parsers pass straight to Utils, so a change of format there reaches the callers here.
 */
#include "base/Files.h"
#include "base/Numbers.h"
#include "core/Utils.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "ui/UIHelper.h"

ItemIndex UIHelper::String2ItemIndex(std::string_view gdpl) { return Utils::String2ItemIndex(gdpl); }

List<ItemIndex> UIHelper::String2ItemIndexs(std::string_view gdpls, std::string_view) {
    return Utils::String2ItemIndexs(gdpls);
}

CommonMaterialData UIHelper::String2CommonMaterialData(std::string_view gdplc) {
    return Utils::String2CommonMaterialData(gdplc);
}

List<CommonMaterialData> UIHelper::String2CommonMaterialDatas(std::string_view gdplcs, std::string_view) {
    return Utils::String2CommonMaterialDatas(gdplcs);
}

CurrencyData UIHelper::String2CurrencyData(std::string_view currencyAndNum) {
    return Utils::String2CurrencyData(currencyAndNum);
}

List<CurrencyData> UIHelper::String2CurrencyDatas(std::string_view currencyAndNums, std::string_view) {
    return Utils::String2CurrencyDatas(currencyAndNums);
}

Vector2 UIHelper::String2Vector2(std::string_view val) { return Utils::String2Vector2(val); }
Vector3 UIHelper::String2Vector3(std::string_view val) { return Utils::String2Vector3(val); }

ItemIndex UIHelper::Parse2ItemIndex(const List<std::string>& gdpl) {
    // Too few parts give the empty index instead of an error; parts after the fourth are ignored.
    if (gdpl.Count() < 4) return ItemIndex::Empty;
    return {IntParseByStr(gdpl[0]), IntParseByStr(gdpl[1]), IntParseByStr(gdpl[2]), IntParseByStr(gdpl[3])};
}

int32_t UIHelper::IntParseByStr(std::string_view szVal) { return Parse<int32_t>(szVal); }

int32_t UIHelper::LoadBits(int32_t nInt32, int32_t nBegin, int32_t nEnd) {
    constexpr int32_t kTopBit = 31;
    // The two bit positions may come in either order, and both belong to the field.
    const auto [low, high] = std::minmax(nBegin, nEnd);
    if (low < 0 || high > kTopBit) return 0;
    // Masks off what lies above the field, then shifts it down: bits 4 to 7 of 0xABCD leave 0xCD,
    // then 0xC, which is 12.
    const uint32_t field = (static_cast<uint32_t>(nInt32) & UINT32_MAX >> (kTopBit - high)) >> low;
    // Takes effect only when all 32 bits are asked for and the top one is set; a shorter field
    // fits as it is.
    return static_cast<int32_t>(std::min<uint32_t>(field, INT32_MAX));
}

std::string UIHelper::GetResNameByPath(std::string_view path) { return std::filesystem::path(path).stem(); }
bool UIHelper::IsNetworkError(const Ref<WebRequest>& request) {
    return request->IsHttpError() || request->IsNetworkError();
}

void UIHelper::WriteStringToTxT(std::string_view str, std::string_view path) {
    const std::string folder = Application::DataPath() + "/";
    // Full paths inside the data folder and paths relative to it thus name the same file. The
    // slash at the end of the folder keeps a sibling whose name merely begins alike from matching.
    if (path.starts_with(folder)) path.remove_prefix(folder.size());
    Files::WriteText(ConfinedPath(Application::DataPath(), path), str);
}

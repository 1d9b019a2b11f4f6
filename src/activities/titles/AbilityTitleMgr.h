#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "core/values/CostData.h"
#include "core/values/MagicAttrib.h"
#include "engine/scene/Component.h"

class UIMainGeneralItem;

/// One level of the ladder of ability titles.
class REFLECTED AbilityTitle final : public Object {
public:
    /// A material that raises the title, and how many it takes.
    struct REFLECTED EnhMat {
        ItemIndex index;
        int32_t cost = 0;
    };

    int32_t lv = 0;
    int32_t nextLv = 0;
    /// The sprite in the title atlas.
    std::string Titleicon;
    std::string title;
    int32_t minPoint = 0;
    int32_t addPoint = 0;
    /// The bundle and asset of its display.
    std::string ResAbName;
    std::string ResName;
    std::string SpcialDes;
    std::string ShowTex;
    List<CommonMaterialData> dailyAwards;
    List<CommonMaterialData> seasonAwards;
    List<CurrencyData> dailyMoneyAwards;
    List<CurrencyData> seasonMoneyAwards;
    Color topColor;
    Color bottomColor;
    Color outlineColor;
    Color descBgColor;
    Vector2 bgSizeOffset{};
    List<EnhMat> enhMatrial;
    /// The attributes that the level grants.
    List<MagicAttrib> basicProData;
};

/// The ladder of ability titles, from the tables "abilitytitle" and "abilitymagic", looked up by level. The icon of a
/// level is what the name plates and the windows show beside a player's name.
class REFLECTED AbilityTitleMgr final {
public:
    /// Empty for a level without a record.
    static std::string DefaultGetTitleIcon(int32_t abLevel);
    /// Gives a level's icon; the scripts may replace it.
    [[clang::no_destroy]] static inline Delegate<std::string(int32_t)> TitleIconFunc =
        &AbilityTitleMgr::DefaultGetTitleIcon;

    static void OnLoadConfig(std::string_view name, ByteView bytes);
    static void LoadMagic(std::string_view name, ByteView bytes);

    static Ref<AbilityTitle> Get(int32_t lv) { return _mDict().GetOr(lv); }
    /// In table order.
    static List<int32_t> GetAllLevels() { return _mDict().Keys(); }
    static const Dictionary<int32_t, Ref<AbilityTitle>>& GetAllData() { return _mDict(); }
    static std::string GetAbTitleIcon(int32_t abLevel);
    static bool HasAbTitle(int32_t abLevel) { return !GetAbTitleIcon(abLevel).empty(); }

private:
    static Dictionary<int32_t, Ref<AbilityTitle>>& _mDict();
};

/// The icon of an ability title beside a name.
class ABTitleLabel final : public Component {
public:
    /// Its `Icon` shows the title, and its `ExtLabel` is the name.
    Ref<UIMainGeneralItem> mABTitle;

    void UpdateABTitle(int32_t abLv);
};

#include "items/tables/ItemTemplates.h"

#include "items/CurrencyMgr.h"

std::string BASICPROP_BASEDATA::szCurrTypeIcon() const {
    return CurrencyMgr::Instance().GetCurrencyLabelName(static_cast<eCurrencyType>(nPriceType));
}

Ref<BASICPROP_OTHER> BASICPROP_BASEDATA::ToOther() {
    const Kind kind = KindOf();
    return kind == Kind::Other || kind == Kind::Medicine || kind == Kind::Gem ? static_cast<BASICPROP_OTHER*>(this)
                                                                              : nullptr;
}

Ref<BASICPROP_MEDICINE> BASICPROP_BASEDATA::ToMedicine() {
    return KindOf() == Kind::Medicine ? static_cast<BASICPROP_MEDICINE*>(this) : nullptr;
}

Ref<BASICPROP_EQUIPMENT> BASICPROP_BASEDATA::ToEquipment() {
    const Kind kind = KindOf();
    return kind == Kind::Equipment || kind == Kind::Suite ? static_cast<BASICPROP_EQUIPMENT*>(this) : nullptr;
}

Ref<BASICPROP_EQUIP_SUITE> BASICPROP_BASEDATA::ToSuite() {
    return KindOf() == Kind::Suite ? static_cast<BASICPROP_EQUIP_SUITE*>(this) : nullptr;
}

Ref<BASICPROP_GEM> BASICPROP_BASEDATA::ToGem() {
    return KindOf() == Kind::Gem ? static_cast<BASICPROP_GEM*>(this) : nullptr;
}

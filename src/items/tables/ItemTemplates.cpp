#include "items/tables/ItemTemplates.h"

#include "items/CurrencyMgr.h"

std::string BASICPROP_BASEDATA::szCurrTypeIcon() const {
    return CurrencyMgr::Instance().GetCurrencyLabelName(static_cast<eCurrencyType>(nPriceType));
}

Ref<BASICPROP_OTHER> BASICPROP_BASEDATA::ToOther() { return dynamic_cast<BASICPROP_OTHER*>(this); }
Ref<BASICPROP_MEDICINE> BASICPROP_BASEDATA::ToMedicine() { return dynamic_cast<BASICPROP_MEDICINE*>(this); }
Ref<BASICPROP_EQUIPMENT> BASICPROP_BASEDATA::ToEquipment() { return dynamic_cast<BASICPROP_EQUIPMENT*>(this); }
Ref<BASICPROP_EQUIP_SUITE> BASICPROP_BASEDATA::ToSuite() { return dynamic_cast<BASICPROP_EQUIP_SUITE*>(this); }
Ref<BASICPROP_GEM> BASICPROP_BASEDATA::ToGem() { return dynamic_cast<BASICPROP_GEM*>(this); }

/*
 * Turns a template's numeric price type into its currency's label text.
 */
#include "items/tables/ItemTemplates.h"

#include "items/CurrencyMgr.h"

std::string BASICPROP_BASEDATA::szCurrTypeIcon() const {
    return CurrencyMgr::Instance().GetCurrencyLabelName(static_cast<eCurrencyType>(nPriceType));
}

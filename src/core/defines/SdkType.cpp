/*
 * Turns login services and editions into names, and names back into login services by comparing
 * them with what ToName gives.
 */
#include "core/defines/SdkType.h"

#include "base/Errors.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"

std::string SdkTypeConvertor::ToName(SdkType sdkType) { return Text::ToLower(EnumName(sdkType)); }

SdkType SdkTypeConvertor::ToType(std::string_view name) {
    for (const SdkType type : {SdkType::VoDev, SdkType::U8, SdkType::Wexa, SdkType::WexaIOS})
        if (Text::EqualsIgnoreCase(name, ToName(type))) return type;
    throw ArgumentError("The argument is out of range: name");
}

std::string EditionTypeConvertor::ToName(EditionType editionType) {
    // The enumerator is spelled Localhost, so EnumName alone would give a small h.
    return editionType == EditionType::Localhost ? "LocalHost" : EnumName(editionType);
}

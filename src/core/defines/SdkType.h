#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Marks.h"

/// The login service that an edition of the client uses.
enum class SdkType : int32_t {
    VoDev,
    U8,
    Wexa,
    WexaIOS,
    Pelto,
    PeltoIOS,
    Marvesk,
    MarveskIOS,
    Tolbran,
    TolbranIOS,
    SdkCount
};

/// Picks the built-in text that has an edition's web addresses.
enum class EditionType : int32_t { LAN, Kestra, U8, WexaSDK, Test998, Apple, Localhost };

/// The names by which the host, the gateway and the server list know the login services.
struct REFLECTED SdkTypeConvertor {
    static std::string ToName(SdkType sdkType);
    /// Knows the first four only, in any case; throws `ArgumentError` for the rest.
    static SdkType ToType(std::string_view name);
};

struct REFLECTED EditionTypeConvertor {
    static std::string ToName(EditionType editionType);
};

#pragma once

#include <cstdint>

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

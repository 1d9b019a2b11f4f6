/*
 * Turns list text into bundle versions, and looks for a bundle's recompressed or downloaded file,
 * whichever this client uses.
 */
#include "app/download/OptionalBundle.h"

#include "assets/update/ResUpdateMgr.h"
#include "base/Numbers.h"

// Text that is no number counts as 0.
int32_t OptionalBundle::ParseVersion(std::string_view text) {
    const int32_t version = TryParse<int32_t>(text).value_or(0);
    return version == 0 ? defaultVersion : version;
}

bool OptionalBundle::IsInPlace() const {
    return ZebPack::ResUpdateMgr::Instance().NeedRecompressAssetBundle() ? IsRecompressed() : IsDownLoaded();
}

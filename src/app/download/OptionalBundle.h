#pragma once

#include "assets/update/ResInfo.h"

/// A bundle that the installed client lacks, and that is fetched when the player comes to need it.
class OptionalBundle : public ZebPack::ResInfo {
public:
    /// Stands for a version of 0 in a list.
    static constexpr int32_t defaultVersion = 1'010'000;
    static int32_t ParseVersion(std::string_view text);

    /// Looks at the files, unless they have been found valid before.
    bool CheckVerification() { return HasVerification = HasVerification || IsInPlace(); }
    void VerificationComplete() { HasVerification = true; }

    bool HasVerification = false;

protected:
    virtual bool IsInPlace() const;
};

#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"

namespace ZebPack {

/// One bundle on the resource server, and where its copy on the device goes.
class ResInfo : public Object {
public:
    /// From a row of the patch list; empty for a short row, or one whose name is no safe path.
    static Ref<ResInfo> Parse(std::string_view line);
    /// Whether a name from the server may serve as a path. One that may not is logged.
    static bool AcceptsName(std::string_view abName);
    /// The folder that downloads go to: the final one, unless they are to be recompressed.
    static std::string_view ResDownloadDirectory();

    virtual std::string ToString() const;
    virtual std::string Url() const;

    /// The file that is opened.
    std::string ResPath() const;
    std::string ResDownloadPath() const;
    /// For a download that could not be converted.
    void UseDownloadPathAsResPath() { mUsesDownloadPath = true; }

    /// The downloaded file is there and has the digest, and the length when the row gives one. Nothing has an empty
    /// digest.
    bool IsDownLoaded() const;
    bool IsRecompressed() const;

    std::string AbName;
    /// Compared as it stands with a digest in lower case.
    std::string Md5;
    int32_t Size = 0;
    /// The resource version in which the bundle last changed.
    int32_t Version = 0;

private:
    bool mUsesDownloadPath = false;
};

}  // namespace ZebPack

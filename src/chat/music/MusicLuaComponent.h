#pragma once

#include <string>

#include "chat/music/MusicBase.h"
#include "lua/LuaScriptMgr.h"

/// A music channel written in the scripts. Its requests are given as web addresses, which the compiled side makes
/// into GET requests, so that a script reaches no file of the device through them.
class ILuaMusic final : public LuaInterface {
public:
    std::string GetChannelName() const { return Call<std::string>(__func__); }
    /// A web address, or "" when none can be made.
    std::string GetSearchRequest(const std::string& searchContent, int32_t searchType, int32_t searchCount,
                                 int32_t searchIndexOffset) const {
        return Call<std::string>(__func__, searchContent, searchType, searchCount, searchIndexOffset);
    }
    std::string GetDownloadRequest(const MusicInfo& music) const { return Call<std::string>(__func__, music); }
    List<MusicInfo> ParseSearchResult(const std::string& resultData) const {
        return Call<List<MusicInfo>>(__func__, resultData);
    }
};

/// Hands the four operations of a music channel to the script table `MusicLuaTableName`.
class REFLECTED MusicLuaComponent final : public MusicBase {
public:
    /// Looks the table up when first asked.
    static Ref<MusicLuaComponent> Instance();

    static inline std::string MusicLuaTableName = "LuaMusic";

    MusicLuaComponent();

    Ref<WebRequest> GetSearchRequest(const std::string& searchContent, int32_t searchType, int32_t searchCount,
                                     int32_t searchIndexOffset) override;
    List<MusicInfo> ParseSearchResult(ByteView resultData) override;
    Ref<WebRequest> GetDownloadRequest(const MusicInfo& music) override;
    std::string GetChannelName() override;

private:
    Ref<ILuaMusic> mLuaInstance;
};

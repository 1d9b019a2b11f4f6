#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "assets/library/Singletons.h"
#include "base/Dictionary.h"

namespace ZebPack {

/// Holds a version document, all of whose values are texts. Without a document, or without its key, a getter gives
/// empty text and a setter does nothing.
class VersionMgr final : public Singleton<VersionMgr> {
public:
    /// When not empty, these replace the document's resource addresses.
    [[clang::no_destroy]] static inline std::string ms_custom_url;
    [[clang::no_destroy]] static inline std::string ms_custom_url_backup;

    /// "1.2.3" is 10203. Anything but three parts is 0, after a line in the log.
    static int32_t str2IntVersion(std::string_view text);
    static int32_t str2IntVersion(std::string_view text, int32_t& a, int32_t& b, int32_t& c);

    /// Reads "version.json" of the folder `path`. A failure keeps the earlier document.
    void LoadVersion(std::string_view versionType, std::string_view path, Callback<> completeFun, Callback<> failFun);
    void SaveVersion(std::string_view path) const;
    /// False, keeping the earlier document, unless the text is a JSON object.
    bool SetDocument(std::string_view json);

    std::string GetVersion() const { return Get("version"); }
    /// False, with the general version, for a platform that has none of its own.
    bool GetVersion(std::string_view platform, std::string& version) const;
    void SetVersion(std::string_view text) { Change("version", text); }

    std::string GetNewClientUrl() const { return Get("new_client_url"); }
    void SetNewClientUrl(std::string_view url) { Change("new_client_url", url); }

    /// The address of this platform's folder on the resource server, ending with '/'.
    std::string GeResUrl(std::string_view versionType, bool bBakup) const;
    void SetResUrl(std::string_view url, bool bBackup) { Change(ResUrlKey(bBackup), url); }

    std::string GetPlatform() const { return Get("platform"); }
    void SetPlatform(std::string_view name, bool addEnd);

    Dictionary<std::string, std::string> GetPlatformVersion() const;
    void SetPlatformVersion(std::string_view name, std::string_view version, bool addEnd);
    /// Unlike the other setters, it adds its key.
    void SetPlatformVersion(std::string_view text);

    bool IsCleanRes() const { return Get("clean_res") == "true"; }

private:
    static const char* ResUrlKey(bool isBackup) { return isBackup ? "res_url_backup" : "res_url"; }
    std::string Get(const char* key) const;
    void Change(const char* key, std::string_view value);

    std::shared_ptr<nlohmann::ordered_json> m_js_version;
};

}  // namespace ZebPack

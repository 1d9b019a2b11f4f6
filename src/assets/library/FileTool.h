#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "assets/library/Table.h"
#include "base/Bytes.h"
#include "base/Log.h"

namespace ZebPack {

enum class Encoding { UTF8, UTF16LittleEndian, UTF16BigEndian };

/// Files and folders. An error of the file system is thrown.
class FileTool {
public:
    /// A byte-order mark overrides `enc`, and is left out; nothing when the file is missing.
    static std::optional<std::string> ReadText(const std::string& filePath, Encoding enc = Encoding::UTF8);
    static bool SaveFileData(const std::string& filePath, ByteView data);
    /// Writes no byte-order mark.
    static bool SaveText(const std::string& filePath, std::string_view desc, Encoding enc = Encoding::UTF8);
    static void CreateDirectory(const std::string& dir) { std::filesystem::create_directories(dir); }
    static bool CopyFile(const std::string& sourceFilePath, const std::string& destFilePath);
    /// Copies the files, at any depth, whose names match; false when the source is missing.
    static bool CopyFolder(const std::string& sourceFolder, const std::string& destFolder,
                           const std::string& searchPattern);
    /// The one file, at any depth, whose name matches. When several do, they are logged and none is given.
    static std::optional<std::string> FindFilePath(const std::string& fileDir, const std::string& searchPattern);
    /// With single forward slashes, and none in front.
    static std::string GetNormPath(std::string_view path);

    // A configuration type T has a file named after it, and the static operations `Serialize(table)`,
    // `Deserialize()` and `DeserializeSort(comparison)`.

    template <class T>
    static bool GetConfigPath(const std::string& fileDir, std::string& filePath) {
        return FindConfig(fileDir, SimpleName(typeid(T)), filePath);
    }

    template <class T>
    static bool ReadConfig(const std::string& fileDir = ".", bool isClear = true) {
        if (isClear) Log::Error("not support ");
        if constexpr (requires { T::Serialize(Table::Instance()); }) {
            std::string filePath;
            if (!GetConfigPath<T>(fileDir, filePath) || !LoadSharedTable(filePath)) return false;
            T::Serialize(Table::Instance());
            return true;
        } else {
            return ReportMissing("Serialize");
        }
    }

    template <class T>
    static bool ReadConfig(std::same_as<bool> auto isClear) {
        return ReadConfig<T>(".", isClear);
    }

    template <class T>
    static bool SaveConfig(const std::string& fileDir = ".") {
        if constexpr (requires { T::Deserialize(); })
            return SaveText(PathToSave(fileDir, SimpleName(typeid(T))), T::Deserialize());
        else
            return ReportMissing("Deserialize");
    }

    template <class T>
    static bool SaveConfig(const std::string& fileDir, const auto& comparison) {
        if constexpr (requires { T::DeserializeSort(comparison); })
            return SaveText(PathToSave(fileDir, SimpleName(typeid(T))), T::DeserializeSort(comparison));
        else
            return ReportMissing("DeserializeSort");
    }

    template <class T, class Comparison>
        requires(!std::convertible_to<Comparison, std::string>)
    static bool SaveConfig(const Comparison& comparison) {
        return SaveConfig<T>(".", comparison);
    }

private:
    static std::string SimpleName(const std::type_info& type);
    static bool FindConfig(const std::string& fileDir, const std::string& name, std::string& filePath);
    static std::string PathToSave(const std::string& fileDir, const std::string& name);
    static bool LoadSharedTable(const std::string& filePath);
    static bool ReportMissing(std::string_view operation) {
        return Debuger::PopError(false, "無法找到方法:{0}", operation);
    }
};

class Util {
public:
    /// Empty, with a length of 0 and an error in the log, when the file cannot be read.
    static std::string md5file(const std::string& file, int64_t& length);
    static bool NetAvailable();
};

}  // namespace ZebPack

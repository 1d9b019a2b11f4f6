#include "assets/library/FileTool.h"

#include <fnmatch.h>
#include <iconv.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "core/Utils.h"
#include "host/HostDevice.h"
#include "host/HostServices.h"

namespace fs = std::filesystem;

namespace ZebPack {
namespace {

constexpr std::pair<std::string_view, Encoding> kByteOrderMarks[] = {{"\xEF\xBB\xBF", Encoding::UTF8},
                                                                     {"\xFF\xFE", Encoding::UTF16LittleEndian},
                                                                     {"\xFE\xFF", Encoding::UTF16BigEndian}};

/// Throws `FormatError` for a text that is not what `from` says.
std::string Transcode(std::string text, Encoding from, Encoding to) {
    if (from == to) return text;
    constexpr std::array kNames{"UTF-8", "UTF-16LE", "UTF-16BE"};
    std::string converted(2 * text.size(), '\0');
    char *in = text.data(), *out = converted.data();
    size_t unread = text.size(), room = converted.size();
    const iconv_t converter = iconv_open(kNames[Underlying(to)], kNames[Underlying(from)]);
    iconv(converter, &in, &unread, &out, &room);
    iconv_close(converter);
    if (unread > 0) throw FormatError(Format("The text is not {0}", kNames[Underlying(from)]));
    converted.resize(converted.size() - room);
    return converted;
}

List<std::string> FilesMatching(const std::string& folder, const std::string& pattern) {
    List<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            files.Add(entry.path());
    files.Sort();
    return files;
}

}  // namespace

std::optional<std::string> FileTool::ReadText(const std::string& filePath, Encoding enc) {
    if (!Files::Exists(filePath)) return std::nullopt;
    const std::string text = Files::ReadText(filePath);
    for (const auto& [mark, marked] : kByteOrderMarks)
        if (text.starts_with(mark)) return Transcode(text.substr(mark.size()), marked, Encoding::UTF8);
    return Transcode(text, enc, Encoding::UTF8);
}

bool FileTool::SaveText(const std::string& filePath, std::string_view desc, Encoding enc) {
    return SaveFileData(filePath, AsBytes(Transcode(std::string(desc), Encoding::UTF8, enc)));
}

bool FileTool::SaveFileData(const std::string& filePath, ByteView data) {
    Files::Write(filePath, data);
    return true;
}

bool FileTool::CopyFile(const std::string& sourceFilePath, const std::string& destFilePath) {
    return SaveFileData(destFilePath, Files::Read(sourceFilePath));
}

bool FileTool::CopyFolder(const std::string& sourceFolder, const std::string& destFolder,
                          const std::string& searchPattern) {
    if (!fs::is_directory(sourceFolder)) return false;
    for (const std::string& file : FilesMatching(sourceFolder, searchPattern))
        CopyFile(file, destFolder + file.substr(sourceFolder.size()));
    return true;
}

std::optional<std::string> FileTool::FindFilePath(const std::string& fileDir, const std::string& searchPattern) {
    const List<std::string> files = FilesMatching(fileDir, searchPattern);
    if (files.Count() == 1) return files.First();
    for (const std::string& file : files) Debuger::LogError("無法識別使用哪一檔:{0}", file);
    return std::nullopt;
}

std::string FileTool::GetNormPath(std::string_view path) {
    const std::string forward = Text::Replace(Text::Replace(path, "\\\\", "/"), "\\", "/");
    return std::string(Text::TrimStart(Text::Replace(forward, "//", "/"), "/"));
}

std::string FileTool::SimpleName(const std::type_info& type) { return Text::Split(ReadableName(type), "::").Last(); }

bool FileTool::FindConfig(const std::string& fileDir, const std::string& name, std::string& filePath) {
    filePath.clear();
    if (!fs::is_directory(fileDir)) return Debuger::PopWarning(false, "未能找到目錄:{0}", fileDir);
    const std::string pattern = Format("*{0}.txt", name);
    filePath = FindFilePath(fileDir, pattern).value_or("");
    return !filePath.empty() || Debuger::PopWarning(false, "未能找到目標的檔:{0}", pattern);
}

std::string FileTool::PathToSave(const std::string& fileDir, const std::string& name) {
    std::string filePath;
    return FindConfig(fileDir, name, filePath) ? filePath : Format("{0}/{1}.txt", fileDir, name);
}

bool FileTool::LoadSharedTable(const std::string& filePath) {
    return Table::Instance().SerializeFileInUTF8(filePath) ||
           Debuger::PopError(false, "配置表序列化失敗:{0}", filePath);
}

std::string Util::md5file(const std::string& file, int64_t& length) {
    return Utils::HashFile(file, length, "md5file() fail, error:");
}

bool Util::NetAvailable() { return HostServices::device->Network() != Reachability::None; }

}  // namespace ZebPack

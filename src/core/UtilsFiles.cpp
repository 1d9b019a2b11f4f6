/*
 * Gives the client its file and folder operations, its two path builders and the MD5 of a file.
 * The operations that may fail run as a lambda inside `Attempt`, which turns an error into a log
 * line and an empty or false result. A folder copy runs from `Copy` through `CopyFolderInto`,
 * which normalises both paths, to `CopyInto`, which calls itself for each subfolder.
 */
#include "base/Digest.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/FolderCopy.h"
#include "core/Utils.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

/// What `work` gives; on an error, logs `failure` with the path and the reason, and gives false or nothing.
template <class Work>
auto Attempt(std::string_view failure, const std::string& path, Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const std::runtime_error& error) {
        // `fs::filesystem_error` derives from `std::runtime_error`, so errors of the standard file
        // functions end here too.
        Log::Info(failure, path, error.what());
        return {};
    }
}

std::string WithForwardSlashes(std::string_view path) { return Text::Replace(path, "\\", "/"); }

void CopyInto(const fs::path& source, const fs::path& parent, const Utils::CopyCallback& onCopied) {
    const fs::path target = parent / source.filename();
    const auto entries = List<fs::path>::From(fs::directory_iterator(source));
    int32_t copied = 0;
    for (const fs::path& entry : entries) {
        if (fs::is_directory(entry)) {
            CopyInto(entry, target, onCopied);
        } else {
            Files::Write(target / entry.filename(), Files::Read(entry));
            // The total counts subfolders but `copied` does not: with two files and one subfolder
            // the calls report 1 of 3 and 2 of 3. A subfolder starts again from 1 with its own
            // total.
            onCopied(++copied, entries.Count(), entry.string());
        }
    }
}

}  // namespace

std::string Utils::FileHashToMD5Hex(const std::string& file, int64_t& length) {
    return HashFile(file, length, "FileHashToMD5Hex() fail, error:");
}

std::string Utils::HashFile(const std::string& file, int64_t& length, std::string_view failure) {
    const std::optional<Digest::FileDigest> digest = Digest::Md5OfFile(file);
    // An empty file also has length 0, so only the empty text returned below tells a failure.
    length = digest ? static_cast<int64_t>(digest->length) : 0;
    if (!digest) Log::Error("{0}Cannot read {1}", failure, file);
    return digest ? Digest::Hex(digest->digest) : "";
}

std::string Utils::GetDocumentPath() { return Application::DataPath() + "/Documents/"; }

std::string Utils::GetStreamingUrl(std::string_view fileName) {
    return Format("file://{0}/{1}", Application::ContentPath(), fileName);
}

std::optional<Bytes> Utils::ReadFile(const std::string& path) {
    Log::Info("read file {0}", path);
    // A missing file gives nothing without a failure line; an empty one gives empty bytes.
    if (!Files::Exists(path)) return std::nullopt;
    return Attempt("Read file : {0} occur some error. log : {1}", path,
                   [&] { return std::optional(Files::Read(path)); });
}

bool Utils::WriteFile(const std::string& path, ByteView bytes) {
    Log::Info("write file {0}", path);
    return Attempt("Write file : {0} occur some error. log : {1}", path, [&] {
        Files::Write(path, bytes);
        return true;
    });
}

bool Utils::DeleteFile(const std::string& path) {
    return Attempt("Delete file : {0} occur some error. log : {1}", path,
                   [&] { return Files::Exists(path) && fs::remove(path); });
}

bool Utils::DeleteDirectory(const std::string& path) {
    // `remove_all` counts the folder itself, so deleting an empty one gives 1 and thus true.
    return Attempt("Delete directory : {0} occur some error. log : {1}", path,
                   [&] { return fs::is_directory(path) && fs::remove_all(path) > 0; });
}

std::optional<List<std::string>> Utils::GetDirectionFile(const std::string& path) {
    return Attempt("Get Direction file : {0} occur some error. log : {1}", path, [&] {
        List<std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::absolute(path)))
            if (entry.is_regular_file()) files.Add(entry.path());
        return std::optional(files);
    });
}

void Utils::CheckTargetPath(std::string_view targetPath) {
    std::string folder = WithForwardSlashes(targetPath);
    const size_t last = folder.find_last_of("./");
    // The last '.' counts only when no '/' follows it: "a/b.txt" makes "a", while "a/b.c/d" is
    // made whole. A leading '.' at position 0, as in ".cache", marks no extension.
    if (last != folder.npos && last > 0 && folder[last] == '.') folder = fs::path(folder).parent_path();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}

void Utils::Copy(std::string_view srcdir, std::string_view desdir, const CopyCallback& copyCallback) {
    Attempt("Copy directory : {0} occur some error. log : {1}", std::string(srcdir), [&] {
        CopyFolderInto(srcdir, desdir, copyCallback);
        return true;
    });
}

void CopyFolderInto(std::string_view source, std::string_view destination, const Utils::CopyCallback& onCopied) {
    // Backslashes are turned first so that the trim finds them. A path left ending in '/' has an
    // empty `filename()`, and "a/b/" copied into "c" would lose its "b".
    CopyInto(Text::TrimEnd(WithForwardSlashes(source), "/"), WithForwardSlashes(destination), onCopied);
}

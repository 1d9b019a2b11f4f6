// Writes the reflection source of one folder:
//     reflect OUTPUT PROJECT_ROOT INCLUDE_ROOT HEADER... -- COMPILER_FLAG...
// OUTPUT is left alone when it would not change. OUTPUT.d lists what was read.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "Scanner.h"
#include "Writer.h"

namespace {

using Unit = std::unique_ptr<CXTranslationUnitImpl, decltype(&clang_disposeTranslationUnit)>;

struct Job {
    std::string output;
    // Both roots end in '/', which main adds. The prefix tests and cuts below rely on it.
    std::string projectRoot;
    std::string includeRoot;
    std::set<std::string> headers;
    // Points into argv, and so stays valid for the whole run.
    std::vector<const char*> flags;
};

std::string ReadFile(const std::string& path) {
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, so an OUTPUT that is not there yet
    // simply differs from the new source.
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// A cheap look that spares the parser most headers with nothing for the registry.
bool MayDeclareSomething(const std::string& header) {
    const std::string text = ReadFile(header);
    const auto occurs = [&](const char* word) { return text.find(word) != std::string::npos; };
    // A false hit costs only parsing time, while a miss would lose the header's reflection. Hence
    // derived classes count too: their mark may sit on a base in another header.
    if (occurs("REFLECTED") || occurs("enum ") || occurs(": public ")) return true;
    std::istringstream lines(text);
    // A struct's bases are public without the word, as in `struct Door : Thing {`.
    for (std::string line; std::getline(lines, line);) {
        if (line.find("struct ") != std::string::npos && line.find(" : ") != std::string::npos) return true;
    }
    return false;
}

Unit Parse(const Job& job, const std::set<std::string>& headers) {
    static const CXIndex index = clang_createIndex(/*excludeDeclarationsFromPCH=*/1, 0);
    // The headers are parsed together, through a source file that exists only in memory. `source`
    // has to live until the parse call returns.
    std::string source;
    for (const std::string& header : headers) source += "#include \"" + header + "\"\n";
    CXUnsavedFile file{"Folder.cpp", source.c_str(), source.size()};
    return {clang_parseTranslationUnit(index, file.Filename, job.flags.data(), static_cast<int>(job.flags.size()),
                                       &file, 1, CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_Incomplete),
            clang_disposeTranslationUnit};
}

std::optional<std::string> FirstError(const Unit& unit) {
    // A null unit counts as an error, so callers can pass on whatever Parse gave them.
    if (!unit) return "the parser did not start";
    for (unsigned i = 0; i < clang_getNumDiagnostics(unit.get()); ++i) {
        const std::unique_ptr<void, decltype(&clang_disposeDiagnostic)> diagnostic(clang_getDiagnostic(unit.get(), i),
                                                                                   clang_disposeDiagnostic);
        // Warnings and notes are passed over; fatal errors rank above errors and are caught as
        // well.
        if (clang_getDiagnosticSeverity(diagnostic.get()) >= CXDiagnostic_Error) {
            return TakeString(clang_formatDiagnostic(diagnostic.get(), CXDiagnostic_DisplaySourceLocation));
        }
    }
    return std::nullopt;
}

/// One header that does not compile must not cost the others their reflection.
std::set<std::string> HeadersThatCompile(const Job& job, const std::set<std::string>& candidates) {
    std::set<std::string> good;
    for (const std::string& header : candidates) {
        // Each header is tried together with those accepted so far, so one that clashes with an
        // earlier header is dropped as well. With a broken b among a, b and c, the parses are {a},
        // {a, b} and {a, c}. That is a parse for each candidate, which Run pays only after the
        // joint parse has failed.
        good.insert(header);
        if (const auto error = FirstError(Parse(job, good))) {
            std::cerr << "reflect: " << header << " is left out: " << *error << "\n";
            good.erase(header);
        }
    }
    return good;
}

void WriteDependencies(const Job& job, const Unit& unit, bool isComplete) {
    // Starts from all the headers given, since one that was not worth parsing may gain a
    // declaration later.
    std::set<std::string> files = job.headers;
    const auto collect = [](CXFile file, CXSourceLocation*, unsigned, CXClientData set) {
        static_cast<std::set<std::string>*>(set)->insert(TakeString(clang_getFileName(file)));
    };
    if (unit) clang_getInclusions(unit.get(), collect, &files);
    // A file that never exists makes the next build try again.
    if (!isComplete) files.insert(job.projectRoot + "retry");

    std::ofstream out(job.output + ".d");
    const auto write = [&](const std::string& path) {
        for (const char character : path) out << (character == ' ' ? "\\" : "") << character;
    };
    write(job.output);
    out << ":";
    for (const std::string& file : files) {
        // Headers from outside the project, such as the system's, are not tracked.
        if (!file.starts_with(job.projectRoot)) continue;
        out << " ";
        write(file);
    }
    out << "\n";
}

void ReportSkipped(const FolderModel& model) {
    for (const ClassModel& entry : model.classes) {
        if (entry.skipped.empty()) continue;
        std::cerr << "reflect: " << entry.name << " cannot reflect";
        for (const std::string& member : entry.skipped) std::cerr << " " << member;
        std::cerr << "\n";
    }
}

bool Run(const Job& job) {
    std::set<std::string> headers;
    std::ranges::copy_if(job.headers, std::inserter(headers, headers.end()), MayDeclareSomething);
    Unit unit = Parse(job, headers);
    const bool isComplete = !FirstError(unit);
    if (!isComplete) {
        // After an error the unit is made again from the headers that hold up together; isComplete
        // stays false, so the next build tries once more.
        headers = HeadersThatCompile(job, headers);
        unit = Parse(job, headers);
    }
    if (!unit) return false;

    // The dependency file lies beside the output, so the folder has to be there before either is
    // written.
    std::filesystem::create_directories(std::filesystem::path(job.output).parent_path());
    // Written even when the source turns out unchanged, because the set of included files may
    // differ.
    WriteDependencies(job, unit, isComplete);
    std::vector<std::string> includes;
    for (const std::string& header : headers) includes.push_back(header.substr(job.includeRoot.size()));
    const FolderModel model = Scan(unit.get(), headers, job.projectRoot);
    const std::string source = WriteSource(model, includes);
    // Leaving the file untouched keeps its timestamp, so what depends on it need not be rebuilt.
    // Skipped members are then not reported again either.
    if (source == ReadFile(job.output)) return true;
    ReportSkipped(model);
    // Flushing before the stream's state is read lets a failed write show in the result.
    return static_cast<bool>(std::ofstream(job.output) << source << std::flush);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kFirstHeader = 4;
    const std::vector<const char*> words(argv, argv + argc);
    // Searching for a string_view compares text; searching for a plain literal would compare
    // pointers.
    const auto divider = std::ranges::find(words, std::string_view("--"));
    // The program's name and three paths come before the headers. A divider at exactly position 4
    // means no headers, which is accepted.
    if (divider == words.end() || divider - words.begin() < kFirstHeader) {
        std::cerr << "usage: reflect OUTPUT PROJECT_ROOT INCLUDE_ROOT HEADER... -- COMPILER_FLAG...\n";
        return EXIT_FAILURE;
    }
    const Job job{words[1],
                  words[2] + std::string("/"),
                  words[3] + std::string("/"),
                  {words.begin() + kFirstHeader, divider},
                  {divider + 1, words.end()}};
    return Run(job) ? EXIT_SUCCESS : EXIT_FAILURE;
}

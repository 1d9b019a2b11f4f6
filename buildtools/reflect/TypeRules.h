#pragma once

#include <string>
#include <vector>

#include "Clang.h"

/// Decides which types the registry can carry. It must never accept what base/reflect/TypeOf.h cannot compile.
class TypeRules {
public:
    explicit TypeRules(std::string projectRoot) : mProjectRoot(std::move(projectRoot)) {}

    // Each of these adds the classes that the type mentions to `used`.
    bool AcceptsValue(CXType type, std::vector<CXType>& used) const;
    bool AcceptsParameter(CXType type, std::vector<CXType>& used) const;
    bool AcceptsResult(CXType type, std::vector<CXType>& used) const;

    /// Whether `type` is declared by the project, rather than by a library or by generated code.
    bool IsOurs(CXType type) const;
    bool IsCopyable(CXType type) const;
    /// Whether the code that destroys a `type` can be compiled from the headers alone.
    bool IsDestructible(CXType type) const;
    /// Whether a `type` can keep an object alive.
    bool OwnsObjects(CXType type) const;

private:
    bool AcceptsRecord(CXType record, std::vector<CXType>& used) const;
    bool AcceptsTarget(CXType target, std::vector<CXType>& used) const;
    bool AcceptsSignature(CXType function, std::vector<CXType>& used) const;
    /// The types of the values that are stored inside a `record`.
    std::vector<CXType> PartsOf(CXType record) const;
    template <class Test>
    bool AnyPart(CXType type, const Test& test, std::vector<std::string>& seen) const;

    std::string mProjectRoot;
};

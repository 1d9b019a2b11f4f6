#pragma once

#include <clang-c/Index.h>

#include <string>
#include <vector>

// Plain C++ forms of the libclang calls that the generator needs.

std::string TakeString(CXString text);
std::string NameOf(CXCursor cursor);
/// The fully qualified spelling, with aliases resolved.
std::string SpellingOf(CXType type);
/// The file that declares `cursor`.
std::string FileOf(CXCursor cursor);

/// `type` with aliases resolved and without its outer reference and `const`.
CXType Bare(CXType type);
/// The definition of a class or enumeration; a null cursor when it is only declared.
CXCursor DefinitionOf(CXType type);
/// "List" for `List<int>`; empty when `type` is no instance of a template.
std::string TemplateNameOf(CXType type);

std::vector<CXCursor> ChildrenOf(CXCursor cursor);
/// What is written in a class; for an instance of a template, what is written in the template.
std::vector<CXCursor> MembersOf(CXType record);
std::vector<CXCursor> FieldsOf(CXType record);
std::vector<CXType> TypeArgumentsOf(CXType type);
/// The public, non-virtual bases. A template's base is found when it is fixed or is one of its parameters.
std::vector<CXType> BasesOf(CXType record);
bool DerivesFrom(CXType record, const std::string& base);

bool IsPublic(CXCursor cursor);
bool IsDeleted(CXCursor cursor);
bool HasInitializer(CXCursor variable);
bool HasAnnotation(CXCursor cursor, const std::string& text);

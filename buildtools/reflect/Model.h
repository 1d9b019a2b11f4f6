#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the scanner finds in one folder's headers. Types are spelt as C++, fully qualified.

struct FieldModel {
    std::string name;
    bool isStatic = false;
    bool isConst = false;
    bool isPublic = true;
    /// A static constant that may have a value but no storage.
    bool isLiteral = false;
};

struct MethodModel {
    std::string name;
    std::string result;
    std::vector<std::string> parameters;
    size_t required = 0;
    bool isStatic = false;
    bool isPublic = true;
};

struct ClassModel {
    std::string name;
    std::vector<std::string> bases;
    std::vector<FieldModel> fields;
    std::vector<MethodModel> methods;
    std::vector<MethodModel> constructors;
    /// The fields, of any access, that can keep an object alive.
    std::vector<std::string> owningFields;
    /// The members that should have been reflected and could not be.
    std::vector<std::string> skipped;
    /// A marked namespace, whose constants and functions count as static members.
    bool isNamespace = false;
    bool isObject = false;
    bool isCopyable = false;
    bool isCreatable = false;
    bool fieldsOnly = false;
};

struct EnumModel {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> enumerators;
};

struct FolderModel {
    std::vector<ClassModel> classes;
    std::vector<EnumModel> enums;
};

/*
 * Judges libclang types by family. A class is first matched by its spelling or template name, and
 * then its template arguments, or the class itself, are checked. AcceptsValue, AcceptsRecord,
 * AcceptsTarget and AcceptsSignature call one another, so a nested type such as a list of maps is
 * followed down to its leaves, and project classes met on the way are appended to `used`. A
 * refused type may still have added entries before the refusal. The storage questions take another
 * path: AnyPart walks what a type holds by value, and IsCopyable, IsDestructible and OwnsObjects
 * each give it a test.
 */
#include "TypeRules.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Plain types pass as they are, while Handle, Sequence, Map and Callback are judged by their
// template arguments. Other covers the rest, which must qualify as classes in their own right.
enum class Family { Other, Plain, Handle, Sequence, Map, Callback };

// The full spelling is tried before the template name, so single instances can be admitted:
// `glm::vec<2, float>` is Plain, while a vec of doubles matches neither table and is Other.
Family FamilyOf(CXType record) {
    static const std::set<std::string> plain = {"std::basic_string<char>",
                                                "std::basic_string_view<char>",
                                                "std::span<const unsigned char>",
                                                "Symbol",
                                                "Any",
                                                "glm::vec<2, float>",
                                                "glm::vec<3, float>",
                                                "glm::vec<4, float>",
                                                "glm::vec<2, int>",
                                                "glm::qua<float>"};
    static const std::map<std::string, Family> templates = {{"Ref", Family::Handle},
                                                            {"WeakRef", Family::Handle},
                                                            {"List", Family::Sequence},
                                                            {"std::vector", Family::Sequence},
                                                            {"std::array", Family::Sequence},
                                                            {"std::optional", Family::Sequence},
                                                            {"std::set", Family::Sequence},
                                                            {"std::unordered_set", Family::Sequence},
                                                            {"Dictionary", Family::Map},
                                                            {"std::map", Family::Map},
                                                            {"std::unordered_map", Family::Map},
                                                            {"Delegate", Family::Callback},
                                                            {"std::function", Family::Callback}};
    if (plain.contains(SpellingOf(record))) return Family::Plain;
    const auto found = templates.find(TemplateNameOf(record));
    return found == templates.end() ? Family::Other : found->second;
}

// Relies on the order of libclang's type kinds. The 128-bit integers lie inside the range from
// Bool to Double and have to be taken out; long double lies beyond it.
bool IsNumber(CXType type) {
    const bool isWide = type.kind == CXType_UInt128 || type.kind == CXType_Int128;
    return type.kind >= CXType_Bool && type.kind <= CXType_Double && !isWide;
}

// Generated code has to write the type's name. For a type without one, or one inside an unnamed
// namespace, clang puts a bracketed placeholder in the spelling, which would not compile.
bool CanBeSpelt(CXType type) {
    const std::string spelling = SpellingOf(type);
    return spelling.find("(unnamed") == std::string::npos && spelling.find("(anonymous") == std::string::npos &&
           spelling.find("(lambda") == std::string::npos;
}

bool IsMessage(CXType record) { return DerivesFrom(record, "google::protobuf::MessageLite"); }

/// Only declared. An instance of a template is not counted: it is defined where it is first needed.
bool IsIncomplete(CXType record) { return TemplateNameOf(record).empty() && clang_Cursor_isNull(DefinitionOf(record)); }

// A declared copy constructor settles the answer wherever it stands among the members. Without
// one, a declared move constructor or move assignment is enough, because C++ then deletes the
// implicit copy constructor. Bases and fields are not looked at here; AnyPart brings them in one
// by one.
bool ForbidsCopies(CXType record) {
    bool moves = false;
    for (const CXCursor member : MembersOf(record)) {
        if (clang_CXXConstructor_isCopyConstructor(member)) return IsDeleted(member) || !IsPublic(member);
        moves =
            moves || clang_CXXConstructor_isMoveConstructor(member) || clang_CXXMethod_isMoveAssignmentOperator(member);
    }
    return moves;
}

}  // namespace

bool TypeRules::IsOurs(CXType type) const {
    const std::string file = FileOf(clang_getTypeDeclaration(type));
    return file.starts_with(mProjectRoot) && !file.ends_with(".pb.h");
}

bool TypeRules::AcceptsValue(CXType type, std::vector<CXType>& used) const {
    type = clang_getUnqualifiedType(clang_getCanonicalType(type));
    if (IsNumber(type) || SpellingOf(type) == "const char *") return true;
    if (type.kind == CXType_Enum) return CanBeSpelt(type);
    // The class behind a pointer need not be copyable or have a known size, unlike one passed by
    // value. An `int*` is refused, since its target is not a class.
    if (type.kind == CXType_Pointer) return AcceptsTarget(Bare(clang_getPointeeType(type)), used);
    return type.kind == CXType_Record && AcceptsRecord(type, used);
}

bool TypeRules::AcceptsRecord(CXType record, std::vector<CXType>& used) const {
    const std::vector<CXType> arguments = TypeArgumentsOf(record);
    // AcceptsValue drops the outer const, so it has to be tested first; otherwise
    // `std::array<const int, 3>` would pass as an array of int.
    const auto acceptsElement = [&](CXType element) {
        return !clang_isConstQualifiedType(element) && AcceptsValue(element, used);
    };
    switch (FamilyOf(record)) {
        case Family::Plain: return true;
        // The target needs only a name. It is neither checked further nor added to `used`, so a
        // handle to a class that is only declared passes.
        case Family::Handle: return !clang_isConstQualifiedType(arguments[0]) && CanBeSpelt(arguments[0]);
        case Family::Sequence: return acceptsElement(arguments[0]);
        case Family::Map: return acceptsElement(arguments[0]) && acceptsElement(arguments[1]);
        case Family::Callback: return AcceptsSignature(arguments[0], used);
        case Family::Other: break;
    }
    // The size is negative for an incomplete type, which ends the test before IsCopyable looks at
    // the members. AcceptsTarget comes last because it adds to `used`.
    return clang_Type_getSizeOf(record) > 0 && IsCopyable(record) && AcceptsTarget(record, used);
}

// Project classes are recorded, repeats included. A class from elsewhere passes only as a protobuf
// message and is not recorded.
bool TypeRules::AcceptsTarget(CXType target, std::vector<CXType>& used) const {
    if (target.kind != CXType_Record || FamilyOf(target) != Family::Other || !CanBeSpelt(target)) return false;
    if (!IsOurs(target)) return IsMessage(target);
    used.push_back(target);
    return true;
}

// A reference to a project class is tried first as a target, so the class need not be copyable. A
// `const std::string&` fails that test, being Plain, and then passes as a value.
bool TypeRules::AcceptsParameter(CXType type, std::vector<CXType>& used) const {
    const CXType bare = Bare(type);
    const bool isReference = clang_getCanonicalType(type).kind == CXType_LValueReference;
    return (isReference && AcceptsTarget(bare, used)) || AcceptsValue(bare, used);
}

bool TypeRules::AcceptsResult(CXType type, std::vector<CXType>& used) const {
    const std::string spelling = SpellingOf(type);
    return spelling == "void" || spelling == "Routine" || AcceptsParameter(type, used);
}

// Stricter on the result than AcceptsResult: a callback may take a reference but not return one,
// because AcceptsValue has no case for references.
bool TypeRules::AcceptsSignature(CXType function, std::vector<CXType>& used) const {
    if (function.kind != CXType_FunctionProto) return false;
    const CXType result = clang_getResultType(function);
    if (result.kind != CXType_Void && !AcceptsValue(result, used)) return false;
    for (int i = 0; i < clang_getNumArgTypes(function); ++i) {
        if (!AcceptsParameter(clang_getArgType(function, i), used)) return false;
    }
    return true;
}

// Library templates and the known containers are represented by their type arguments, so a
// `std::vector<Foo>` yields Foo; project classes yield their bases and field types.
std::vector<CXType> TypeRules::PartsOf(CXType record) const {
    const Family family = FamilyOf(record);
    if (family == Family::Plain || family == Family::Handle || family == Family::Callback) return {};
    const std::string name = TemplateNameOf(record);
    // These hold their target by pointer and can be copied and destroyed without its definition. A
    // `std::unique_ptr` cannot be destroyed that way, so it is not listed and its target counts as
    // a part.
    if (name == "std::shared_ptr" || name == "std::weak_ptr" || name == "std::span") return {};
    if (family != Family::Other || !IsOurs(record)) return TypeArgumentsOf(record);

    std::vector<CXType> parts = BasesOf(record);
    for (const CXCursor field : FieldsOf(record)) parts.push_back(clang_getCursorType(field));
    return parts;
}

// Tests the type itself and then its parts, depth first, stopping at the first match. `seen` ends
// the recursion for a class that holds a `std::vector` of itself, and must start empty for each
// question. Pointers and references are not followed, as they are not records.
template <class Test>
bool TypeRules::AnyPart(CXType type, const Test& test, std::vector<std::string>& seen) const {
    type = clang_getUnqualifiedType(clang_getCanonicalType(type));
    if (type.kind == CXType_ConstantArray) return AnyPart(clang_getElementType(type), test, seen);
    if (type.kind != CXType_Record || std::ranges::count(seen, SpellingOf(type)) > 0) return false;
    seen.push_back(SpellingOf(type));
    return test(type) || std::ranges::any_of(PartsOf(type), [&](CXType part) { return AnyPart(part, test, seen); });
}

bool TypeRules::IsCopyable(CXType type) const {
    const auto blocksCopies = [](CXType part) {
        return FamilyOf(part) == Family::Other &&
               (IsIncomplete(part) || SpellingOf(part) == "Object" || ForbidsCopies(part));
    };
    std::vector<std::string> seen;
    // Abstractness is asked of the outermost type alone, since an abstract base does not stop a
    // concrete class from being copied.
    return !clang_CXXRecord_isAbstract(DefinitionOf(type)) && !AnyPart(type, blocksCopies, seen);
}

bool TypeRules::IsDestructible(CXType type) const {
    std::vector<std::string> seen;
    return !AnyPart(type, IsIncomplete, seen);
}

// A `std::vector<Ref<Foo>>` counts, through its argument. A WeakRef or a raw pointer does not.
// Callbacks count whatever their signature, because what they capture cannot be seen from the
// type.
bool TypeRules::OwnsObjects(CXType type) const {
    const auto owns = [](CXType part) {
        const std::string name = TemplateNameOf(part);
        return name == "Ref" || FamilyOf(part) == Family::Callback || SpellingOf(part) == "Any";
    };
    std::vector<std::string> seen;
    return AnyPart(type, owns, seen);
}

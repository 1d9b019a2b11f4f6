/*
 * Wraps libclang's C interface in functions that return strings and lists by value, freeing its
 * strings and hiding its visitor callbacks. Types are compared in canonical form, so aliases make
 * no difference. Members of a template's instance are read from the text of the template, while
 * fields and arguments come from the instance itself; BasesOf joins the two views when a base is
 * named by a template parameter.
 */
#include "Clang.h"

#include <algorithm>

namespace {

CXCursor PatternOf(CXType record) {
    const CXCursor declaration = clang_getTypeDeclaration(record);
    const CXCursor pattern = clang_getSpecializedCursorTemplate(declaration);
    // A plain class has no template behind it and stands for itself. The result is null when there
    // is no definition, which ChildrenOf turns into an empty list.
    return clang_getCursorDefinition(clang_Cursor_isNull(pattern) ? declaration : pattern);
}

/// The argument that `record` gives for the template parameter spelt like `parameter`.
CXType ArgumentFor(CXType record, CXType parameter) {
    const std::string name = TakeString(clang_getTypeSpelling(parameter));
    unsigned position = 0;
    for (const CXCursor member : MembersOf(record)) {
        if (member.kind == CXCursor_TemplateTypeParameter && NameOf(member) == name) {
            return Bare(clang_Type_getTemplateArgumentAsType(record, position));
        }
        // Non-type parameters take up a position too: for `template <int N, class T>` and `A<3,
        // Foo>`, T is at position 1, which gives Foo.
        if (member.kind == CXCursor_TemplateTypeParameter || member.kind == CXCursor_NonTypeTemplateParameter) {
            ++position;
        }
    }
    return Bare(parameter);
}

}  // namespace

std::string TakeString(CXString text) {
    const char* characters = clang_getCString(text);
    // The characters belong to `text`, so they are copied before it is disposed of.
    std::string result = characters ? characters : "";
    clang_disposeString(text);
    return result;
}

std::string NameOf(CXCursor cursor) { return TakeString(clang_getCursorSpelling(cursor)); }

std::string SpellingOf(CXType type) { return TakeString(clang_getTypeSpelling(clang_getCanonicalType(type))); }

std::string FileOf(CXCursor cursor) {
    CXFile file = nullptr;
    // The expansion location puts a declaration made by a macro in the file that uses the macro,
    // not the one that defines it.
    clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, nullptr, nullptr, nullptr);
    return file ? TakeString(clang_getFileName(file)) : "";
}

CXType Bare(CXType type) {
    if (type.kind == CXType_Invalid) return type;
    // In `const Foo&` the const lies beneath the reference, so the reference has to come off
    // first.
    return clang_getUnqualifiedType(clang_getCanonicalType(clang_getNonReferenceType(type)));
}

CXCursor DefinitionOf(CXType type) { return clang_getCursorDefinition(clang_getTypeDeclaration(type)); }

std::string TemplateNameOf(CXType type) {
    const std::string spelling = SpellingOf(Bare(type));
    // `a::List<b::Map<int>>` gives "a::List". `List<int>::Node` does not end in '>' and gives an
    // empty string.
    return spelling.ends_with('>') ? spelling.substr(0, spelling.find('<')) : "";
}

std::vector<CXCursor> ChildrenOf(CXCursor cursor) {
    std::vector<CXCursor> children;
    if (clang_Cursor_isNull(cursor)) return children;
    // A C callback cannot capture, so the list travels as client data. Continuing without
    // recursion keeps to direct children.
    const auto collect = [](CXCursor child, CXCursor, CXClientData list) {
        static_cast<std::vector<CXCursor>*>(list)->push_back(child);
        return CXChildVisit_Continue;
    };
    clang_visitChildren(cursor, collect, &children);
    return children;
}

std::vector<CXCursor> MembersOf(CXType record) { return ChildrenOf(PatternOf(record)); }

std::vector<CXCursor> FieldsOf(CXType record) {
    std::vector<CXCursor> fields;
    const auto collect = [](CXCursor field, CXClientData list) {
        static_cast<std::vector<CXCursor>*>(list)->push_back(field);
        return CXVisit_Continue;
    };
    // Visits the instance rather than its template, so a field written as `T` has its real type
    // here.
    clang_Type_visitFields(record, collect, &fields);
    return fields;
}

std::vector<CXType> TypeArgumentsOf(CXType type) {
    std::vector<CXType> arguments;
    for (int i = 0; i < clang_Type_getNumTemplateArguments(type); ++i) {
        const CXType argument = clang_Type_getTemplateArgumentAsType(type, i);
        // Non-type arguments are dropped, so `Array<int, 3>` gives just int and positions may
        // differ from those in the template.
        if (argument.kind != CXType_Invalid) arguments.push_back(clang_getCanonicalType(argument));
    }
    return arguments;
}

std::vector<CXType> BasesOf(CXType record) {
    std::vector<CXType> bases;
    for (const CXCursor member : MembersOf(record)) {
        if (member.kind != CXCursor_CXXBaseSpecifier || !IsPublic(member) || clang_isVirtualBase(member)) continue;
        CXType base = Bare(clang_getCursorType(member));
        // For `template <class T> struct A : T`, the base is no record in the template's text;
        // `A<Foo>` supplies Foo. Whatever is still no record is dropped.
        if (base.kind != CXType_Record) base = ArgumentFor(record, clang_getCursorType(member));
        if (base.kind == CXType_Record) bases.push_back(base);
    }
    return bases;
}

bool DerivesFrom(CXType record, const std::string& base) {
    // A class counts as deriving from itself.
    return SpellingOf(record) == base ||
           std::ranges::any_of(BasesOf(record), [&](CXType parent) { return DerivesFrom(parent, base); });
}

bool IsPublic(CXCursor cursor) {
    const CX_CXXAccessSpecifier access = clang_getCXXAccessSpecifier(cursor);
    // Names outside a class have no access specifier and count as public.
    return access != CX_CXXPrivate && access != CX_CXXProtected;
}

bool IsDeleted(CXCursor cursor) { return clang_getCursorAvailability(cursor) == CXAvailability_NotAvailable; }

bool HasInitializer(CXCursor variable) { return !clang_Cursor_isNull(clang_Cursor_getVarDeclInitializer(variable)); }

bool HasAnnotation(CXCursor cursor, const std::string& text) {
    return clang_Cursor_hasAttrs(cursor) && std::ranges::any_of(ChildrenOf(cursor), [&](CXCursor child) {
               return child.kind == CXCursor_AnnotateAttr && NameOf(child) == text;
           });
}

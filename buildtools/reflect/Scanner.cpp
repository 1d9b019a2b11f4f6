/*
 * Builds the model of one folder from the declarations in its headers. Visit looks for marked
 * namespaces, enumerations and classes that are marked or inherit a mark; AddClass then fills an
 * entry from members, template bases and constructors, asking the type rules what can be carried.
 * Classes that these entries need in turn wait in mBases, for a full entry, or in mUsed, for
 * fields only. Run works through both after the headers, and mAdded keeps a class from being
 * entered twice.
 */
#include "Scanner.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "TypeRules.h"

namespace {

bool IsMarked(CXCursor cursor) { return HasAnnotation(cursor, "reflected"); }
bool IsOptedOut(CXCursor cursor) { return HasAnnotation(cursor, "not_reflected"); }
// A mark lets in a member that is not public, and an opt-out beats both access and mark.
bool IsWanted(CXCursor member) { return (IsPublic(member) || IsMarked(member)) && !IsOptedOut(member); }
bool IsTemplate(CXType record) { return !TemplateNameOf(record).empty(); }

bool IsReflected(CXType record) {
    const CXCursor definition = DefinitionOf(record);
    if (IsOptedOut(definition)) return false;
    // The mark is inherited through public bases, and an opt-out cuts that path: if A is marked
    // and B, derived from A, opts out, then C derived from B is not reflected unless it is marked
    // itself or has another reflected base.
    return IsMarked(definition) || std::ranges::any_of(BasesOf(record), IsReflected);
}

bool IsOperator(const std::string& name) {
    const std::string keyword = "operator";
    // `operator==` and `operator bool` match, since a symbol or a space follows the keyword;
    // `operatorCount` does not.
    return name.starts_with(keyword) && name.size() > keyword.size() && !std::isalnum(name[keyword.size()]);
}

/// A call of the base's method reaches an override, which therefore needs no entry of its own.
bool OverridesReflected(CXCursor method) {
    CXCursor* overridden = nullptr;
    unsigned count = 0;
    clang_getOverriddenCursors(method, &overridden, &count);
    const bool found = std::any_of(overridden, overridden + count, [](CXCursor base) {
        const CXType owner = Bare(clang_getCursorType(clang_getCursorSemanticParent(base)));
        // The methods of a template base are listed with the derived class, so an override of one
        // still needs its own entry.
        return IsWanted(base) && !IsTemplate(owner);
    });
    clang_disposeOverriddenCursors(overridden);
    return found;
}

bool IsSpecial(CXCursor function) {
    // Copying and moving are no ordinary constructors here, and a method declared with `&&` cannot
    // be called on a named object.
    return IsDeleted(function) || IsOperator(NameOf(function)) || clang_Cursor_isVariadic(function) ||
           clang_CXXConstructor_isCopyConstructor(function) || clang_CXXConstructor_isMoveConstructor(function) ||
           clang_Type_getCXXRefQualifier(clang_getCursorType(function)) == CXRefQualifier_RValue;
}

class Scanner {
public:
    Scanner(const std::set<std::string>& headers, const std::string& root) : mHeaders(headers), mRules(root) {}

    FolderModel Run(CXCursor unit) {
        for (const CXCursor child : ChildrenOf(unit)) {
            // Names are compared exactly, so the unit has to include the headers by the same paths
            // as in mHeaders. Declarations from other included files are passed over.
            if (mHeaders.contains(FileOf(child))) Visit(child);
        }
        // Both lists grow as they are worked through.
        for (size_t i = 0; i < mBases.size(); ++i) AddUnmarked(mBases[i], false);
        // mBases can no longer grow, as a fields-only class queues its bases in mUsed. Coming
        // second also matters for a class in both lists: it already has its full entry, and mAdded
        // turns the lesser one away.
        for (size_t i = 0; i < mUsed.size(); ++i) AddUnmarked(mUsed[i], true);
        // The model is moved out, so a scanner serves for one run.
        return std::move(mModel);
    }

private:
    void Visit(CXCursor cursor) {
        const bool isClass = cursor.kind == CXCursor_ClassDecl || cursor.kind == CXCursor_StructDecl;
        const bool isType = isClass || cursor.kind == CXCursor_EnumDecl;
        if (!isType && cursor.kind != CXCursor_Namespace) return;
        // Forward declarations are left to the definition. What lies inside an anonymous type or
        // namespace is passed over with it.
        if (!clang_isCursorDefinition(cursor) || clang_Cursor_isAnonymous(cursor)) return;
        if (cursor.kind == CXCursor_EnumDecl) return AddEnum(cursor);
        if (cursor.kind == CXCursor_Namespace && IsMarked(cursor)) AddNamespace(cursor);
        if (isClass) {
            const CXType record = Bare(clang_getCursorType(cursor));
            // A template has a cursor kind of its own and was turned away above; what is caught
            // here is a full specialisation such as `template <> struct A<int>`.
            if (IsTemplate(record)) return;
            if (IsReflected(record)) AddClass(record, false);
        }
        // Goes on into classes that are not reflected too, since a nested type may be.
        for (const CXCursor child : ChildrenOf(cursor)) Visit(child);
    }

    void AddEnum(CXCursor cursor) {
        if (IsOptedOut(cursor)) return;
        EnumModel model{SpellingOf(clang_getCursorType(cursor)), {}};
        const CXTypeKind integer = Bare(clang_getEnumDeclIntegerType(cursor)).kind;
        // The unsigned kinds lie next to one another in CXTypeKind, from bool to unsigned long
        // long.
        const bool isUnsigned = integer >= CXType_Bool && integer <= CXType_ULongLong;
        for (const CXCursor child : ChildrenOf(cursor)) {
            if (child.kind != CXCursor_EnumConstantDecl) continue;
            // Read as signed, 200 in a uint8_t enumeration would become -56. The bits are kept as
            // they are, so the greatest uint64_t value is stored as -1.
            const auto bits = static_cast<int64_t>(clang_getEnumConstantDeclUnsignedValue(child));
            model.enumerators.emplace_back(NameOf(child), isUnsigned ? bits : clang_getEnumConstantDeclValue(child));
        }
        mModel.enums.push_back(std::move(model));
    }

    void AddNamespace(CXCursor cursor) {
        ClassModel model{.name = NameOf(cursor), .isNamespace = true};
        // Works outwards: for c within a::b the name grows from "c" to "b::c" to "a::b::c", and
        // the loop ends at the translation unit.
        for (CXCursor outer = cursor; (outer = clang_getCursorSemanticParent(outer)).kind == CXCursor_Namespace;) {
            model.name = NameOf(outer) + "::" + model.name;
        }
        for (const CXCursor member : ChildrenOf(cursor)) {
            if (member.kind == CXCursor_VarDecl) AddField(model, member);
            if (member.kind == CXCursor_FunctionDecl) AddMethod(model, member, false);
        }
        mModel.classes.push_back(std::move(model));
    }

    /// A marked class is left to the folder that defines it.
    void AddUnmarked(CXType record, bool fieldsOnly) {
        const CXCursor definition = DefinitionOf(record);
        if (clang_Cursor_isNull(definition) || definition.kind == CXCursor_UnionDecl || IsOptedOut(definition)) return;
        // An instance of a template is added even when it is reflected, because Visit does not
        // enter such instances.
        if (IsReflected(record) && !IsTemplate(record)) return;
        AddClass(record, fieldsOnly);
    }

    void AddClass(CXType record, bool fieldsOnly) {
        ClassModel model;
        model.name = SpellingOf(record);
        // The first entry for a name wins, which also ends the work for classes that refer to each
        // other.
        if (!mAdded.insert(model.name).second) return;
        model.fieldsOnly = fieldsOnly;
        model.isObject = DerivesFrom(record, "Object");
        model.isCopyable = !model.isObject && mRules.IsCopyable(record);
        // The class's own members have to be read before its bases, because they fill the names
        // that hide inherited ones.
        AddMembers(model, record);
        AddBases(model, record);
        if (!fieldsOnly) AddConstructors(model, record);
        // Unreflectable members are worth a report only where reflection was asked for, not in a
        // class that was pulled in by another.
        if (!IsReflected(record) || fieldsOnly) model.skipped.clear();
        mModel.classes.push_back(std::move(model));
    }

    /// What a template base declares is listed as the class's own.
    void AddBases(ClassModel& model, CXType record) {
        for (const CXType base : BasesOf(record)) {
            if (!mRules.IsOurs(base) || SpellingOf(base) == "Object") continue;
            if (IsTemplate(base)) {
                // For `Door : Base<Door>` with `Base<T> : Thing`, the members of Base<Door> go
                // into Door's entry, and Thing becomes Door's listed base.
                AddMembers(model, base);
                AddBases(model, base);
            } else {
                model.bases.push_back(SpellingOf(base));
                (model.fieldsOnly ? mUsed : mBases).push_back(base);
            }
        }
    }

    void AddMembers(ClassModel& model, CXType record) {
        const bool isInherited = SpellingOf(record) != model.name;
        if (!isInherited) mOwnNames.clear();
        // A copy from before this record is read, so that overloads such as Set(int) and
        // Set(float) in one class do not hide each other, while a Set in a template base is hidden
        // by either.
        const std::set<std::string> hidden = mOwnNames;
        for (const CXCursor field : FieldsOf(record)) {
            if (hidden.contains(NameOf(field))) continue;
            AddField(model, field);
            // Asked for every field, whatever its access, and also when AddField has skipped it.
            if (DerivesFrom(record, "EngineObject")) AddOwningField(model, field);
        }
        for (const CXCursor member : MembersOf(record)) {
            if (!clang_isDeclaration(member.kind) || hidden.contains(NameOf(member))) continue;
            // Names are noted for a fields-only class too, since they still hide fields of its
            // template bases.
            mOwnNames.insert(NameOf(member));
            if (model.fieldsOnly) continue;
            // A VarDecl in a class is a static member; the fields above are the non-static ones.
            if (member.kind == CXCursor_VarDecl && !isInherited) AddField(model, member);
            if (member.kind == CXCursor_CXXMethod) AddMethod(model, member, isInherited);
        }
    }

    void AddField(ClassModel& model, CXCursor field) {
        if (!IsWanted(field) || NameOf(field).empty() || clang_Cursor_isAnonymous(field)) return;
        const CXType type = clang_getCanonicalType(clang_getCursorType(field));
        // A bit-field has no address, and a thread-local variable has one for each thread. These
        // and types that the rules refuse are reported, unlike members that were not wanted.
        if (clang_Cursor_isBitField(field) || clang_getCursorTLSKind(field) != CXTLS_None ||
            !mRules.AcceptsValue(type, mUsed)) {
            return model.skipped.push_back(NameOf(field));
        }
        FieldModel added{NameOf(field), field.kind == CXCursor_VarDecl, clang_isConstQualifiedType(type) != 0,
                         IsPublic(field)};
        // `static const int kMax = 5;` qualifies; without the initializer, or with a class type,
        // it does not.
        added.isLiteral = added.isStatic && added.isConst && type.kind != CXType_Record && HasInitializer(field);
        model.fields.push_back(std::move(added));
    }

    void AddOwningField(ClassModel& model, CXCursor field) {
        const CXType type = clang_getCanonicalType(clang_getCursorType(field));
        // A raw pointer is no record and a const field cannot be assigned, so neither is listed.
        const bool canBeReset = type.kind == CXType_Record && !clang_isConstQualifiedType(type);
        if (canBeReset && !clang_Cursor_isAnonymous(field) && mRules.OwnsObjects(type) && mRules.IsCopyable(type)) {
            model.owningFields.push_back(NameOf(field));
        }
    }

    void AddMethod(ClassModel& model, CXCursor cursor, bool isInherited) {
        if (!IsWanted(cursor) || IsSpecial(cursor) || OverridesReflected(cursor)) return;
        std::optional<MethodModel> method = ReadParameters(cursor);
        const CXType result = clang_getCursorResultType(cursor);
        // Instance from a template base gets its result as an expression for the compiler to work
        // out, without a check of the type written in the template.
        if (method && isInherited && method->isStatic && method->name == "Instance") {
            method->result = "decltype(Self::Instance())";
        } else if (method && mRules.AcceptsResult(result, mUsed)) {
            method->result = SpellingOf(result);
        } else {
            // A method of a template base that cannot be carried is dropped without a report.
            if (!isInherited) model.skipped.push_back(NameOf(cursor));
            return;
        }
        const auto isConstTwin = [&](const MethodModel& other) {
            return other.name == method->name && other.parameters == method->parameters;
        };
        // `Get()` and `Get() const` share one entry, and the non-const one wins in either order:
        // it replaces a const twin, while a const method leaves an existing entry alone.
        const auto twin = std::ranges::find_if(model.methods, isConstTwin);
        if (twin == model.methods.end()) {
            model.methods.push_back(std::move(*method));
        } else if (!clang_CXXMethod_isConst(cursor)) {
            *twin = std::move(*method);
        }
    }

    /// Trailing parameters that cannot be carried are left to their defaults.
    std::optional<MethodModel> ReadParameters(CXCursor function) {
        MethodModel method;
        method.name = NameOf(function);
        method.isStatic = clang_CXXMethod_isStatic(function) || function.kind == CXCursor_FunctionDecl;
        method.isPublic = IsPublic(function);
        for (int i = 0; i < clang_Cursor_getNumArguments(function); ++i) {
            const CXCursor parameter = clang_Cursor_getArgument(function, i);
            const CXType type = clang_getCursorType(parameter);
            if (!mRules.AcceptsParameter(type, mUsed)) {
                // Every parameter after one with a default has a default too, so the rest can be
                // left out of the call. Without a default the whole function is given up.
                if (HasInitializer(parameter)) break;
                return std::nullopt;
            }
            method.parameters.push_back(SpellingOf(type));
            // For `F(int a, int b = 1, Odd c = {})` with Odd refused, two parameters are kept and
            // one is required.
            if (!HasInitializer(parameter)) ++method.required;
        }
        return method;
    }

    void AddConstructors(ClassModel& model, CXType record) {
        if (clang_CXXRecord_isAbstract(DefinitionOf(record)) || !(model.isObject || model.isCopyable)) return;
        // An implicit or defaulted constructor is compiled where it is used and needs the
        // destructor of each field. A unique_ptr to a type that is only declared would break it,
        // though a constructor defined in a source file still works.
        const bool inlineCompiles = std::ranges::all_of(
            FieldsOf(record), [&](CXCursor field) { return mRules.IsDestructible(clang_getCursorType(field)); });
        bool declaresAny = false;
        for (const CXCursor member : MembersOf(record)) {
            if (member.kind != CXCursor_Constructor) continue;
            // Set before the filter, because even a deleted or private constructor keeps the
            // compiler from supplying a default one.
            declaresAny = true;
            if (!IsWanted(member) || IsSpecial(member) || (!inlineCompiles && clang_CXXMethod_isDefaulted(member))) {
                continue;
            }
            std::optional<MethodModel> constructor = ReadParameters(member);
            if (!constructor) continue;
            model.isCreatable = model.isCreatable || constructor->required == 0;
            // A constructor without parameters is recorded by isCreatable alone; `T(int x = 0)`
            // sets that and is listed as well.
            if (!constructor->parameters.empty()) model.constructors.push_back(std::move(*constructor));
        }
        if (!declaresAny) model.isCreatable = inlineCompiles;
    }

    // A reference, so the set has to outlive the scanner.
    const std::set<std::string>& mHeaders;
    TypeRules mRules;
    FolderModel mModel;
    std::set<std::string> mAdded;
    /// The names declared so far by the class being read, which hide those of its template bases.
    std::set<std::string> mOwnNames;
    std::vector<CXType> mBases;
    std::vector<CXType> mUsed;
};

}  // namespace

FolderModel Scan(CXTranslationUnit unit, const std::set<std::string>& headers, const std::string& projectRoot) {
    return Scanner(headers, projectRoot).Run(clang_getTranslationUnitCursor(unit));
}

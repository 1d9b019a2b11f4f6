/*
 * Builds the text of a C++ source file from the model. The Write helpers put definitions into the
 * stream and return the expression that refers to them, so they have to run before the line that
 * uses their results is written. Each class gets a namespace of its own, class0, class1 and so on,
 * which lets fixed names such as Self, kFields and Call0 recur. At the end WriteSource gathers the
 * classes and enums into tables and hands them to one static kRegistration object.
 */
#include "Writer.h"

#include <sstream>

namespace {

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string Arguments(const MethodModel& method, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        // The inner brackets make a std::string first; two plain character pointers could not be
        // added. For parameters int and float and a count of 2, the list reads
        // `Reflect::Take<int>(arguments[0]), Reflect::Take<float>(arguments[1])`.
        list +=
            (i > 0 ? ", " : "") + ("Reflect::Take<" + method.parameters[i]) + ">(arguments[" + std::to_string(i) + "])";
    }
    return list;
}

// Gives one complete call with the first `count` arguments. A method Add that takes and returns an
// int becomes `return Reflect::Put<int>(result,
// static_cast<Self*>(self)->Add(Reflect::Take<int>(arguments[0])));`.
std::string Statement(const ClassModel& owner, const MethodModel& method, size_t count, bool isConstructor) {
    const std::string arguments = "(" + Arguments(method, count) + ")";
    std::string call = (method.isStatic ? "Self::" : "static_cast<Self*>(self)->") + method.name + arguments;
    if (isConstructor) call = (owner.isObject ? "New<Self>" : "Self") + arguments;
    // C++ allows returning a void call. The return matters, because in a branch for fewer
    // arguments it keeps the wrapper from running on into the full call.
    if (method.result == "void") return "return " + call + ";";
    return "return Reflect::Put<" + method.result + ">(result, " + call + ");";
}

/// Writes an array unless it is empty, and gives the expression for its span.
std::string WriteTable(std::ostream& out, const std::string& type, const std::string& name,
                       const std::vector<std::string>& rows) {
    // C++ has no arrays of length zero, so an empty table becomes an empty span and no array is
    // written.
    if (rows.empty()) return "{}";
    out << "const " << type << " " << name << "[] = {\n";
    for (const std::string& row : rows) out << "    " << row << ",\n";
    out << "};\n";
    return "{" + name + ", " + std::to_string(rows.size()) + "}";
}

std::string WriteMethods(std::ostream& out, const ClassModel& owner, bool constructors) {
    std::vector<std::string> rows;
    // Taken by value because the next line overwrites the result type for constructors, which must
    // not change the model.
    for (MethodModel method : constructors ? owner.constructors : owner.methods) {
        if (constructors) method.result = owner.isObject ? "Ref<Self>" : "Self";
        // The number is the row's index, which also keeps overloads of one name apart.
        const std::string function = (constructors ? "Construct" : "Call") + std::to_string(rows.size());
        out << "void " << function << "(void* self, void* const* arguments, size_t count, void* result) {\n";
        // Default arguments are left to the compiler by writing a shorter call for each count.
        // With 1 required of 3 parameters, there are branches for 1 and 2, then an unconditional
        // call with all 3. Any other count reaches that last call too, so callers must pass
        // between `required` and the full number.
        for (size_t count = method.required; count < method.parameters.size(); ++count) {
            out << "    if (count == " << count << ") " << Statement(owner, method, count, constructors) << "\n";
        }
        out << "    " << Statement(owner, method, method.parameters.size(), constructors) << "\n}\n";

        std::ostringstream row;
        row << "{\"" << method.name << "\", &Reflect::kSignature<" << method.result;
        for (const std::string& parameter : method.parameters) row << ", " << parameter;
        row << ">, " << function << ", " << method.required << ", " << Flag(method.isStatic || constructors) << ", "
            << Flag(method.isPublic) << "}";
        rows.push_back(row.str());
    }
    return WriteTable(out, "Reflect::MethodInfo", constructors ? "kConstructors" : "kMethods", rows);
}

std::string WriteFields(std::ostream& out, const ClassModel& owner) {
    std::vector<std::string> rows;
    for (const FieldModel& field : owner.fields) {
        // An instance field is located by its offset, a static one by its address with an offset
        // of 0.
        std::string place = "offsetof(Self, " + field.name + "), nullptr";
        if (field.isStatic) place = "0, &Self::" + field.name;
        // Overrides the two places above. The row points at a copy, since a constant given its
        // value inside the class may have no definition whose address could be linked.
        if (field.isLiteral) {
            out << "const auto kValueOf" << field.name << " = Self::" << field.name << ";\n";
            place = "0, &kValueOf" + field.name;
        }
        const std::string type = "decltype(Self::" + field.name + ")";
        // For a const field the described type is the one without const; the flag in the row
        // carries the constness.
        rows.push_back("{\"" + field.name + "\", &Reflect::kType<" +
                       (field.isConst ? "std::remove_const_t<" + type + ">" : type) + ">, " + place + ", " +
                       Flag(field.isConst) + ", " + Flag(field.isPublic) + "}");
    }
    return WriteTable(out, "Reflect::FieldInfo", "kFields", rows);
}

std::string WriteRelease(std::ostream& out, const ClassModel& owner) {
    if (owner.owningFields.empty()) return "nullptr";
    out << "void Release(void* self) {\n";
    for (const std::string& field : owner.owningFields) {
        out << "    Reflect::Reset(static_cast<Self*>(self)->" << field << ");\n";
    }
    out << "}\n";
    return "Release";
}

void WriteClass(std::ostream& out, const ClassModel& model) {
    // Comes first because the tables and functions below refer to Self. A namespace needs an alias
    // of its own kind, and the leading `::` starts the lookup at the global scope, outside the
    // generated namespaces.
    out << (model.isNamespace ? "namespace" : "using") << " Self = ::" << model.name << ";\n";
    for (const std::string& member : model.skipped) out << "// Not reflected: " << member << "\n";
    std::vector<std::string> baseRows;
    for (const std::string& base : model.bases) {
        baseRows.push_back("{\"" + base + "\", Reflect::OffsetOfBase<Self, ::" + base + ">}");
    }
    const std::string bases = WriteTable(out, "Reflect::BaseInfo", "kBases", baseRows);
    const std::string fields = WriteFields(out, model);
    const std::string methods = WriteMethods(out, model, false);
    const std::string constructors = WriteMethods(out, model, true);
    const std::string release = WriteRelease(out, model);
    // The initializer is positional, so the order written here has to match the members of
    // Reflect::ClassDeclaration.
    out << "const Reflect::ClassDeclaration kClass = {\"" << model.name << "\", " << bases << ", " << fields << ", "
        << methods << ", " << constructors << ",\n    " << (model.isCopyable ? "&Reflect::kType<Self>" : "nullptr")
        << ", " << (model.isObject ? "Reflect::OffsetOfBase<Self, ::Object>" : "nullptr") << ", "
        << (model.isObject && model.isCreatable ? "Reflect::kCreator<Self>" : "nullptr") << ", " << release << ", "
        << Flag(model.fieldsOnly) << ", " << Flag(model.isNamespace) << "};\n";
}

// Enums share one namespace, so `index` keeps their table names distinct.
std::string WriteEnum(std::ostream& out, const EnumModel& model, size_t index) {
    std::vector<std::string> rows;
    for (const auto& [name, value] : model.enumerators) {
        // The smallest value cannot be written as digits: C++ reads the number before applying the
        // minus sign, and 9223372036854775808 does not fit a signed 64-bit integer.
        rows.push_back("{\"" + name + "\", " + (value == INT64_MIN ? "INT64_MIN" : std::to_string(value)) + "}");
    }
    const std::string table = WriteTable(out, "Reflect::Enumerator", "kEnum" + std::to_string(index), rows);
    return "{\"" + model.name + "\", " + table + "}";
}

}  // namespace

std::string WriteSource(const FolderModel& model, const std::vector<std::string>& includes) {
    std::ostringstream out;
    out << "// Written by buildtools/reflect.\n";
    if (model.classes.empty() && model.enums.empty()) return out.str();
    // Enum rows hold only names and numbers, so a folder without classes can do without its own
    // headers.
    if (model.classes.empty()) {
        out << "#include \"base/reflect/Declarations.h\"\n";
    } else {
        for (const std::string& header : includes) out << "#include \"" << header << "\"\n";
        out << "#include \"base/reflect/Generated.h\"\n";
    }

    out << "\nnamespace {\n";
    std::vector<std::string> classes;
    for (const ClassModel& entry : model.classes) {
        const std::string scope = "class" + std::to_string(classes.size());
        out << "\nnamespace " << scope << " {\n";
        WriteClass(out, entry);
        out << "}\n";
        classes.push_back("&" + scope + "::kClass");
    }
    std::vector<std::string> enums;
    for (const EnumModel& entry : model.enums) enums.push_back(WriteEnum(out, entry, enums.size()));

    // WriteTable puts const in front, so the elements become const pointers to const declarations.
    const std::string classTable = WriteTable(out, "Reflect::ClassDeclaration* const", "kClasses", classes);
    const std::string enumTable = WriteTable(out, "Reflect::EnumInfo", "kEnums", enums);
    out << "const Reflect::Registration kRegistration(" << classTable << ", " << enumTable << ");\n\n}\n";
    return out.str();
}

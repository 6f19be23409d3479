#pragma once
// Engine variables: named, typed values that data files, scripts, the console and algebraic expressions
// read and write as text. VornVariable is the interface every variable answers (scalar, array or
// structure); the static members below declare, create and find variables by text.
//
// Every variable is owned by the variable scope context it is registered in (VornVariableScope); the
// pointers handed out here are used, never deleted, by their callers.
#include <string>
#include <vector>

class XMLNode;

// Data-type codes, shared with the algebraic expressions.
constexpr int DATA_TYPE_UNKNOWN = -1;
constexpr int DATA_TYPE_STRING = 0;
constexpr int DATA_TYPE_FLOAT = 1;
constexpr int DATA_TYPE_INT = 2;
constexpr int DATA_TYPE_BOOL = 3;
constexpr int DATA_TYPE_STRUCTURE = 4;

// The array index that means no index: the whole variable.
constexpr int INDEX_INVALID = -1;

// Where a variable is registered (its scope code).
constexpr int VARIABLE_SCOPE_GLOBAL = 0;
constexpr int VARIABLE_SCOPE_LOCAL = 1;
constexpr int VARIABLE_SCOPE_PROTECTED = 2;
// Held by a variable until a scope context registers it, so that it never counts as a global.
constexpr int VARIABLE_SCOPE_UNREGISTERED = -1;

// "unknown", "string", "float", "int", "bool" or "struct"; "unknown" for any other code.
const char* GetDataTypeName(int dataType);

// A structure type (Core/VornStructureVariables.h), named by a type word once a Rill program declared it.
struct StructureDefinition;

// What a descriptor such as "int $score" or "string[,] $names" says about the variable to create.
struct VariableParts
{
    std::string name;
    int dataType = DATA_TYPE_UNKNOWN;
    bool isArray = false;
    char separator = '|';
    const StructureDefinition* structureDefinition = nullptr;
};

// A value as the algebraic expressions' readers see it: the variable's data type and what atoi, atof and a
// comparison with "true" (ignoring case) make of the value's text. A scalar keeps one, remade whenever its
// value changes, so that reading a variable formats and scans no text.
struct VariableReadValue
{
    int dataType = DATA_TYPE_UNKNOWN;
    int textAsInt = 0;
    double textAsDouble = 0.0;
    bool textIsTrue = false;

    static VariableReadValue FromText(int dataType, const std::string& text);
};

template <typename T> class VornTypedVariable;
template <typename T> class VornTypedArrayVariable;

class VornVariable
{
public:
    explicit VornVariable(const std::string& name) : m_name(name) {}
    VornVariable(const VornVariable&) = delete;
    VornVariable& operator=(const VornVariable&) = delete;

    virtual ~VornVariable() = default;
    virtual bool IsArray() const { return false; }
    virtual bool IsReference() const { return false; }
    virtual int GetDataType() const { return DATA_TYPE_UNKNOWN; }
    virtual char GetArraySeparator() const { return '|'; }
    virtual int Size() const;
    virtual std::string GetDescription() const;
    virtual void Print() const;
    virtual std::string PopBackAsString();
    virtual void PushBackValueAsString(const std::string& text);
    virtual std::string GetReferencedVariableName() const { return std::string(); }
    virtual VornVariable* GetReferencedVariable() const = 0;
    virtual std::string GetValueAsString(int arrayIndex) const = 0;
    virtual std::string GetDefaultValueAsString() const = 0;
    virtual void SetValueFromString(const std::string& text, int arrayIndex) = 0;
    virtual bool CreateReferenceFromStringIfPossible(const std::string& text) = 0;
    virtual void ResetToDefault() = 0;
    // The read value of the whole value, which a scalar keeps (a reference gives its target's); null for a
    // variable that keeps none, whose readers convert the text of GetValueAsString instead.
    virtual const VariableReadValue* GetReadValue() const { return nullptr; }

    const std::string& GetName() const { return m_name; }
    int GetScope() const { return m_scope; }

    // Creates the scope context "DefaultContext" and makes it the default and the current context.
    static bool InitializeVariableSystem();
    // Clears the current context, then deletes the default context's global variables and the context.
    static void ShutdownVariableSystem();

    // Fills parts from "<type> <name>"; false (after a system message) when the type word names no type.
    static bool GetVariablePartsFromDescriptor(const std::string& descriptor, VariableParts& parts);
    static bool ParseVariableType(const std::string& typeWord, VariableParts& parts);

    // Creates the variable the parts describe in the current context, or with mustNotYetExist false finds
    // the variable of that name and class and sets its value.
    static VornVariable* CreateVariable(VariableParts& parts, const std::string& valueText, bool mustNotYetExist,
                                        int scope);
    template <typename T>
    static VornTypedVariable<T>* CreateOrGetVariableFromString(VariableParts& parts, const std::string& valueText,
                                                               bool mustNotYetExist, int scope);
    template <typename T>
    static VornTypedArrayVariable<T>* CreateOrGetArrayVariableFromString(char separator, VariableParts& parts,
                                                                         const std::string& valueText,
                                                                         bool mustNotYetExist, int scope);

    // Declarations arrive as XML elements (GlobalVariable, ProtectedVariable, Variable) whose attributes
    // name, value, type and scope have been read and validated by CreateVariablesFromXMLNode; this creates
    // the one variable a declaration asks for and returns it, or null when its type word names no type.
    static VornVariable* CreateVariableFromDeclaration(const std::string& elementName, const std::string& name,
                                                       const std::string& value, const std::string& type,
                                                       const std::string& scope);
    // The scope code of a declaration element: GlobalVariable is always global; the others are protected
    // when their scope attribute says "protected" (any letter case), else global.
    static int GetDeclarationScope(const std::string& elementName, const std::string& scope);
    // Creates the variables declared by the element's children (GlobalVariable, ProtectedVariable or
    // Variable, with the attributes name, value, type and scope), appends the name of each one created to
    // names and returns whether any was. Another child name, or an attribute outside that list, is
    // reported against the file and ends the load.
    static bool CreateVariablesFromXMLNode(const XMLNode& element, std::vector<std::string>& names,
                                           const std::string& fileName);

    // Finds a variable by name without regard to case. A name followed by "[index]" is looked up without
    // the brackets, and a non-empty index text is evaluated as an algebraic expression into arrayIndex;
    // otherwise arrayIndex is left as it was. Null when the name matches nothing.
    static VornVariable* GetVariableByName(const std::string& name, int& arrayIndex, bool forCreation);
    // The value text of the named variable (of its element when the name carries an index); "" for none.
    static std::string GetVariableValueAsString(const std::string& name);

protected:
    // The variable a reference text names, or null: the text must begin with '$' and carry no index.
    static VornVariable* FindReferenceTarget(const std::string& text, const char* indexCaption);
    // Fails when making this variable refer to target would close a loop of references.
    void CheckReferenceLeadsNotBack(const VornVariable& target, const char* caption) const;
    // Whether this variable may refer to the target a reference text named: false, with the warning (its
    // format given this variable's type and name, then the target's type and the text), when the target
    // is of another class; a target that would close a loop of references ends the load.
    bool AcceptReferenceTarget(const VornVariable& target, bool isSameClass, const std::string& text,
                               const char* caption, const char* incompatibleWarningFormat) const;

    std::string m_name;

private:
    friend class VornVariableScope;
    int m_scope = VARIABLE_SCOPE_UNREGISTERED;
};

// Parses text as an algebraic expression, evaluates it in the given data type and converts the result
// into out. A structure type leaves out unchanged.
template <typename T> void EvaluateStringAsAlgebraicExpressionOfType(const std::string& text, T& out, int dataType);

extern template void EvaluateStringAsAlgebraicExpressionOfType<int>(const std::string&, int&, int);
extern template void EvaluateStringAsAlgebraicExpressionOfType<float>(const std::string&, float&, int);
extern template void EvaluateStringAsAlgebraicExpressionOfType<bool>(const std::string&, bool&, int);
extern template void EvaluateStringAsAlgebraicExpressionOfType<std::string>(const std::string&, std::string&, int);

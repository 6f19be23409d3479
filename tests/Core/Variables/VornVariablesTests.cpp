/*
 * Checks scalar variables and the static helpers of VornVariable. Covered are value texts
 * evaluated as expressions and kept as defaults, the colour of printed lines per data type,
 * references made when a value text names a variable of the same class, refusal of reference
 * loops, descriptor parsing, creation rules, lookup by name with indexes, type conversion in
 * EvaluateStringAsAlgebraicExpressionOfType, scopes and descriptors built from declarations, and
 * shutdown. Variables are created through the fixture and checked by their text, description and
 * console output. Failures are caught as VornException and compared by caption and message.
 */
#include "Core/Variables/VornTypedArrayVariables.h"
#include "Core/Variables/VornTypedVariables.h"
#include "Core/Variables/VornVariables.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

namespace {

class Variables : public VariableSystemTest
{
};

// Parses a descriptor and expects success, naming the descriptor if it fails; the parts are
// returned either way, so a failed parse also shows up in the field checks that follow.
VariableParts ParseDescriptor(const std::string& descriptor)
{
    VariableParts parts;
    EXPECT_TRUE(VornVariable::GetVariablePartsFromDescriptor(descriptor, parts)) << descriptor;
    return parts;
}

} // namespace

TEST_F(Variables, TakeTheirValueAsAnExpressionAndKeepItAsDefault)
{
    struct ValueCase
    {
        const char* descriptor;
        const char* valueText;
        const char* value;
        const char* description;
    };
    // Every value text is evaluated: "2.5" in an int rounds to 3, "x + y" in a string joins to
    // "xy" and "3 > 2" stores "true".
    const ValueCase cases[] = {
        {"int $i", "2*3", "6", "6 (int, default is \"6\")"},
        {"float $f", "1.5", "1.5", "1.5 (float, default is \"1.5\")"},
        {"bool $b", "TRUE", "true", "true (bool, default is \"true\")"},
        {"string $s", "Hello World", "Hello World", "Hello World (string, default is \"Hello World\")"},
        {"string $sum", "x + y", "xy", "xy (string, default is \"xy\")"}, // computed, not stored as written
        {"string $cmp", "3 > 2", "true", "true (string, default is \"true\")"},
        {"int $rounded", "2.5", "3", "3 (int, default is \"3\")"},
    };
    for (const ValueCase& c : cases) {
        VornVariable* variable = Create(c.descriptor, c.valueText);
        EXPECT_EQ(variable->GetValueAsString(INDEX_INVALID), c.value) << c.descriptor;
        EXPECT_EQ(variable->GetValueAsString(7), c.value) << "a scalar ignores the index";
        // The description is the value, then the type, then the default text in quotes.
        EXPECT_EQ(variable->GetDescription(), c.description);
        EXPECT_FALSE(variable->IsArray());
        EXPECT_FALSE(variable->IsReference());
    }
}

TEST_F(Variables, PrintInTheColourOfTheirDataType)
{
    struct PrintCase
    {
        const char* descriptor;
        const char* line;
        Rgba color;
    };
    // Each type prints its line in its own RGB colour; alpha is not compared.
    const PrintCase cases[] = {
        {"string $s", "$s: a (string, default is \"a\")\n", Rgba(80, 255, 80)},
        {"float $f", "$f: 1 (float, default is \"1\")\n", Rgba(255, 160, 80)},
        {"int $i", "$i: 1 (int, default is \"1\")\n", Rgba(255, 80, 255)},
        {"bool $b", "$b: false (bool, default is \"false\")\n", Rgba(128, 128, 255)},
    };
    for (const PrintCase& c : cases) {
        // Picks a value text that fits the type by the descriptor's leading word: "a" for string,
        // "0" for bool, "1" for the numbers.
        std::string value = std::string(c.descriptor).rfind("string", 0) == 0 ? "a"
                            : std::string(c.descriptor).rfind("bool", 0) == 0 ? "0"
                                                                              : "1";
        VornVariable* variable = Create(c.descriptor, value);
        // Cleared after creation so only Print's line is counted.
        console.Clear();
        variable->Print();
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_EQ(console.lines[0].text, c.line);
        EXPECT_EQ(console.lines[0].color.r, c.color.r) << c.descriptor;
        EXPECT_EQ(console.lines[0].color.g, c.color.g) << c.descriptor;
        EXPECT_EQ(console.lines[0].color.b, c.color.b) << c.descriptor;
    }
}

TEST_F(Variables, AValueTextNamingAVariableOfTheSameClassMakesAReference)
{
    VornVariable* a = Create("int $a", "1");
    // "$A" names $a in another case, so lookup ignores case; the stored name stays "$a".
    VornVariable* b = Create("int $b", "$A");
    ASSERT_TRUE(b->IsReference());
    EXPECT_EQ(b->GetReferencedVariable(), a);
    EXPECT_EQ(b->GetReferencedVariableName(), "$a");

    // A write through b changes a, and both read 5.
    b->SetValueFromString("5", INDEX_INVALID);
    EXPECT_EQ(a->GetValueAsString(INDEX_INVALID), "5");
    EXPECT_EQ(b->GetValueAsString(INDEX_INVALID), "5");
    // A reference describes its target's value and default, with the target's name in front.
    EXPECT_EQ(b->GetDescription(), "Referencing $a: 5 (int, default is \"1\")");

    // Reset through the reference restores a to its default 1, not the 5 written.
    b->ResetToDefault();
    EXPECT_EQ(a->GetValueAsString(INDEX_INVALID), "1");

    // Arithmetic over a name is no reference: no variable has the whole text as its name.
    VornVariable* sum = Create("int $sum", "$a + 1");
    EXPECT_FALSE(sum->IsReference());
    EXPECT_EQ(sum->GetValueAsString(INDEX_INVALID), "2");
}

TEST_F(Variables, AValueTextNamingAnotherClassWarnsAndTakesTheConvertedValue)
{
    Create("int $a", "5");
    // float and int are different classes, so $f takes a converted copy of 5, and the warning is
    // logged with red 255 and green 0.
    VornVariable* f = Create("float $f", "$a");
    EXPECT_FALSE(f->IsReference());
    EXPECT_EQ(f->GetValueAsString(INDEX_INVALID), "5");
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text,
              "WARNING: Attempt to make float variable $f a reference to int variable $a, but they are incompatible "
              "types!\n");
    EXPECT_EQ(console.lines[0].color.r, 255);
    EXPECT_EQ(console.lines[0].color.g, 0);
}

// A loop of references made every forwarded operation recurse until the stack ran out; closing one now
// fails and leaves the variables as they were.
TEST_F(Variables, AReferenceThatWouldCloseALoopFails)
{
    VornVariable* a = Create("int $a", "1");
    VornVariable* b = Create("int $b", "$a");
    VornVariable* c = Create("int $c", "$b");

    // A reference to itself is the shortest loop and fails like a longer one.
    VornException self = CatchVornFailure([&] { a->SetValueFromString("$a", INDEX_INVALID); });
    EXPECT_EQ(self.m_caption, "VornTypedVariable::CreateReferenceFromStringIfPossible");
    EXPECT_EQ(self.m_message, "Variable $a cannot become a reference to $a: the references would lead back to $a "
                              "itself.\n");

    // $a would refer to $c, which refers to $b, which refers back to $a.
    VornException loop = CatchVornFailure([&] { a->SetValueFromString("$c", INDEX_INVALID); });
    EXPECT_EQ(loop.m_message, "Variable $a cannot become a reference to $c: the references would lead back to $a "
                              "itself.\n");

    // Both failures leave $a a plain variable holding 1, so the chain c to b to a still reads 1.
    EXPECT_FALSE(a->IsReference());
    EXPECT_EQ(c->GetValueAsString(INDEX_INVALID), "1");
    EXPECT_EQ(b->GetDescription(), "Referencing $a: 1 (int, default is \"1\")");
}

TEST_F(Variables, ScalarOperationsThatNeedAnArrayFail)
{
    VornVariable* a = Create("int $a", "1");
    Create("int[] $list", "1|2");

    // On a write a scalar accepts only INDEX_INVALID, though reads ignore the index.
    VornException indexed = CatchVornFailure([&] { a->SetValueFromString("2", 0); });
    EXPECT_EQ(indexed.m_caption, "VornTypedVariable::SetValueFromString");
    EXPECT_EQ(indexed.m_message, "Variable $a is not an array variable, array index 0 invalid.\n" +
                                     ConditionLine("arrayIndex == INDEX_INVALID"));

    // A reference target may not be indexed, even when it names an array element.
    VornException referenceIndex = CatchVornFailure([&] { a->SetValueFromString("$list[1]", INDEX_INVALID); });
    EXPECT_EQ(referenceIndex.m_caption, "VornTypedVariable::CreateReferenceFromStringIfPossible");
    EXPECT_EQ(referenceIndex.m_message, "Illegal variable reference name $list[1]: cannot have array index.\n" +
                                            ConditionLine("arrayIndex == INDEX_INVALID"));

    VornException pop = CatchVornFailure([&] { a->PopBackAsString(); });
    EXPECT_EQ(pop.m_caption, "VornVariable::PopBackAsString");
    EXPECT_EQ(pop.m_message, "PopBack only implemented for array variables.  $a is not an array variable.\n");

    VornException push = CatchVornFailure([&] { a->PushBackValueAsString("2"); });
    EXPECT_EQ(push.m_caption, "VornVariable::PushBackValueAsString");
    EXPECT_EQ(push.m_message,
              "PushBackValueAsString only implemented for array variables.  $a is not an array variable.\n");

    // Size on a scalar does not throw: it returns 0 and logs one line.
    console.Clear();
    EXPECT_EQ(a->Size(), 0);
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Illegal request for Size() on a non-array variable: $a\n");
}

TEST_F(Variables, DescriptorsGiveTypeNameAndArrayMark)
{
    struct DescriptorCase
    {
        const char* descriptor;
        int dataType;
        bool isArray;
        char separator;
        const char* name;
    };
    // Type words match in any case and surrounding spaces are trimmed; only the first character
    // between the brackets becomes the separator, and text after ']' is ignored.
    const DescriptorCase cases[] = {
        {"INT $a", DATA_TYPE_INT, false, '|', "$a"},
        {"Int $a", DATA_TYPE_INT, false, '|', "$a"},
        {"  float $Speed  ", DATA_TYPE_FLOAT, false, '|', "$Speed"},
        {"bool $b", DATA_TYPE_BOOL, false, '|', "$b"},
        {"int[] $list", DATA_TYPE_INT, true, '|', "$list"},
        {"string[,] $names", DATA_TYPE_STRING, true, ',', "$names"},
        {"int[abc] $x", DATA_TYPE_INT, true, 'a', "$x"},
        {"STRING[;]junk $y", DATA_TYPE_STRING, true, ';', "$y"},
    };
    for (const DescriptorCase& c : cases) {
        VariableParts parts = ParseDescriptor(c.descriptor);
        EXPECT_EQ(parts.dataType, c.dataType) << c.descriptor;
        EXPECT_EQ(parts.isArray, c.isArray) << c.descriptor;
        EXPECT_EQ(parts.separator, c.separator) << c.descriptor;
        EXPECT_EQ(parts.name, c.name) << c.descriptor;
    }
}

TEST_F(Variables, MalformedDescriptorsFailOrAreRejected)
{
    // A double space, a third word and a missing type all fail the two-part check.
    for (const char* descriptor : {"int  $a", "int $a $b", "$a"}) {
        VariableParts parts;
        VornException e = CatchVornFailure([&] { VornVariable::GetVariablePartsFromDescriptor(descriptor, parts); });
        EXPECT_EQ(e.m_caption, "VornVariable::GetVariablePartsFromDescriptor");
        EXPECT_EQ(e.m_message, Stringf("Invalid descriptor '%s' -- Must be <type> <name>", descriptor) +
                                   ConditionLine("variableParts.size() == 2"));
    }

    VariableParts parts;
    // An unclosed bracket fails with the type word and bracket quoted.
    VornException bracket = CatchVornFailure([&] { VornVariable::GetVariablePartsFromDescriptor("int[ $x", parts); });
    EXPECT_EQ(bracket.m_caption, "Invalid variable syntax");
    EXPECT_EQ(bracket.m_message, "'int[': Found '[' without matching ']'\n");

    testing::internal::CaptureStderr(); // the system message's box
    // An unknown type word makes the call return false and log lines instead of throwing.
    EXPECT_FALSE(VornVariable::GetVariablePartsFromDescriptor("integer $x", parts));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(console.Contains("SYSTEM MESSAGE:  Illegal Variable Syntax\n"));
    EXPECT_TRUE(console.Contains("'integer': Unknown variable data type\n"));
}

TEST_F(Variables, CreationRefusesAnExistingNameOfTheSameClassAndAnIndexedName)
{
    Create("int $a", "1");
    // Same class, other case: the name is already taken.
    VornException again = CatchVornFailure([] { Create("int $A", "2"); });
    EXPECT_EQ(again.m_caption, "CreateOrGetVariableFromString");
    EXPECT_EQ(again.m_message,
              "Error: Tried to create variable $A with mustNotYetExist flag set, but it already exists.");

    Create("int[] $list", "1");
    VornException arrayAgain = CatchVornFailure([] { Create("int[] $list", "2"); });
    EXPECT_EQ(arrayAgain.m_caption, "CreateOrGetArrayVariableFromString");
    EXPECT_EQ(arrayAgain.m_message,
              "Error: Tried to create array variable $list with mustNotYetExist flag set, but it already exists.");

    // A name with an index is refused at creation.
    VornException indexed = CatchVornFailure([] { Create("int $list[1]", "2"); });
    EXPECT_EQ(indexed.m_caption, "VornVariable::CreateOrGetVariableFromString");
    EXPECT_EQ(indexed.m_message, "Illegal variable name $list[1]: cannot have array index.\n" +
                                     ConditionLine("arrayIndex == INDEX_INVALID"));

    VariableParts parts = ParseDescriptor("int $b");
    parts.dataType = DATA_TYPE_STRUCTURE + 1; // no data type has this code
    // Creation fails with its own message when no data type matches parts.dataType.
    VornException unknown = CatchVornFailure([&] { VornVariable::CreateVariable(parts, "", true, 0); });
    EXPECT_EQ(unknown.m_caption, "VornVariable::CreateVariable");
    EXPECT_EQ(unknown.m_message, "Unable to create variable for unknown data type\n");
}

TEST_F(Variables, CreationWithoutMustNotYetExistFindsAndSetsTheVariable)
{
    VornVariable* a = Create("int $a", "1");
    VariableParts parts = ParseDescriptor("int $A");
    // With mustNotYetExist false the existing $a is returned and set to 7, while its default keeps
    // the text it was created with.
    EXPECT_EQ(VornVariable::CreateVariable(parts, "7", false, VARIABLE_SCOPE_GLOBAL), a);
    EXPECT_EQ(a->GetValueAsString(INDEX_INVALID), "7");
    EXPECT_EQ(a->GetDefaultValueAsString(), "1");
}

// The old variable keeps living after another class takes its name: a reference made to it earlier
// still reads it.
TEST_F(Variables, AVariableOfAnotherClassTakesOverTheName)
{
    Create("int $a", "1");
    // $r refers to the int $a before the float $A takes the name.
    VornVariable* reference = Create("int $r", "$a");
    VornVariable* replacement = Create("float $A", "2.5");
    EXPECT_EQ(Find("$a"), replacement);
    // $r still reads the old int, 1, while lookup by name finds the float.
    EXPECT_EQ(reference->GetValueAsString(INDEX_INVALID), "1");
    EXPECT_EQ(Value("$a"), "2.5");
}

TEST_F(Variables, GetVariableByNameEvaluatesAnIndexAndIgnoresCase)
{
    VornVariable* list = Create("int[] $list", "3|5|8");
    Create("int $i", "1");
    struct LookupCase
    {
        const char* name;
        bool found;
        int index;
    };
    // Brackets are evaluated, even with variables inside; empty brackets mean no index; a space
    // before '[' or reversed brackets make the lookup fail, though "$list [2]" still sets the
    // index to 2.
    const LookupCase cases[] = {
        {"$LIST", true, INDEX_INVALID},
        {"  $list  ", true, INDEX_INVALID},
        {"$list[1+1]", true, 2},
        {"$list[$i]", true, 1},
        {"$list[]", true, INDEX_INVALID},
        {"$list [2]", false, 2},
        {"$list]0[", false, INDEX_INVALID},
        {"", false, INDEX_INVALID},
    };
    for (const LookupCase& c : cases) {
        // Reset per case so an index left by an earlier case cannot satisfy a check.
        int index = INDEX_INVALID;
        VornVariable* found = VornVariable::GetVariableByName(c.name, index, false);
        EXPECT_EQ(found, c.found ? list : nullptr) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    EXPECT_EQ(list->GetName(), "$list");
    EXPECT_EQ(Value("$list[1]"), "5");
    // An unknown name reads as empty text.
    EXPECT_EQ(Value("$nothing"), "");
}

TEST_F(Variables, EvaluateStringAsAlgebraicExpressionOfTypeConvertsByTheTable)
{
    // The last argument is the type the text is evaluated as, before the result is converted to
    // the target's type.
    int i = -1;
    EvaluateStringAsAlgebraicExpressionOfType<int>("2.5", i, DATA_TYPE_FLOAT);
    EXPECT_EQ(i, 3);
    EvaluateStringAsAlgebraicExpressionOfType<int>("-2.5", i, DATA_TYPE_FLOAT);
    EXPECT_EQ(i, -2); // floor(-2.5 + 0.5)
    EvaluateStringAsAlgebraicExpressionOfType<int>("12abc", i, DATA_TYPE_STRING);
    EXPECT_EQ(i, 12);
    // A comparison evaluated as bool gives 1 as an int.
    EvaluateStringAsAlgebraicExpressionOfType<int>("3 > 2", i, DATA_TYPE_BOOL);
    EXPECT_EQ(i, 1);
    EvaluateStringAsAlgebraicExpressionOfType<int>("99", i, DATA_TYPE_STRUCTURE);
    EXPECT_EQ(i, 1); // unchanged

    float f = 0.0f;
    // Evaluated as int, 7 / 2 is 3 before the float conversion.
    EvaluateStringAsAlgebraicExpressionOfType<float>("7 / 2", f, DATA_TYPE_INT);
    EXPECT_EQ(f, 3.0f);
    EvaluateStringAsAlgebraicExpressionOfType<float>("true", f, DATA_TYPE_BOOL);
    EXPECT_EQ(f, 1.0f);

    bool b = false;
    // Upper-case "TRUE" converts to true, while "yes" gives false.
    EvaluateStringAsAlgebraicExpressionOfType<bool>("TRUE", b, DATA_TYPE_STRING);
    EXPECT_TRUE(b);
    EvaluateStringAsAlgebraicExpressionOfType<bool>("yes", b, DATA_TYPE_STRING);
    EXPECT_FALSE(b);
    // A nonzero float gives true.
    EvaluateStringAsAlgebraicExpressionOfType<bool>("0.5", b, DATA_TYPE_FLOAT);
    EXPECT_TRUE(b);

    std::string s;
    // A float becomes text with six decimals, an int plainly, and a bool as a word.
    EvaluateStringAsAlgebraicExpressionOfType<std::string>("1.5", s, DATA_TYPE_FLOAT);
    EXPECT_EQ(s, "1.500000");
    EvaluateStringAsAlgebraicExpressionOfType<std::string>("7", s, DATA_TYPE_INT);
    EXPECT_EQ(s, "7");
    EvaluateStringAsAlgebraicExpressionOfType<std::string>("3 > 2", s, DATA_TYPE_BOOL);
    EXPECT_EQ(s, "true");

    // A code outside the known types fails, unlike DATA_TYPE_STRUCTURE, which left i unchanged.
    VornException e = CatchVornFailure([&] { EvaluateStringAsAlgebraicExpressionOfType<int>("1", i, 9); });
    EXPECT_EQ(e.m_caption, "EvaluateStringAsAlgebraicExpressionOfType");
    EXPECT_EQ(e.m_message, "Unknown data type to evaluate expression: 1");
}

TEST_F(Variables, DeclarationsTakeTheirScopeFromElementAndScopeAttribute)
{
    struct ScopeCase
    {
        const char* element;
        const char* scope;
        int code;
    };
    // GlobalVariable stays global even with scope "protected"; Variable and ProtectedVariable
    // become protected only when the scope is "protected" in any case; an empty scope or "local"
    // gives global.
    const ScopeCase cases[] = {
        {"GlobalVariable", "protected", VARIABLE_SCOPE_GLOBAL},
        {"Variable", "PROTECTED", VARIABLE_SCOPE_PROTECTED},
        {"Variable", "", VARIABLE_SCOPE_GLOBAL},
        {"ProtectedVariable", "protected", VARIABLE_SCOPE_PROTECTED},
        {"ProtectedVariable", "", VARIABLE_SCOPE_GLOBAL},
        {"Variable", "local", VARIABLE_SCOPE_GLOBAL},
    };
    for (const ScopeCase& c : cases) {
        EXPECT_EQ(VornVariable::GetDeclarationScope(c.element, c.scope), c.code) << c.element << " " << c.scope;
    }
}

TEST_F(Variables, DeclarationsBuildTheirDescriptorFromTypeAndName)
{
    // The fourth argument is the type; when it is empty the name must hold the whole descriptor.
    VornVariable* a = VornVariable::CreateVariableFromDeclaration("Variable", "int $a", "3", "", "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetDataType(), DATA_TYPE_INT);
    EXPECT_EQ(a->GetValueAsString(INDEX_INVALID), "3");
    EXPECT_EQ(a->GetScope(), VARIABLE_SCOPE_GLOBAL);

    // Type and name join into "int $b", and the value "$a" makes b a reference to a.
    VornVariable* b = VornVariable::CreateVariableFromDeclaration("GlobalVariable", "$b", "$a", "int", "");
    EXPECT_EQ(b->GetReferencedVariable(), a);

    VornException noType =
        CatchVornFailure([] { VornVariable::CreateVariableFromDeclaration("Variable", "$c", "", "", ""); });
    EXPECT_EQ(noType.m_message,
              "Invalid descriptor '$c' -- Must be <type> <name>" + ConditionLine("variableParts.size() == 2"));

    // Type int with name $a matches the existing variable, so creation fails.
    VornException twice =
        CatchVornFailure([] { VornVariable::CreateVariableFromDeclaration("Variable", "$a", "", "int", ""); });
    EXPECT_EQ(twice.m_caption, "CreateOrGetVariableFromString");
}

TEST_F(Variables, ShutDownLeavesNoContextToCreateInOrLookIn)
{
    Create("int $a", "1");
    // After shutdown there is no current context: lookups find nothing and creation fails.
    VornVariable::ShutdownVariableSystem();
    EXPECT_EQ(VornVariableScope::s_currentScopeContext, nullptr);
    EXPECT_EQ(Find("$a"), nullptr);
    VornException e = CatchVornFailure([] { Create("int $b", "1"); });
    EXPECT_EQ(e.m_caption, "VornVariable::CreateVariable");
}

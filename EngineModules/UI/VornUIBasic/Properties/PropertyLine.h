#pragma once
// A property line: one XML element that sets one widget property, the element's tag naming the property.
//     <Size value="120,40"/>   <Label value="Score [score]"/>   <BaseColor binding="Health" LookupTable="HealthColor"/>
// Its value comes from the first of: a data source the line is bound to ("binding", mapped through its
// "LookupTable" when it names one), an expression text resolved against the caller's context (a value
// holding "["), an expression assignment (a "PassAsExpression" line), or the line's own fixed value.
// Lines may carry a condition ("if") that their holder tests, an update period ("secondsPerUpdate"), a
// controller name and a debug switch.
//
// UIPropertyLine<K, V> is one template over the value type V and the lookup-table key type K (int, float
// or std::string, from the element's "InputType"). What differs per value type (reading the fixed value,
// converting a text or a number, what a bound data source can give, whether tables of the type exist) is
// PropertyLineValueTraits<V>. A line finds its lookup table once, when it is made: a table of exactly its K
// and V, or none.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornConditionalStatement.h"
#include "Core/Variables/VornExpression.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Properties/LookupTable.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIValueFromText.h"
#include "UI/VornUIBasic/Properties/VornUIBasicObjectInterface.h"

#include <cmath>
#include <memory>
#include <string>

class TableHeader;

class PropertyLineBase : public VornConditionalStatement
{
public:
    // Reads the line's attributes (each an attribute or a child element of that name) and initialises it
    // with its "name" as the name extension.
    explicit PropertyLineBase(const XMLNode& element);
    // A line made at run time (the property editor's): no condition, binding, table or period.
    PropertyLineBase(const std::string& name, const std::string& valueText, const std::string& nameExtension);
    ~PropertyLineBase() override = default;
    PropertyLineBase& operator=(const PropertyLineBase&) = delete;

    // Stores the number, converted to the line's type, under the line's property name.
    virtual void SetValueFromFloat(float value, NamedProperties& target) const;
    // Stores the line's current value under its property name (an assignment line: under "Expression").
    // False only when a bound read failed; the fixed value is stored then.
    virtual bool UpdateAndSet(NamedProperties& target, const VornExpression& context) const = 0;
    // A line of the same class and value, with no condition, controller or value text.
    virtual std::unique_ptr<PropertyLineBase> Clone() const = 0;

    // Picks the value type from the property's registered type, else from the element's "type", and makes
    // the line with the key type K. Null for the type "Sound"; an empty or unknown type is a failed check.
    template <typename K> static std::unique_ptr<PropertyLineBase> CreatePropertyLine(const XMLNode& element);

    const std::string& GetPropertyName() const { return m_propertyName; }
    double GetSecondsPerUpdate() const { return m_secondsPerUpdate; }
    const std::string& GetBinding() const { return m_binding; }
    const std::string& GetLookupTableName() const { return m_lookupTableName; }
    const std::string& GetController() const { return m_controller; }
    const std::string& GetValueText() const { return m_valueText; }
    DataSource* GetBoundSource() const { return m_boundSource; }
    bool IsPeriodic() const { return m_isPeriodic; }
    bool IsExpressionValued() const { return m_isExpressionValued; }
    bool HasController() const { return m_hasController; }
    bool IsDebugging() const { return m_debug; }

protected:
    // The copy a clone starts from: no condition, controller or value text.
    PropertyLineBase(const PropertyLineBase& source);

    // Finishes a line: the name extension, the expression flag, the binding and the period. A line without
    // a name is a failed check.
    void Initialize(const std::string& nameExtension);
    // The two red lines of a line whose lookup table was not found (or is of another type).
    void ReportMissingLookupTable() const;
    void PrintUpdateDebugLine() const;
    // The assignment of a "PassAsExpression" line: "left=resolved right"; false unless the value text holds
    // exactly one "=".
    bool GetPassedExpressionText(const VornExpression& context, std::string& text) const;
    bool IsPassAsExpression() const;

    std::string m_propertyName;
    double m_secondsPerUpdate = -1.0;
    std::string m_binding;
    std::string m_lookupTableName;
    std::string m_controller;
    std::string m_valueText;
    DataSource* m_boundSource = nullptr;
    bool m_isPeriodic = false;
    bool m_isExpressionValued = false;
    bool m_hasController = false;
    bool m_debug = false;
};

// The line of a child element of a line set or a widget definition, its key type chosen by its
// "InputType" ("int" when absent, "float", "string", in any case); null for any other input type, and for a
// line of the type "Sound".
std::unique_ptr<PropertyLineBase> CreatePropertyLineOfInputType(const XMLNode& element);

// "defaultValue" when the element has an attribute of that name, else "value": the name the typed value
// is read under.
const char* GetPropertyLineValueName(const XMLNode& element);
// The value (with substitution variables replaced) as an expression over the empty context.
void ReadExpressionValue(const char* valueName, VornExpression& out, const XMLNode& element);
// The data source an effect path names (CreateDataSourceFromPath, not created); null for an empty text or
// one holding "[" (an expression-valued line makes its data source at each update).
DataSource* ReadDataSourceValue(const char* valueName, const XMLNode& element);

// What each value type does within the line. The general case: the value read as text with substitution
// variables replaced, texts converted by UIValueFromText, a number by its "%g" text, no bound read.
template <typename V, bool HasLookupTables> struct PlainLineValue
{
    static constexpr bool HAS_LOOKUP_TABLES = HasLookupTables;
    static V FromText(const std::string& text) { return UIValueFromText<V>(text); }
    static V FromFloat(float value, const V&) { return FromText(Stringf("%g", static_cast<double>(value))); }
    static V ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>&)
    {
        return FromText(GetXMLValueWithSubstitution(element, valueName));
    }
    static bool ReadBound(DataSource&, V&, const VornExpression&) { return false; }
};

// The types a data source can give directly.
template <typename V> struct ReadableLineValue : PlainLineValue<V, true>
{
    static bool ReadBound(DataSource& source, V& value, const VornExpression& context)
    {
        return source.GetValue(value, context);
    }
};

// The enumerations: a fixed value must be written (TextDrawMode's excepted), and a number is read as a
// keyword, so it always gives the type's fallback.
template <typename V> struct KeywordLineValue : PlainLineValue<V, true>
{
    static V ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>&)
    {
        return GetXMLPropertyWithVariableLookup<V>(valueName, element);
    }
};

// References to engine objects: no table holds them and a number leaves the fixed value.
template <typename V> struct ReferenceLineValue : PlainLineValue<V, false>
{
    static V FromFloat(float, const V& fixedValue) { return fixedValue; }
};

template <typename V> struct PropertyLineValueTraits : PlainLineValue<V, true>
{
};
template <> struct PropertyLineValueTraits<double> : PlainLineValue<double, false>
{
};
template <> struct PropertyLineValueTraits<LibMatrix::tmat4<float>> : PlainLineValue<LibMatrix::tmat4<float>, false>
{
};
template <> struct PropertyLineValueTraits<RgbaInterval> : PlainLineValue<RgbaInterval, false>
{
};
template <> struct PropertyLineValueTraits<VornExpression> : PlainLineValue<VornExpression, false>
{
    static VornExpression ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>&)
    {
        VornExpression value;
        ReadExpressionValue(valueName, value, element);
        return value;
    }
};

// Half-way values round up: floor(x + 0.5), the sum in single precision.
template <> struct PropertyLineValueTraits<int> : ReadableLineValue<int>
{
    static int FromFloat(float value, const int&) { return static_cast<int>(std::floor(value + 0.5f)); }
};
template <> struct PropertyLineValueTraits<float> : ReadableLineValue<float>
{
    static float FromFloat(float value, const float&) { return value; }
};
template <> struct PropertyLineValueTraits<std::string> : ReadableLineValue<std::string>
{
    static std::string FromFloat(float value, const std::string&) { return Stringf("%f", static_cast<double>(value)); }
};
// Any number but zero is true (a NaN too).
template <> struct PropertyLineValueTraits<bool> : ReadableLineValue<bool>
{
    static bool FromFloat(float value, const bool&) { return value != 0.0f; }
};

template <> struct PropertyLineValueTraits<HorizontalAlignment> : KeywordLineValue<HorizontalAlignment>
{
};
template <> struct PropertyLineValueTraits<VerticalAlignment> : KeywordLineValue<VerticalAlignment>
{
};
template <> struct PropertyLineValueTraits<Alignment2D> : KeywordLineValue<Alignment2D>
{
};
template <> struct PropertyLineValueTraits<UIDockingStyle> : KeywordLineValue<UIDockingStyle>
{
};
template <> struct PropertyLineValueTraits<UIAnchoringType> : KeywordLineValue<UIAnchoringType>
{
};
template <> struct PropertyLineValueTraits<UIChildResizeBehavior> : KeywordLineValue<UIChildResizeBehavior>
{
};
template <> struct PropertyLineValueTraits<BlendFactor> : KeywordLineValue<BlendFactor>
{
};
template <> struct PropertyLineValueTraits<UILayoutAlgorithm> : KeywordLineValue<UILayoutAlgorithm>
{
};
template <> struct PropertyLineValueTraits<TextDrawMode> : KeywordLineValue<TextDrawMode>
{
};

// The header read from the line element itself, owned by the line and shared with its clones; kept only
// when it has a display column (its data comes later, from the application). Every table handed it takes
// a copy of its own.
template <> struct PropertyLineValueTraits<TableHeader*> : ReferenceLineValue<TableHeader*>
{
    static TableHeader* FromText(const std::string&) { return nullptr; }
    static TableHeader* ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>& owner);
    static bool ReadBound(DataSource& source, TableHeader*& value, const VornExpression& context)
    {
        return source.GetValue(value, context);
    }
};
// The line keeps the data source its fixed value names for its whole life (its clones share it); a widget
// handed it again must not delete it.
template <> struct PropertyLineValueTraits<DataSource*> : ReferenceLineValue<DataSource*>
{
    static DataSource* FromText(const std::string& text) { return CreateDataSourceFromPath(text, false); }
    static DataSource* ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>& owner);
    static bool ReadBound(DataSource& source, DataSource*& value, const VornExpression& context)
    {
        return source.GetValue(value, context);
    }
};
// The nested set read from the line element itself, owned by the line and shared with its clones.
template <> struct PropertyLineValueTraits<PropertyLineSet*> : ReferenceLineValue<PropertyLineSet*>
{
    static PropertyLineSet* FromText(const std::string&) { return nullptr; }
    static PropertyLineSet* ReadFixedValue(const XMLNode& element, const char* valueName, std::shared_ptr<void>& owner);
};
// Nothing is made of the fixed value; a text met during an update goes to the installed factory.
template <>
struct PropertyLineValueTraits<VornUIBasicObjectInterface*> : ReferenceLineValue<VornUIBasicObjectInterface*>
{
    static VornUIBasicObjectInterface* FromText(const std::string& text) { return MakeObjectInterface(text); }
    static VornUIBasicObjectInterface* ReadFixedValue(const XMLNode&, const char*, std::shared_ptr<void>&)
    {
        return nullptr;
    }
};

template <typename K, typename V> class UIPropertyLine final : public PropertyLineBase
{
public:
    using Traits = PropertyLineValueTraits<V>;

    explicit UIPropertyLine(const XMLNode& element) : PropertyLineBase(element)
    {
        m_value = Traits::ReadFixedValue(element, GetPropertyLineValueName(element), m_valueOwner);
        ResolveLookupTable();
    }

    // The property editor's line: the value's text form is its value text.
    UIPropertyLine(const std::string& name, const V& value, const std::string& nameExtension)
        : PropertyLineBase(name, ValueText(value), nameExtension), m_value(value)
    {}

    void SetValueFromFloat(float value, NamedProperties& target) const override
    {
        target.Set<V>(m_propertyName, Traits::FromFloat(value, m_value));
    }

    bool UpdateAndSet(NamedProperties& target, const VornExpression& context) const override
    {
        if (m_debug) {
            PrintUpdateDebugLine();
        }
        V value = m_value;
        bool result = true;
        if (m_boundSource) {
            result = ReadBoundValue(value, context);
        } else if (m_isExpressionValued) {
            value = Traits::FromText(ResolveExpressionText(m_valueText, context));
        } else if (IsPassAsExpression()) {
            std::string assignment;
            if (GetPassedExpressionText(context, assignment)) {
                target.Set<V>("Expression", Traits::FromText(assignment));
                return true;
            }
        }
        target.Set<V>(m_propertyName, value);
        return result;
    }

    std::unique_ptr<PropertyLineBase> Clone() const override
    {
        return std::unique_ptr<PropertyLineBase>(new UIPropertyLine(*this));
    }

    // Finds the table named by the line among the loaded sets, newest first, and keeps it only when it is a
    // table of exactly this line's key and value types.
    virtual void ResolveLookupTable()
    {
        if (m_lookupTableName.empty()) {
            return;
        }
        if constexpr (Traits::HAS_LOOKUP_TABLES) {
            m_lookupTable = dynamic_cast<LookupTable<K, V>*>(FindLookupTable(m_lookupTableName));
        }
        if (!m_lookupTable) {
            ReportMissingLookupTable();
        }
    }

    const V& GetValue() const { return m_value; }
    const LookupTable<K, V>* GetLookupTable() const { return m_lookupTable; }

private:
    UIPropertyLine(const UIPropertyLine& source) = default;

    static std::string ValueText(const V& value)
    {
        std::string text;
        GetTypeNameAndValueString<V>(value, nullptr, text);
        return text;
    }

    // With a table, the bound key goes through it (the fixed value as its default); without one, the value
    // is read directly where the type allows it.
    bool ReadBoundValue(V& value, const VornExpression& context) const
    {
        m_boundSource->GetExpression().CopyVariableValuesFrom(context);
        if constexpr (Traits::HAS_LOOKUP_TABLES) {
            if (m_lookupTable) {
                K key{};
                if (!m_boundSource->GetValue(key, context)) {
                    return false;
                }
                value = m_lookupTable->Evaluate(key, m_value);
                return true;
            }
        }
        return Traits::ReadBound(*m_boundSource, value, context);
    }

    V m_value{};
    LookupTable<K, V>* m_lookupTable = nullptr;
    // The object m_value points at when the line made it; shared with the line's clones.
    std::shared_ptr<void> m_valueOwner;
};

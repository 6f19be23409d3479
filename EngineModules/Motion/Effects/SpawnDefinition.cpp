/*
 * Reads a spawn element's attributes into a spawn definition, passing each field's current value
 * as the fallback. The twelve float ranges go through RANGE_ATTRIBUTES, a table of attribute names
 * and member pointers. scaleXY, tint and the initial-emission flag are read one by one, and an
 * empty name is then built from count and duration.
 */
#include "Motion/Effects/SpawnDefinition.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

struct RangeAttribute
{
    const char* name;
    FloatInterval SpawnDefinition::*member;
};

// In the order they are read.
constexpr RangeAttribute RANGE_ATTRIBUTES[] = {
    {"delay", &SpawnDefinition::m_delay},
    {"duration", &SpawnDefinition::m_duration},
    {"count", &SpawnDefinition::m_count},
    {"orientation", &SpawnDefinition::m_orientation},
    {"speed", &SpawnDefinition::m_speed},
    {"rotationalSpeed", &SpawnDefinition::m_rotationalSpeed},
    {"direction", &SpawnDefinition::m_direction},
    {"spawnOffsetAbsX", &SpawnDefinition::m_spawnOffsetAbsX},
    {"spawnOffsetAbsY", &SpawnDefinition::m_spawnOffsetAbsY},
    {"spawnOffsetRelX", &SpawnDefinition::m_spawnOffsetRelX},
    {"spawnOffsetRelY", &SpawnDefinition::m_spawnOffsetRelY},
    {"scaleUniform", &SpawnDefinition::m_scaleUniform},
};

std::string GetRangeText(const FloatInterval& range)
{
    std::string text;
    GetTypeNameAndValueString<FloatInterval>(range, nullptr, text);
    return text;
}

} // namespace

void SpawnDefinition::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    ValidateXMLAttributes(element, ATTRIBUTES, file);
    GetXMLAttributeAsString("name", m_name, element, m_name);
    for (const RangeAttribute& attribute : RANGE_ATTRIBUTES) {
        // this->*attribute.member reaches the field the table names, for both the fallback and the
        // store.
        this->*attribute.member = GetXMLAttributeAsFloatInterval(attribute.name, element, this->*attribute.member);
    }
    m_scaleXY = GetXMLAttributeAsVector2Interval("scaleXY", element, m_scaleXY);
    m_tint = GetXMLAttributeAsRgbaInterval("tint", element, m_tint);
    m_spawnFromInitialEmissionPoint =
        GetXMLAttributeAsBool("spawnFromInitialEmissionPoint", element, m_spawnFromInitialEmissionPoint);
    // Runs after count and duration are read, so the built name shows their final ranges, as
    // "<count text> particles in <duration text>s".
    if (m_name.empty()) {
        m_name = Stringf("%s particles in %ss", GetRangeText(m_count).c_str(), GetRangeText(m_duration).c_str());
    }
}

// The animatable types data files can name, and the factory that reads an element into one of them.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Animation/Animatable.h"

namespace {

using AnimatableMaker = std::unique_ptr<AnimatableBase> (*)(const XMLNode& element);

template <AnimatableValueType T> std::unique_ptr<AnimatableBase> MakeAnimatable(const XMLNode& element)
{
    return std::make_unique<Animatable<T>>(element);
}

struct AnimatableTypeRow
{
    const char* typeName; // lower case: the type attribute is lower-cased before it is looked up
    AnimatableMaker make;
};

// "vector3" is the same two-component animatable as "vector2".
constexpr AnimatableTypeRow ANIMATABLE_TYPES[] = {
    {"int", &MakeAnimatable<int>},
    {"bool", &MakeAnimatable<bool>},
    {"float", &MakeAnimatable<float>},
    {"double", &MakeAnimatable<double>},
    {"string", &MakeAnimatable<std::string>},
    {"vector2", &MakeAnimatable<Vector2>},
    {"vector3", &MakeAnimatable<Vector2>},
    {"rgba", &MakeAnimatable<Rgba>},
    {"intvector2", &MakeAnimatable<IntVector2>},
    {"intvector3", &MakeAnimatable<IntVector3>},
    {"floatinterval", &MakeAnimatable<FloatInterval>},
    {"vector2interval", &MakeAnimatable<Vector2Interval>},
    {"rgbainterval", &MakeAnimatable<RgbaInterval>},
    {"alignment2d", &MakeAnimatable<Alignment2D>},
};

constexpr const char* UNKNOWN_TYPE_FORMAT =
    "WARNING: Animation type %s is not yet being handled...add support to Animatable\n";

} // namespace

std::unique_ptr<AnimatableBase> AnimatableBase::CreateAnimatableFromXMLNode(const XMLNode& element,
                                                                            const std::string& defaultType)
{
    std::string typeName;
    GetXMLAttributeAsString("type", typeName, element, defaultType);
    const std::string key = ToLowerCase(typeName);
    for (const AnimatableTypeRow& row : ANIMATABLE_TYPES) {
        if (key == row.typeName) {
            return row.make(element);
        }
    }
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNKNOWN_TYPE_FORMAT, typeName.c_str());
    return nullptr;
}

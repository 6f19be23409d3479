// The text forms of values on arbitrary text, as data files, console arguments and property lines write
// them: every value type read by StringToValue, colours also by their own description reader, and the text
// each read value gives written and read again.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Math/AABB2.h"
#include "Core/Math/StringToValue.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/TextConversions.h"

namespace {

template <typename T> void ReadAndWriteBack(const std::string& text)
{
    T value{};
    StringToValue(text, value);
    std::string written;
    GetTypeNameAndValueString<T>(value, nullptr, written);
    T again{};
    StringToValue(written, again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        const std::string text = InputText(data, size);
        ReadAndWriteBack<int>(text);
        ReadAndWriteBack<bool>(text);
        ReadAndWriteBack<float>(text);
        ReadAndWriteBack<double>(text);
        ReadAndWriteBack<Vector2>(text);
        ReadAndWriteBack<IntVector2>(text);
        ReadAndWriteBack<IntVector3>(text);
        ReadAndWriteBack<Rgba>(text);
        ReadAndWriteBack<FloatInterval>(text);
        ReadAndWriteBack<Vector2Interval>(text);
        ReadAndWriteBack<RgbaInterval>(text);
        ReadAndWriteBack<HorizontalAlignment>(text);
        ReadAndWriteBack<VerticalAlignment>(text);
        ReadAndWriteBack<Alignment2D>(text);
        ReadAndWriteBack<TextDrawMode>(text);
        ReadAndWriteBack<LibMatrix::tmat4<float>>(text);
        Rgba color;
        color.SetFromStringDescription(text);
        ParseBool(text);
    });
}

// The text forms of values on arbitrary text, as data files, console arguments and property lines write
// them: every value type read by StringToValue, colours also by their own description reader, and the text
// each read value gives written and read again. Also the interval reader as the key-frame panel's value lines
// use it: what it takes is shown again in the panel's list, and that text must read back to itself.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Math/AABB2.h"
#include "Core/Math/FloatInterval.h"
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

// The reader refuses a text of 31 characters or more with a failed check; the panel ignores those.
void ReadAsKeyFrameValue(const std::string& text)
{
    FloatInterval interval;
    try {
        interval = ParseFloatInterval(text);
    } catch (const VornException&) {
        return;
    }
    std::string shown;
    GetTypeNameAndValueString<FloatInterval>(interval, nullptr, shown);
    std::string shownAgain;
    GetTypeNameAndValueString<FloatInterval>(ParseFloatInterval(shown), nullptr, shownAgain);
    if (shownAgain != shown) {
        ReportFinding("the interval shown as \"" + shown + "\" reads back as \"" + shownAgain + "\"");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        const std::string text = InputText(data, size);
        ReadAsKeyFrameValue(text);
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

// A stacked bar's value format from arbitrary bytes, as a layout's StackedBarTotalFormatString gives it.
// The check must refuse every format that would read or write past the one real number passed; a format
// it accepts formats each of a few extreme values into a text no longer than the format plus what one
// number of at most two-digit width and precision can take. The bar, bound to a source of three parts,
// then draws with the format through a renderer that only records, whatever the check said.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"

#include <cmath>
#include <limits>

namespace {

// The longest text one accepted conversion can make: a double's 309 integer digits, a sign, a point and 99
// decimals, or a width of 99, with room to spare.
constexpr size_t LONGEST_NUMBER_TEXT = 420;

class ThreePartSource : public DataSource
{
public:
    bool GetValueCount(DataSourceStatistic statistic, int* count) override
    {
        *count = 3;
        return statistic == DATA_STATISTIC_CURRENT;
    }
    bool GetValueAsFloat(int, float* out, DataSourceStatistic, int sourceIndex) override
    {
        *out = static_cast<float>(sourceIndex + 1);
        return true;
    }
};

struct StackedBarScene
{
    StackedBarScene() : bar(new StackedBarWidget("Fuzz", nullptr))
    {
        NamedProperties properties;
        properties.Set<DataSource*>("DataSource", &source);
        properties.Set<Vector2>("Size", Vector2(200.0f, 80.0f));
        bar->SetProperties(properties, false);
        bar->Show();
        bar->Update();
    }

    RecordingRenderer renderer;
    ThreePartSource source;
    WidgetPointer<StackedBarWidget> bar;
};

StackedBarScene& GetScene()
{
    static StackedBarScene* scene = new StackedBarScene;
    return *scene;
}

void CheckAcceptedFormat(const std::string& format)
{
    const double values[] = {
        0.0,   -1.0, 1e308, -1e308, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        5e-324};
    for (double value : values) {
        if (FormatOneRealNumber(format, value).size() > format.size() + LONGEST_NUMBER_TEXT) {
            ReportFinding("an accepted format made a text longer than one number can take");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StackedBarScene& scene = GetScene();
    return RunReader([&] {
        const std::string format = InputText(data, size);
        if (IsOneRealNumberFormat(format)) {
            CheckAcceptedFormat(format);
        }
        NamedProperties properties;
        properties.Set<std::string>("StackedBarTotalFormatString", format);
        scene.bar->SetProperties(properties, false);
        scene.bar->Draw();
        scene.renderer.calls.clear();
    });
}

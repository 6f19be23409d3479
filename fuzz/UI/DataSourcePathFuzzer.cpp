// A data-source path from arbitrary bytes, as a layout's DataSource line or a widget's DataSourcePath gives
// it; the first byte chooses whether a missing animatable is made. One effect, "Sparks", is loaded for the
// whole run. A path may give a data source only when the text before its first colon begins with "effect"
// in any case, and then it is an animatable source over a live animatable that counts Min, Current and Max
// and answers no value. Nothing registers a data source, so looking the text up by name finds none.
#include "fuzz/support/FuzzSupport.h"

#include "Motion/Effects/EffectDefinition.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"

#include "Core/Text/StringUtilities.h"

#include <memory>

namespace {

constexpr const char* SPARKS_EFFECT = "<EffectDefinition name=\"Sparks\"><EffectProgram><Alpha value=\"0.5\"/>"
                                      "</EffectProgram><ComponentDefinition name=\"Trail\"><Commands/>"
                                      "</ComponentDefinition></EffectDefinition>";

void LoadSparksOnce()
{
    static const bool loaded = [] {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(SPARKS_EFFECT, &results);
        const bool done = EffectDefinition::LoadEffectDefinition(root, VornPath(PATH_KIND_DATA, "Sparks.Effect.xml"));
        XMLNode::DeleteNodeContent(root);
        return done;
    }();
    if (!loaded) {
        ReportFinding("the fixture effect did not load");
    }
}

bool HasEffectPrefix(const std::string& path)
{
    const size_t colonAt = path.find(':');
    return colonAt != std::string::npos && colonAt >= 6 &&
           CompareStringsCaseInsensitive(path.substr(0, 6), "effect") == 0;
}

void CheckSource(const std::string& path, DataSource& source)
{
    auto* animatable = dynamic_cast<AnimatableDataSource*>(&source);
    if (!HasEffectPrefix(path) || !animatable || !animatable->m_animatable) {
        ReportFinding("a path without the effect prefix, or without an animatable, gave a data source");
    }
    int count = 0;
    float value = 0.0f;
    if (!source.GetValueCount(DATA_STATISTIC_CURRENT, &count) || count != 1 ||
        source.GetValueAsFloat(0, &value, DATA_STATISTIC_CURRENT, 0) || !source.m_ownedByHolder) {
        ReportFinding("an animatable source broke its counts or answered a value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    return RunReader([&] {
        LoadSparksOnce();
        const bool create = (data[0] & 1) != 0;
        const std::string path = InputText(data + 1, size - 1);
        std::unique_ptr<DataSource> source(CreateDataSourceFromPath(path, create));
        if (source) {
            CheckSource(path, *source);
        }
        if (FindDataSourceByName(path)) {
            ReportFinding("a name was found although nothing registers a data source");
        }
    });
}

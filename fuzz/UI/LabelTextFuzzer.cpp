// A label's text from arbitrary bytes, as layouts and console commands give it: the first byte is the
// label's width in units, the second chooses resizing, wrapping, the draw mode and the alignments, the rest
// is the text. The label, under a group that grants its resizes, sizes itself to the text (or wraps it) in a
// font where every byte is 10 units wide, and is drawn through a renderer that only records. The wrap must
// make at most 30 lines, none holding a line-break byte, and a finite size.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/TextRecordingRenderer.h"

#include <cmath>

namespace {

// The renderer with its font, and the label's parents, made once for the whole run.
struct LabelScene
{
    LabelScene()
        : root(new GroupWidget("Root", *FindWidgetClassDefaults("GroupWidget"), nullptr, UI_WIDGET_TYPE_GROUP)),
          group(new GroupWidget("Group", *FindWidgetClassDefaults("GroupWidget"), root.get(), UI_WIDGET_TYPE_GROUP))
    {
        root->AddInternalChild(group);
        root->Show();
    }

    TextRecordingRenderer renderer;
    WidgetPointer<GroupWidget> root;
    GroupWidget* group;
};

LabelScene& GetScene()
{
    static LabelScene* scene = new LabelScene;
    return *scene;
}

void CheckLines(const LabelWidget& label)
{
    if (label.GetLines().size() > static_cast<size_t>(LabelWidget::MAX_WRAPPED_LINES)) {
        ReportFinding("more wrapped lines than the limit");
    }
    for (const std::string& line : label.GetLines()) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            ReportFinding("a wrapped line holds a line-break byte");
        }
    }
    Vector2 size;
    label.GetProperty<Vector2>(GetPropertyId("Size"), &size);
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        ReportFinding("the label's size is not finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    LabelScene& scene = GetScene();
    return RunReader([&] {
        const float width = static_cast<float>(data[0]);
        const uint8_t choices = data[1];
        auto* label = new LabelWidget("Fuzz", scene.group);
        scene.group->AddInternalChild(label);
        label->Show();
        const AABB2 bounds(0.0f, 0.0f, width, 40.0f);
        AABB2 parentRect = bounds;
        label->SetParentBounds(parentRect);
        label->SetBounds(bounds);
        NamedProperties properties;
        properties.Set<std::string>("Label", InputText(data + 2, size - 2));
        properties.Set<TextDrawMode>("TextDrawMode", static_cast<TextDrawMode>((choices >> 2) % 3));
        properties.Set<HorizontalAlignment>("HorizontalTextAlignment",
                                            static_cast<HorizontalAlignment>((choices >> 4) % 4));
        properties.Set<VerticalAlignment>("VerticalTextAlignment", static_cast<VerticalAlignment>((choices >> 6) % 4));
        properties.Set<bool>("MaskContents", (choices & 0x20) != 0 && (choices & 0x10) != 0);
        properties.Set<bool>("ResizeToFitText", (choices & 1) != 0);
        properties.Set<bool>("ResizeVerticallyToFitText", (choices & 2) != 0);
        label->SetProperties(properties, false);
        CheckLines(*label);
        label->Draw();
        scene.renderer.texts.clear();
        scene.renderer.lines.clear();
        scene.renderer.calls.clear();
        scene.group->RemoveInternalChild(label);
        BaseWidget::Destroy(label);
    });
}

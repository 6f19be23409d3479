// The editor: its start-up's order (handler, layout file, main window, push), and its render handler,
// which outlines the firing widget's bounds in red when the event's value asks for it.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Text/StringUtilities.h"
#include "gamecode/Editor/QuillonEditor.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every other drawing call is written down by its base, apart from the outlines.
class OutlineRecordingRenderer : public RecordingRenderer
{
public:
    // Writes every argument into one string so a whole call can be compared at once. For example,
    // the outline expected below reads "(10,10)-(50,30) 255,0,0,255 outline shade 0 width 2 int
    // 0".
    void DrawShadedRect(const Vector2& min, const Vector2& max, const Rgba& color, bool filled, float shade,
                        float lineWidth, int genericInt) override
    {
        outlines.push_back(Stringf("(%g,%g)-(%g,%g) %d,%d,%d,%d %s shade %g width %g int %d", double(min.x), double(min.y),
                                double(max.x), double(max.y), color.r, color.g, color.b, color.a,
                                filled ? "filled" : "outline", double(shade), double(lineWidth), genericInt));
    }
    std::vector<std::string> outlines;
};

// Answers every definition with the handle it was given, writing down the sets it received.
class DefinitionRecordingUI : public VornUIInterface
{
public:
    // Records the definition name each request asked for and hands back handleToGive, so a test
    // picks the window handle the editor gets.
    int CreateWidgetFromDefinition(NamedProperties& properties) override
    {
        std::string name;
        properties.Get("WidgetDefinitionName", name);
        requestedDefinitions.push_back(name);
        return handleToGive;
    }
    bool DeleteWidget(int) override { return false; }
    void SetWidgetProperties(int, NamedProperties&) override {}
    void SetWidgetStateProperties(int, UIState, NamedProperties&) override {}
    bool HandleInputEvent(int, int) override { return false; }

    int handleToGive = 0;
    std::vector<std::string> requestedDefinitions;
};

// Writes down the order in which the start-up's events arrive, with what they carried.
class StartupEventLog : public EventRecipient
{
public:
    // Registers in its constructor, so it must exist before Startup to see the start-up's events.
    StartupEventLog()
    {
        RegisterEvent<StartupEventLog>("LoadVornUIBasicFileEvent", this, &StartupEventLog::OnLoad);
        RegisterEvent<StartupEventLog>("WindowPushEvent", this, &StartupEventLog::OnPush);
    }
    void OnLoad(NamedProperties& args)
    {
        VornPath path;
        args.Get("FullPath", path);
        // Each load entry holds the path text and its kind number, for comparison as one string.
        entries.push_back("load " + path.path + Stringf(" kind %d", path.kind));
    }
    void OnPush(NamedProperties& args)
    {
        int handle = 0;
        args.Get("Handle", handle);
        entries.push_back(Stringf("push %d", handle));
    }
    std::vector<std::string> entries;
};

// How the handler's value is stored in the event's arguments: absent, as an int, as a float or as
// text.
enum class OutlineValue
{
    MISSING,
    INT,
    FLOAT,
    TEXT
};

struct OutlineCase
{
    const char* what;
    bool hasBounds;
    OutlineValue kind;
    int intValue;
    float floatValue;
    const char* text;
    // Whether the row expects exactly one red outline; otherwise none is expected.
    bool draws;
};

} // namespace

TEST(QuillonEditor, StartsWithNoWindow)
{
    QuillonEditor editor;
    // Before Startup the handle is -1.
    EXPECT_EQ(editor.GetMainWindowHandle(), -1);
}

TEST(QuillonEditor, LoadsItsLayoutMakesItsWindowAndPushesItOnceInThatOrder)
{
    DefinitionRecordingUI ui;
    ui.handleToGive = 77;
    StartupEventLog log;
    QuillonEditor editor;
    editor.Startup();
    EXPECT_EQ(ui.requestedDefinitions, std::vector<std::string>{"EditorMainWindow"});
    EXPECT_EQ(editor.GetMainWindowHandle(), 77);
    // Exactly one load, with the data kind, followed by one push of the handle the UI gave; the
    // order matters.
    EXPECT_EQ(log.entries, (std::vector<std::string>{
                               "load Global/UI/Editor.Layout.xml kind " + std::to_string(PATH_KIND_DATA), "push 77"}));
}

// Whatever handle the UI gave, also none at all, is stored and pushed.
TEST(QuillonEditor, PushesWhateverHandleItGot)
{
    DefinitionRecordingUI ui;
    ui.handleToGive = -1;
    StartupEventLog log;
    QuillonEditor editor;
    editor.Startup();
    EXPECT_EQ(log.entries.back(), "push -1");
}

TEST(QuillonEditor, OutlinesTheBoundsInRedOnlyForAUsableValue)
{
    // Only an int of 0 or more, or the text "0", draws. A float, even 0, and text that is empty, a
    // word, a real number or "-1" do not. Without Bounds nothing draws, even for int 0.
    const OutlineCase cases[] = {
        {"int 0", true, OutlineValue::INT, 0, 0, "", true},
        {"int 3", true, OutlineValue::INT, 3, 0, "", true},
        {"int -1", true, OutlineValue::INT, -1, 0, "", false},
        {"missing", true, OutlineValue::MISSING, 0, 0, "", false},
        {"float", true, OutlineValue::FLOAT, 0, 0.0f, "", false},
        {"text 0, as a layout line gives it", true, OutlineValue::TEXT, 0, 0, "0", true},
        {"empty text", true, OutlineValue::TEXT, 0, 0, "", false},
        {"a word", true, OutlineValue::TEXT, 0, 0, "x", false},
        {"a real number as text", true, OutlineValue::TEXT, 0, 0, "1.5", false},
        {"text -1", true, OutlineValue::TEXT, 0, 0, "-1", false},
        {"int 0 without bounds", false, OutlineValue::INT, 0, 0, "", false},
    };
    // One renderer, editor and UI serve every row. The outlines are cleared per row, so each row
    // sees only its own firing.
    OutlineRecordingRenderer renderer;
    QuillonEditor editor;
    DefinitionRecordingUI ui;
    editor.Startup();
    for (const OutlineCase& row : cases) {
        SCOPED_TRACE(row.what);
        renderer.outlines.clear();
        NamedProperties args;
        if (row.hasBounds) {
            args.Set<AABB2>("Bounds", AABB2(10.0f, 10.0f, 50.0f, 30.0f));
        }
        switch (row.kind) {
        case OutlineValue::INT:
            args.Set<int>("PostRenderEventToFireProperty", row.intValue);
            break;
        case OutlineValue::FLOAT:
            args.Set<float>("PostRenderEventToFireProperty", row.floatValue);
            break;
        case OutlineValue::TEXT:
            args.Set<std::string>("PostRenderEventToFireProperty", row.text);
            break;
        case OutlineValue::MISSING:
            break;
        }
        // Each firing is expected to return 1, whether or not it draws.
        EXPECT_EQ(VornEventSystem::GetInstance().FireEvent("RenderMaterialCallbackEvent", args), 1);
        const std::vector<std::string> expected =
            row.draws ? std::vector<std::string>{"(10,10)-(50,30) 255,0,0,255 outline shade 0 width 2 int 0"}
                      : std::vector<std::string>{};
        EXPECT_EQ(renderer.outlines, expected);
        // The handler uses no drawing call other than the outline.
        EXPECT_TRUE(renderer.calls.empty());
    }
}

// Calling Startup twice still yields a single outline for one firing.
TEST(QuillonEditor, DrawsOnceAFiringEvenWhenStartedTwice)
{
    OutlineRecordingRenderer renderer;
    DefinitionRecordingUI ui;
    QuillonEditor editor;
    editor.Startup();
    editor.Startup();
    NamedProperties args;
    args.Set<AABB2>("Bounds", AABB2(0.0f, 0.0f, 5.0f, 5.0f));
    args.Set<int>("PostRenderEventToFireProperty", 0);
    VornEventSystem::GetInstance().FireEvent("RenderMaterialCallbackEvent", args);
    EXPECT_EQ(renderer.outlines.size(), 1u);
}

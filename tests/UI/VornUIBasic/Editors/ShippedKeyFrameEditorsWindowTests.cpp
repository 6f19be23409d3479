// The shipped key-frame editors window (data/Global/UI/Editors.Layout.xml) made as the console makes it, with
// no error on the way: the animatable editor's panel, made from the file's three definitions, lists every key
// frame with a line per dimension, takes a value entered in a line, removes a key frame by its button and
// closes by its own, its list never keeping the rows of an earlier fill.
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Editors/KeyFrameEditorTestSupport.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ShippedKeyFrameEditorsWindow : public UIModuleTest
{
protected:
    ShippedKeyFrameEditorsWindow() : m_repository(std::filesystem::current_path().parent_path().string()) {}
    void OpenWindow()
    {
        m_window = OpenShippedWindow("Global/UI/Editors.Layout.xml", "KeyFrameEditorsWindow");
        ASSERT_NE(m_window, -1);
    }

    // The key-frame list's rows: each line's text, a row per key frame.
    std::vector<std::vector<std::string>> ListRows(const BaseWidget& editor)
    {
        std::vector<std::vector<std::string>> rows;
        auto& list = Named<ContainerWidget>("KeyFrameList" + std::to_string(editor.GetHandle()));
        for (BaseWidget* row : list.GetExternalChildren()) {
            std::vector<std::string>& texts = rows.emplace_back();
            for (BaseWidget* part : dynamic_cast<ContainerWidget&>(*row).GetExternalChildren()) {
                if (auto* line = dynamic_cast<EditLineWidget*>(part)) {
                    texts.push_back(Resolve<std::string>(*line->GetLabel(), "Label"));
                }
            }
        }
        return rows;
    }

    // The row's first widget of the class.
    template <typename W> W& RowPart(const BaseWidget& editor, size_t row)
    {
        auto& list = Named<ContainerWidget>("KeyFrameList" + std::to_string(editor.GetHandle()));
        const BaseWidget* rowPanel = *std::next(list.GetExternalChildren().begin(), static_cast<long>(row));
        for (BaseWidget* part : dynamic_cast<const ContainerWidget&>(*rowPanel).GetExternalChildren()) {
            if (auto* found = dynamic_cast<W*>(part)) {
                return *found;
            }
        }
        ADD_FAILURE() << "row " << row << " lacks the part";
        throw std::runtime_error("missing part");
    }

    WorkingFolderChange m_repository;
    int m_window = -1;
};

} // namespace

TEST_F(ShippedKeyFrameEditorsWindow, ThePanelListsTheKeyFramesTakesAValueRemovesAKeyFrameAndCloses)
{
    OpenWindow();
    auto& editor = Named<Vector2AnimatableEditorWidget>("KeyFrameEditorsAcceleration");
    auto keys = MakeEditedAnimatable<Vector2Interval>({{0.0, Vector2Interval(Vector2(0, 120), Vector2(0, 120))},
                                                       {0.5, Vector2Interval(Vector2(-10, 100), Vector2(10, 140))}});
    SetOne<DataSource*>(editor, "DataSource", new AnimatableDataSource(keys.get()));

    ASSERT_TRUE(editor.OpenEditPanel());
    RunFrames(3);
    ASSERT_EQ(ListRows(editor), (std::vector<std::vector<std::string>>{{"0", "120"}, {"-10~10", "100~140"}}));

    // Entered in key frame 1's X line and sent as Enter sends it; the list is filled again, not added to.
    EditLineWidget& line = RowPart<EditLineWidget>(editor, 1);
    line.SetTextAndNotify("20~40", true);
    EXPECT_TRUE(line.SendChanges());
    RunFrames(3);
    EXPECT_EQ(keys->GetKeyFrameValues()[1].min.x, 20.0f);
    EXPECT_EQ(keys->GetKeyFrameValues()[1].max.x, 40.0f);
    EXPECT_EQ(ListRows(editor), (std::vector<std::vector<std::string>>{{"0", "120"}, {"20~40", "100~140"}}));

    RowPart<ButtonWidget>(editor, 1).Activate(false, false);
    RunFrames(3);
    EXPECT_EQ(keys->GetKeyFrameCount(), 1);
    EXPECT_EQ(ListRows(editor), (std::vector<std::vector<std::string>>{{"0", "120"}}));

    const int panel = editor.GetEditPanelHandle();
    Named<ActivatableWidget>("EditPanelClose").Activate(false, false);
    RunFrames(3);
    EXPECT_EQ(editor.GetInteractionMode(), EDITOR_MODE_IDLE);
    EXPECT_EQ(FindLiveWidgetByHandle(panel), nullptr);
    EXPECT_FALSE(m_console.Contains("ERROR")) << m_console.GetAllText();
    SetOne<DataSource*>(editor, "DataSource", nullptr);
}

// A table drawn by the OpenGL renderer on the test window and read back, over fixture rows whose places are
// 10, 90 and 50 out of 100: the header buttons stand above the body, the place column's cells are progress
// bars filled to their row's value, and a click on that column's header button sorts it descending, so that
// the first row's bar is then the fullest. Row buttons take a theme's two row styles by turns, counted by the
// row they show, so a scroll of one row swaps the colours of the slots. The window-pixel projection makes
// widget units pixels.
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Name 10 characters and a place bar 30, at 8 units each: 80 and 240 wide in a table 320 wide (natural).
const char* const PLACE_TABLE_HEADER = "<TableHeader Name='Places'><Output>"
                                       "<DisplayColumn Name='Name' WidthInCharacters='10'/>"
                                       "<DisplayColumn Title='Place' Type='bar_mcm' WidthInCharacters='30'>"
                                       "<Current Source='Speed'/><Min Value='0'/><Max Value='100'/></DisplayColumn>"
                                       "</Output></TableHeader>";

class TablesOnWindow : public TextWidgetsOnWindowBase
{
protected:
    // The themes a case loads go with it, after its widgets.
    void TearDown() override
    {
        TextWidgetsOnWindowBase::TearDown();
        ResetThemes();
    }

    // Prepare sets what the table reads when it builds its rows.
    TableWidget* AddPlaceTable(TableTestData& data, const std::function<void(TableWidget&)>& prepare = nullptr)
    {
        m_definition = MakeFromTestXML<TableHeader>(PLACE_TABLE_HEADER);
        m_definition->m_tableData = &data.data;
        auto* table = new TableWidget("Places", m_root.get());
        m_root->AddInternalChild(table);
        SetOne<float>(*table, "TableBodyRowHeight", 20.0f);
        if (prepare) {
            prepare(*table);
        }
        SetOne<TableHeader*>(*table, "TableHeader", m_definition.get());
        SetOne<Vector2>(*table, "Size", Vector2(320, 200));
        table->Show();
        Place(*table, m_root->GetBounds(), AABB2(100, 100, 420, 300));
        for (int frame = 0; frame < 3; ++frame) {
            m_root->Update();
        }
        return table;
    }

    // The yellow to orange fill of a progress bar inside the box.
    int CountFillPixels(const AABB2& box)
    {
        return CountWhere(box, [&](int x, int y) {
            const Rgba pixel = PixelAt(x, y);
            return pixel.r > 200 && pixel.g > 100 && pixel.b < 60;
        });
    }

    std::unique_ptr<TableHeader> m_definition;
};

} // namespace

TEST_F(TablesOnWindow, BarCellsFillToTheirRowsAndAHeaderClickPutsTheGreatestFirst)
{
    TableTestData data({{"Low", 0, 10.0f}, {"High", 0, 90.0f}, {"Mid", 0, 50.0f}});
    TableWidget* table = AddPlaceTable(data);
    ASSERT_EQ(table->GetHeaderButtons().size(), 2u);
    ASSERT_EQ(table->GetColumnCells()[1].size(), 3u);
    const AABB2 firstBar = table->GetColumnCells()[1][0]->GetBounds();
    const AABB2 secondBar = table->GetColumnCells()[1][1]->GetBounds();
    RenderAndRead();
    const AABB2 header = table->GetHeaderButtons()[0]->GetBounds();
    EXPECT_LT(header.maxY, firstBar.maxY) << "the header buttons stand above the rows";
    EXPECT_GT(CountWhere(header, [&](int x, int y) { return !IsColorNear(PixelAt(x, y), BACKGROUND, 4); }), 0)
        << "the header button is drawn";
    const int lowFill = CountFillPixels(firstBar);
    const int highFill = CountFillPixels(secondBar);
    EXPECT_GT(lowFill, 0);
    EXPECT_GT(highFill, lowFill * 5) << "90 against 10";

    NamedProperties click;
    click.Set<int>("OnActivationEventNameProperty", 1);
    VornEventSystem::GetInstance().FireEventWithCopy(Stringf("Table%dHeaderButtonActivatedEvent", table->GetHandle()),
                                                     click);
    m_root->Update();
    RenderAndRead();
    EXPECT_NEAR(CountFillPixels(firstBar), highFill, highFill / 20 + 2) << "the greatest value now comes first";
}

TEST_F(TablesOnWindow, RowsAlternateTheirThemesColoursByTheRowTheyShow)
{
    AddTheme(ParseXML("<theme>"
                      "<Style Name='PixelRowPlain'><DefaultProperties><BaseColor value='200,40,40,255'/>"
                      "<BorderThickness value='0'/></DefaultProperties></Style>"
                      "<Style Name='PixelRowAlt'><DefaultProperties><BaseColor value='40,40,200,255'/>"
                      "<BorderThickness value='0'/></DefaultProperties></Style></theme>"));
    std::vector<TableTestRow> rows;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        rows.push_back({name, 0, 50.0f});
    }
    TableTestData data(rows);
    TableWidget* table = AddPlaceTable(data, [](TableWidget& made) {
        SetOne<std::string>(made, "TableRowBodyStyle", "PixelRowPlain");
        SetOne<std::string>(made, "TableRowBodyAltStyle", "PixelRowAlt");
    });
    ASSERT_GE(table->GetRowButtons().size(), 4u);
    // Left in each row's name cell, clear of its right-aligned letter; a button shades its colour, so the
    // colour is told by its strong channel.
    const auto rowColourAt = [&](size_t slot) {
        const AABB2 row = table->GetRowButtons()[slot]->GetBounds();
        const Rgba pixel = PixelAt(static_cast<int>(row.minX) + 6, static_cast<int>((row.minY + row.maxY) * 0.5f));
        if (pixel.r > 150 && pixel.g < 60 && pixel.b < 60) {
            return std::string("plain");
        }
        return pixel.b > 150 && pixel.r < 60 && pixel.g < 60 ? std::string("alternate") : std::string("neither");
    };
    RenderAndRead();
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(rowColourAt(slot), slot % 2 == 0 ? "plain" : "alternate") << "slot " << slot;
    }

    NamedProperties args;
    args.Set<bool>("ScrollbarIsHorizontal", false);
    args.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    args.Set<float>("ScrollbarCurrentRangeMin", 20.0f);
    table->GetBodyRegion().OnScrollbarThumbMoved(args);
    m_root->Update();
    ASSERT_EQ(table->GetFirstVisibleRow(), 1);
    RenderAndRead();
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(rowColourAt(slot), slot % 2 == 0 ? "alternate" : "plain")
            << "slot " << slot << " now shows row " << slot + 1;
    }
}

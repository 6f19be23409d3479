// The developer's views over the running map: the inspection overlay, shown while time is slowed or
// stopped, and the sprite-sheet inspector, shown while a sheet is selected.
#include "gamecode/Game/QuillonGame.h"

#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/ScreenSpace.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"

#include <algorithm>
#include <cmath>

namespace {

// The overlay's top and bottom bars share this height with the text, so one line fills a bar.
constexpr float BAR_HEIGHT = 18.0f;
constexpr Rgba BAR_COLOR{0, 0, 0, 180};
constexpr float TEXT_HEIGHT = 18.0f;

// Filled with the game folder name, the author, the map's official name, "side" or "top", then the
// map's minimum and maximum cells.
constexpr const char* MAP_TITLE_FORMAT = "Game \"%s\" by %s   ::   Map \"%s\" - %s view (%i,%i to %i,%i)";
constexpr const char* MOUSE_IN_MAP_FORMAT = "Mouse is at world %.01f,%.01f (tile %i,%i)";
constexpr const char* MOUSE_OUTSIDE_MAP_FORMAT = "Mouse is at world %.01f,%.01f (outside map!)";
constexpr const char* TIME_FORMAT = "Time is currently %s at: %.02f seconds";
constexpr const char* INSPECTION_MODE_TEXT = "INSPECTION MODE";

// The information panel of the inspected objects.
constexpr float PANEL_X_SHARE_MOUSE_LEFT = 0.8f;
// The panel's horizontal centre as a share of the screen width, on the side away from the mouse. A
// cursor in the right half puts the panel at 0.2 of the width.
constexpr float PANEL_X_SHARE_MOUSE_RIGHT = 0.2f;
// Width of the two lines linking the outlined objects' mean centre to the panel.
constexpr float PANEL_LINK_WIDTH = 2.0f;
// The shadow sits 10 down and right of the outline box and is painted first, so the outline and
// panel cover its overlap.
constexpr Vector2 PANEL_SHADOW_OFFSET{10.0f, 10.0f};
constexpr Rgba PANEL_SHADOW_COLOR{0, 0, 0, 100};
constexpr Rgba PANEL_OUTLINE_COLOR{60, 60, 60};
constexpr float PANEL_OUTLINE_WIDTH = 2.0f;
// The icon sits this far in from the entry's top-left corner; its text starts ICON_SIZE plus
// ICON_TEXT_GAP further right.
constexpr float ICON_INSET = 3.0f;
constexpr float ICON_SIZE = 32.4f;
constexpr float ICON_TEXT_GAP = 6.0f;

// The sprite-sheet inspector.
constexpr const char* SHEET_TITLE_FORMAT = "Game \"%s\" by %s   ::   Sprite Sheet \"%s\" (%i x %i sprites)";
// The sheet's square starts this far from the left and top edges and ends this far from the
// bottom, so its side is the screen height less two margins.
constexpr float SHEET_MARGIN = 50.0f;
// The picture's backdrop pulses between these two colours with the sine of the current time.
constexpr Rgba SHEET_BACKGROUND_LOW{40, 40, 48};
constexpr Rgba SHEET_BACKGROUND_HIGH{96, 96, 112};
// The info column's right edge is INFO_COLUMN_RIGHT_MARGIN in from the screen's right edge.
constexpr float INFO_COLUMN_WIDTH = 260.0f;
constexpr float INFO_COLUMN_RIGHT_MARGIN = 20.0f;
constexpr float INFO_TEXT_HEIGHT = 25.0f;
// Vertical bounds of the sheet-name line (20 to 45) and the coordinates line (45 to 70).
constexpr float SHEET_LINE_TOP = 20.0f;
constexpr float COORDS_LINE_TOP = 45.0f;
constexpr float COORDS_LINE_BOTTOM = 70.0f;
constexpr const char* SHEET_NAME_FORMAT = "spriteSheet=\"%s\"";
constexpr const char* SPRITE_COORDS_FORMAT = "spriteCoords=\"%i,%i\"";
constexpr const char* NO_SPRITE_HOVERED_TEXT = "(mouse over sprite for info)";
// The magnifier is a square of this side centred on the mouse.
constexpr float MAGNIFIER_SIZE = 160.0f;
// Added on each side of the cell's texture box, in the units of the sheet's cell size, so the
// magnifier shows a sliver of the neighbouring cells.
constexpr float MAGNIFIER_WIDENING = 0.0625f;
// Samples fill three per row; the 15 samples make five rows, each step 90 across and 110 down.
constexpr int SAMPLE_COLUMNS = 3;
constexpr float SAMPLE_SIZE = 60.0f;
constexpr float SAMPLE_COLUMN_STEP = 90.0f;
constexpr float SAMPLE_ROW_STEP = 110.0f;
constexpr float SAMPLES_TOP = 80.0f;
constexpr float SAMPLE_LABEL_HEIGHT = 20.0f;
// Labels shrink to their column less this gap, so that neighbouring labels never run into each other.
constexpr float SAMPLE_LABEL_GAP = 10.0f;
// A row of plain, untinted copies drawn below the last sample row.
constexpr int PLAIN_COPY_COUNT = 7;
constexpr float PLAIN_COPY_SIZE = 30.0f;
constexpr float PLAIN_COPY_STEP = 36.0f;

// How the hovered sprite is drawn in the table, and the two label lines under it, spelt as a data file
// writes the attributes.
struct SpriteSample
{
    const char* label;
    const char* value;
    Rgba tint;
    int colorShift;
};
// Each row draws the hovered cell once with its tint and colour shift, with the label on the first
// text line and the value on the second.
constexpr SpriteSample SPRITE_SAMPLES[] = {
    {"normal", "", Rgba::WHITE, 0},
    {"tint=", "\"120,120,120\"", Rgba(120, 120, 120), 0},
    {"tint=", "\"0,0,0\"", Rgba(0, 0, 0), 0},
    {"colorShift", "=\"1\"", Rgba::WHITE, 1},
    {"colorShift", "=\"2\"", Rgba::WHITE, 2},
    {"colorShift", "=\"3\"", Rgba::WHITE, 3},
    {"colorShift", "=\"4\"", Rgba::WHITE, 4},
    {"colorShift", "=\"5\"", Rgba::WHITE, 5},
    {"colorShift", "=\"6\"", Rgba::WHITE, 6},
    {"tint=", "\"255,80,80\"", Rgba(255, 80, 80), 0},
    {"tint=", "\"80,255,80\"", Rgba(80, 255, 80), 0},
    {"tint=", "\"80,80,255\"", Rgba(80, 80, 255), 0},
    {"tint=", "\"255,255,80\"", Rgba(255, 255, 80), 0},
    {"tint=", "\"255,120,40\"", Rgba(255, 120, 40), 0},
    {"tint=", "\"255,40,255\"", Rgba(255, 40, 255), 0},
};

// May return null; both views return early then.
VornRendererInterface* GetRenderer()
{
    return VornRendererInterface::GetCurrentInstance();
}

// 0 without a time system, which freezes the backdrop pulse and the flash timing.
double GetSecondsNow()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetSecondsSinceStart() : 0.0;
}

// 1 without a time system, which the time-state word turns into NORMAL.
float GetMasterTimeScale()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? timeSystem->GetMasterClock().m_timeScale : 1.0f;
}

void FillBox(VornRendererInterface& renderer, const AABB2& box, const Rgba& color)
{
    // Same call as OutlineBox with the fill flag set and a width of 1.
    renderer.DrawShadedRect(box.GetMin(), box.GetMax(), color, true, 0.0f, 1.0f, 0);
}

void OutlineBox(VornRendererInterface& renderer, const AABB2& box, const Rgba& color, float lineWidth)
{
    renderer.DrawShadedRect(box.GetMin(), box.GetMax(), color, false, 0.0f, lineWidth, 0);
}

void DrawTextIn(VornRendererInterface& renderer, BitmapFont* font, const AABB2& box, const std::string& text,
                float height, const Rgba& color, HorizontalAlignment alignment)
{
    // Text is centred vertically in the box and shrunk to fit it.
    renderer.DrawTextInBox(font, box, text, height, color, VALIGN_CENTER, alignment, TEXT_DRAW_SHRINK, -1, nullptr);
}

// The sheet's picture fitted into the square from its top-left corner, keeping the picture's aspect, so
// that square cells show square whatever the sheet's shape; the whole square without a picture.
AABB2 FitSheetInSquare(VornRendererInterface& renderer, const SpriteSheet& sheet, const AABB2& square)
{
    // With no texture or a zero dimension, the whole square is returned.
    const IntVector2 pixels = sheet.texture ? renderer.GetTextureDimensions(sheet.texture) : IntVector2(0, 0);
    if (pixels.x <= 0 || pixels.y <= 0) {
        return square;
    }
    const Vector2 side = square.GetSize();
    // The smaller ratio keeps both sides inside the square. For example, a 1024x512 sheet in a 500
    // square scales by about 0.488 to 500x250, anchored at the top-left.
    const float scale = std::min(side.x / static_cast<float>(pixels.x), side.y / static_cast<float>(pixels.y));
    return AABB2(square.GetMin(),
                 square.GetMin() + Vector2(static_cast<float>(pixels.x) * scale, static_cast<float>(pixels.y) * scale));
}

AABB2 Widen(const AABB2& box, float amount)
{
    // Grows all four sides by the amount.
    return AABB2(box.minX - amount, box.minY - amount, box.maxX + amount, box.maxY + amount);
}

// The sprite an object shows: an entity's or a tile's base image; none for anything else.
const SpriteReference* GetObjectSprite(const QuillonObject& object)
{
    // Entities are tested first; an object that is neither entity nor tile gets no icon.
    if (const QuillonEntity* entity = dynamic_cast<const QuillonEntity*>(&object)) {
        return &entity->m_baseImage;
    }
    if (const QuillonTile* tile = dynamic_cast<const QuillonTile*>(&object)) {
        return &tile->m_baseImage;
    }
    return nullptr;
}

Rgba DarkenedIfDead(const QuillonObject& object, Rgba color)
{
    // A dead object's text lines are drawn halfway to black.
    if (object.m_dead) {
        color.InterpolateTowards(Rgba::BLACK, 0.5f);
    }
    return color;
}

// An inspected object with what the overlay worked out for it.
struct InspectedEntry
{
    const QuillonObject* object;
    InspectionHighlight highlight;
    // The size GetDebugTextBoxSize reports at TEXT_HEIGHT. The panel takes the widest of these and
    // stacks their heights.
    Vector2 textBoxSize;
};

// Entries stack down the panel from its top: the icon at the entry's corner, the text lines beside it.
void DrawPanelEntry(VornRendererInterface& renderer, BitmapFont* font, const InspectedEntry& entry,
                    const Vector2& topLeft)
{
    const Vector2 iconMin = topLeft + Vector2(ICON_INSET, ICON_INSET);
    // Without a sprite the icon space stays blank, and the text keeps its offset.
    if (const SpriteReference* sprite = GetObjectSprite(*entry.object)) {
        DrawSpriteReference(*sprite, AABB2(iconMin, iconMin + Vector2(ICON_SIZE, ICON_SIZE)));
    }
    std::vector<std::string> lines;
    entry.object->GetDebugTextLines(lines);
    const float textX = iconMin.x + ICON_SIZE + ICON_TEXT_GAP;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line takes the highlight colour, so it flashes with the outline; the later
        // lines are grey.
        const Rgba color = DarkenedIfDead(*entry.object, i == 0 ? entry.highlight.color : Rgba::GREY);
        renderer.DrawText(font, Vector2(textX, topLeft.y + TEXT_HEIGHT * static_cast<float>(i)), lines[i], TEXT_HEIGHT,
                          color, VALIGN_TOP, HALIGN_LEFT);
    }
}

void DrawInformationPanel(VornRendererInterface& renderer, BitmapFont* font, const std::vector<InspectedEntry>& entries,
                          const Vector2& objectsCenter, const Vector2& panelCenter)
{
    // The panel is as wide as the widest entry and as tall as all entries together.
    Vector2 size;
    for (const InspectedEntry& entry : entries) {
        size.x = std::max(size.x, entry.textBoxSize.x);
        size.y += entry.textBoxSize.y;
    }
    // The box is centred on panelCenter.
    const AABB2 box(panelCenter - size * 0.5f, panelCenter + size * 0.5f);
    const Vector2 midpoint = (objectsCenter + panelCenter) * 0.5f;
    const Rgba clear(255, 255, 255, 0);
    // Each half of the link fades from transparent at its end to white at the midpoint, so the
    // link is brightest in the middle.
    renderer.DrawLine(objectsCenter, midpoint, clear, Rgba::WHITE, PANEL_LINK_WIDTH, false);
    renderer.DrawLine(panelCenter, midpoint, clear, Rgba::WHITE, PANEL_LINK_WIDTH, false);
    // Painting order is shadow, then outline, then the black fill over the one-unit widened area.
    const AABB2 widened = Widen(box, 1.0f);
    FillBox(renderer, widened + PANEL_SHADOW_OFFSET, PANEL_SHADOW_COLOR);
    OutlineBox(renderer, widened, PANEL_OUTLINE_COLOR, PANEL_OUTLINE_WIDTH);
    FillBox(renderer, box, Rgba::BLACK);
    float top = box.minY;
    // Walked in reverse, so the last inspected object is at the top, matching the flash order.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        DrawPanelEntry(renderer, font, *entry, Vector2(box.minX, top));
        top += entry->textBoxSize.y;
    }
}

} // namespace

void QuillonGame::RenderInspectionOverlay(const Vector2& mousePosition)
{
    VornRendererInterface* renderer = GetRenderer();
    BitmapFont* font = GetMainFont();
    // Nothing is drawn without a renderer, a font and an open map.
    if (!renderer || !font || !m_currentMap) {
        return;
    }
    const QuillonMap& map = *m_currentMap;
    const Vector2 screen = GetVirtualScreenSizeOrDefault();
    const char* stateWord = GetTimeStateWord(GetMasterTimeScale());
    const Vector2 cursor = map.m_cursorWorldPosition;
    const IntVector2 cell = map.GetCellAt(cursor);
    // The cursor's cell can lie outside the map; IsInBounds picks which mouse line is shown.
    const std::string mouseText = map.IsInBounds(cell.x, cell.y)
                                      ? Stringf(MOUSE_IN_MAP_FORMAT, cursor.x, cursor.y, cell.x, cell.y)
                                      : Stringf(MOUSE_OUTSIDE_MAP_FORMAT, cursor.x, cursor.y);
    const std::string title = Stringf(MAP_TITLE_FORMAT, m_folderName.c_str(), m_author.c_str(),
                                      map.GetOfficialName().c_str(), map.IsSideView() ? "side" : "top",
                                      map.GetMinimum().x, map.GetMinimum().y, map.GetMaximum().x, map.GetMaximum().y);
    const AABB2 topBar(0.0f, 0.0f, screen.x, BAR_HEIGHT);
    const AABB2 bottomBar(0.0f, screen.y - BAR_HEIGHT, screen.x, screen.y);
    FillBox(*renderer, topBar, BAR_COLOR);
    FillBox(*renderer, bottomBar, BAR_COLOR);
    DrawTextIn(*renderer, font, topBar, title, TEXT_HEIGHT, Rgba::YELLOW, HALIGN_CENTER);
    DrawTextIn(*renderer, font, bottomBar, mouseText, TEXT_HEIGHT, Rgba::YELLOW, HALIGN_LEFT);
    DrawTextIn(*renderer, font, bottomBar, INSPECTION_MODE_TEXT, TEXT_HEIGHT, Rgba::YELLOW, HALIGN_CENTER);
    // The game clock's time, labelled with the word for the master clock's scale.
    DrawTextIn(*renderer, font, bottomBar, Stringf(TIME_FORMAT, stateWord, m_clock->m_time), TEXT_HEIGHT, Rgba::YELLOW,
               HALIGN_RIGHT);

    const std::vector<QuillonObject*>& inspected = GetInspectedObjects();
    const int count = static_cast<int>(inspected.size());
    // Flash timing runs from m_highlightRestartTime, not from program start.
    const double sinceRestart = GetSecondsNow() - m_highlightRestartTime;
    std::vector<InspectedEntry> entries;
    Vector2 centerSum;
    // count and i include null slots, so the objects that remain keep their flash slots after one
    // is forgotten.
    for (int i = 0; i < count; ++i) {
        const QuillonObject* object = inspected[static_cast<size_t>(i)];
        if (!object) {
            continue;
        }
        const InspectionHighlight highlight = GetInspectionHighlight(object, count, i, sinceRestart);
        // The outline is the object's world bounds mapped corner by corner to the screen.
        const AABB2 box(WorldToScreen(object->GetBounds().GetMin()), WorldToScreen(object->GetBounds().GetMax()));
        OutlineBox(*renderer, box, highlight.color, 1.0f);
        // While flashing, a second outline 1 to 2 units wide is drawn over the thin one.
        if (highlight.strength > 0.0f) {
            OutlineBox(*renderer, box, highlight.color, 1.0f + highlight.strength);
        }
        // Only outlined objects add to the sum, matching the entries.size() divisor below.
        centerSum = centerSum + box.GetCenter();
        entries.push_back({object, highlight, object->GetDebugTextBoxSize(TEXT_HEIGHT)});
    }
    // No panel when every slot is empty or null.
    if (entries.empty()) {
        return;
    }
    // The panel centre's height is half the screen width, not half its height.
    const float panelX =
        screen.x * (mousePosition.x > screen.x * 0.5f ? PANEL_X_SHARE_MOUSE_RIGHT : PANEL_X_SHARE_MOUSE_LEFT);
    // Both heights are half the screen's width.
    const Vector2 panelCenter(panelX, screen.x * 0.5f);
    // The link runs from the mean of the outline centres.
    DrawInformationPanel(*renderer, font, entries, centerSum / static_cast<float>(entries.size()), panelCenter);
}

void QuillonGame::RenderSpriteSheetInspector(const Vector2& mousePosition)
{
    VornRendererInterface* renderer = GetRenderer();
    BitmapFont* font = GetMainFont();
    const int index = GetInspectedSpriteSheet();
    // The index check rejects -1 as well as an index beyond the current game's sheets.
    if (!renderer || !font || index < 0 || index >= static_cast<int>(m_spriteSheets.size())) {
        return;
    }
    const SpriteSheet& sheet = m_spriteSheets[static_cast<size_t>(index)];
    const Vector2 screen = GetVirtualScreenSizeOrDefault();
    const AABB2 topBar(0.0f, 0.0f, screen.x, BAR_HEIGHT);
    FillBox(*renderer, topBar, BAR_COLOR);
    DrawTextIn(*renderer, font, topBar,
               Stringf(SHEET_TITLE_FORMAT, m_folderName.c_str(), m_author.c_str(), sheet.name.c_str(),
                       sheet.spriteArray.x, sheet.spriteArray.y),
               TEXT_HEIGHT, Rgba::YELLOW, HALIGN_CENTER);

    // A square on the left side of the screen, from (50, 50) to (height − 50, height − 50).
    const AABB2 square(SHEET_MARGIN, SHEET_MARGIN, screen.y - SHEET_MARGIN, screen.y - SHEET_MARGIN);
    const AABB2 picture = FitSheetInSquare(*renderer, sheet, square);
    Rgba background = SHEET_BACKGROUND_LOW;
    // The sine is mapped from [-1, 1] onto [0, 1], giving one full pulse every 2π seconds.
    background.InterpolateTowards(SHEET_BACKGROUND_HIGH, static_cast<float>(0.5 + 0.5 * std::sin(GetSecondsNow())));
    FillBox(*renderer, picture, background);
    // Alpha blending is set before the texture is drawn, so transparent pixels show the backdrop.
    renderer->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    if (sheet.texture) {
        renderer->DrawTexturedRect(sheet.texture, picture.GetMin(), picture.GetMax(), Rgba::WHITE, Vector2(0.0f, 0.0f),
                                   Vector2(1.0f, 1.0f), 0);
    }

    // One cell's on-screen size: the fitted picture's size divided by the sprite counts.
    const Vector2 cellOnScreen(picture.GetSize().x / static_cast<float>(sheet.spriteArray.x),
                               picture.GetSize().y / static_cast<float>(sheet.spriteArray.y));
    // The mouse is measured from the picture's corner, which is the square's. For example, 40-unit
    // cells and a mouse x of 135 give floor(85 / 40) = column 2.
    const IntVector2 cell(static_cast<int>(std::floor((mousePosition.x - SHEET_MARGIN) / cellOnScreen.x)),
                          static_cast<int>(std::floor((mousePosition.y - SHEET_MARGIN) / cellOnScreen.y)));
    // A cell outside the sheet's array counts as not hovered, so only the two info lines are
    // drawn.
    const bool isHovered = cell.x >= 0 && cell.y >= 0 && cell.x < sheet.spriteArray.x && cell.y < sheet.spriteArray.y;

    const float columnLeft = screen.x - INFO_COLUMN_RIGHT_MARGIN - INFO_COLUMN_WIDTH;
    const float columnRight = screen.x - INFO_COLUMN_RIGHT_MARGIN;
    DrawTextIn(*renderer, font, AABB2(columnLeft, SHEET_LINE_TOP, columnRight, COORDS_LINE_TOP),
               Stringf(SHEET_NAME_FORMAT, sheet.name.c_str()), INFO_TEXT_HEIGHT, Rgba::WHITE, HALIGN_LEFT);
    DrawTextIn(*renderer, font, AABB2(columnLeft, COORDS_LINE_TOP, columnRight, COORDS_LINE_BOTTOM),
               isHovered ? Stringf(SPRITE_COORDS_FORMAT, cell.x, cell.y) : std::string(NO_SPRITE_HOVERED_TEXT),
               INFO_TEXT_HEIGHT, Rgba::ORANGE, HALIGN_LEFT);
    // Without a texture, no samples are drawn after the two info lines.
    if (!isHovered || !sheet.texture) {
        return;
    }

    // The cell's box as a sprite reference of that cell would have it.
    SpriteReference sprite;
    sprite.texture = sheet.texture;
    // The cell's corner in the sheet's cell-size units; the inset is taken off each side.
    const Vector2 cellMin(static_cast<float>(cell.x) * sheet.cellSize.x, static_cast<float>(cell.y) * sheet.cellSize.y);
    const Vector2 inset(SPRITE_CELL_INSET, SPRITE_CELL_INSET);
    sprite.textureMin = cellMin + inset;
    sprite.textureMax = cellMin + sheet.cellSize - inset;

    const Vector2 widening(MAGNIFIER_WIDENING, MAGNIFIER_WIDENING);
    const Vector2 halfMagnifier(MAGNIFIER_SIZE * 0.5f, MAGNIFIER_SIZE * 0.5f);
    // The magnifier stretches the whole uninset cell, widened on every side, to the square around
    // the mouse.
    renderer->DrawTexturedRect(sheet.texture, mousePosition - halfMagnifier, mousePosition + halfMagnifier, Rgba::WHITE,
                               cellMin - widening, cellMin + sheet.cellSize + widening, 0);

    for (size_t i = 0; i < std::size(SPRITE_SAMPLES); ++i) {
        const SpriteSample& sample = SPRITE_SAMPLES[i];
        // Column i % 3 and row i / 3. For example, i = 4 lands at column 1, row 1, that is
        // columnLeft + 90 and 190 down.
        const Vector2 at(columnLeft + SAMPLE_COLUMN_STEP * static_cast<float>(i % SAMPLE_COLUMNS),
                         SAMPLES_TOP + SAMPLE_ROW_STEP * static_cast<float>(i / SAMPLE_COLUMNS));
        SpriteReference drawn = sprite;
        drawn.tint = sample.tint;
        drawn.colorShift = sample.colorShift;
        DrawSpriteReference(drawn, AABB2(at, at + Vector2(SAMPLE_SIZE, SAMPLE_SIZE)));
        const float labelTop = at.y + SAMPLE_SIZE;
        // The label box ends the gap short of the next column.
        const float labelRight = at.x + SAMPLE_COLUMN_STEP - SAMPLE_LABEL_GAP;
        DrawTextIn(*renderer, font, AABB2(at.x, labelTop, labelRight, labelTop + SAMPLE_LABEL_HEIGHT), sample.label,
                   SAMPLE_LABEL_HEIGHT, Rgba::YELLOW, HALIGN_LEFT);
        DrawTextIn(*renderer, font,
                   AABB2(at.x, labelTop + SAMPLE_LABEL_HEIGHT, labelRight, labelTop + 2.0f * SAMPLE_LABEL_HEIGHT),
                   sample.value, SAMPLE_LABEL_HEIGHT, Rgba::YELLOW, HALIGN_LEFT);
    }
    // With 15 samples, 15 / 3 = 5 rows, so the copies start at 80 + 5 × 110 = 630.
    const float copiesTop =
        SAMPLES_TOP + SAMPLE_ROW_STEP * static_cast<float>(std::size(SPRITE_SAMPLES) / SAMPLE_COLUMNS);
    for (int i = 0; i < PLAIN_COPY_COUNT; ++i) {
        // Seven untinted copies, each 30 across, stepping 36.
        const Vector2 at(columnLeft + PLAIN_COPY_STEP * static_cast<float>(i), copiesTop);
        DrawSpriteReference(sprite, AABB2(at, at + Vector2(PLAIN_COPY_SIZE, PLAIN_COPY_SIZE)));
    }
}

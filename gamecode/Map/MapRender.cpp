// The open map's drawing, in virtual-screen units: the camera, the layers of sprites with the overhead
// health bars, the world texts and the developer's tile grid. World units are tiles; the game converts
// with the zoom (virtual units per tile) and the camera (the world point at the screen's top-left corner)
// worked out here each frame.
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/ScreenSpace.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Motion/Effects/Emitter.h"

#include <algorithm>
#include <cmath>

namespace {

// The health bar sits this far above its sprite, 1/8 of the sprite's width high within these limits.
constexpr float HEALTH_BAR_GAP = 1.0f;
constexpr float HEALTH_BAR_HEIGHT_PER_WIDTH = 0.125f;
constexpr float HEALTH_BAR_MIN_HEIGHT = 1.0f;
constexpr float HEALTH_BAR_MAX_HEIGHT = 10.0f;
constexpr float HEALTH_BAR_SHADE = 0.5f;
constexpr float WORLD_TEXT_SHADOW_PER_HEIGHT = 0.05f;
constexpr Rgba GRID_BACKGROUND{0, 0, 0, 120};
constexpr float GRID_LINE_WIDTH = 1.0f;
// A grid line may land this far past the box's far edge and still count as its last.
constexpr float GRID_EDGE_TOLERANCE = 0.1f;
constexpr float GRID_LABEL_HEIGHT = 15.3f;
constexpr const char* GRID_LABEL_FORMAT = "%i,%i";
constexpr Vector2 HALF_CELL{0.5f, 0.5f};
// The "onhud" bars stand one under the other at the top left, below the program's name, on a dark frame.
constexpr Vector2 HUD_BAR_TOP_LEFT{16.0f, 18.0f};
constexpr Vector2 HUD_BAR_SIZE{200.0f, 16.0f};
constexpr float HUD_BAR_SPACING = 22.0f;
constexpr float HUD_BAR_FRAME = 2.0f;
constexpr Rgba HUD_BAR_FRAME_COLOR{0, 0, 0, 150};

VornRendererInterface* GetRenderer()
{
    return VornRendererInterface::GetCurrentInstance();
}

AABB2 ToScreen(const QuillonGame& game, const AABB2& world)
{
    return AABB2(game.WorldToScreen(world.GetMin()), game.WorldToScreen(world.GetMax()));
}

void FillRect(VornRendererInterface& renderer, const AABB2& box, const Rgba& color, float shade)
{
    renderer.DrawShadedRect(box.GetMin(), box.GetMax(), color, true, shade, 1.0f, 0);
}

// Always for "overheadalways"; for "overheadwhendamaged" while hurt. An object of no health has no bar: its
// share of health could not be worked out.
bool ShowsOverheadHealthBar(const QuillonObject& object)
{
    if (!(object.m_fullHealth > 0.0f)) {
        return false;
    }
    return object.m_healthBarStyle == HEALTH_BAR_OVERHEAD_ALWAYS ||
           (object.m_healthBarStyle == HEALTH_BAR_OVERHEAD_WHEN_DAMAGED && object.m_health < object.m_fullHealth);
}

// Green for the share of health left, red for the rest.
void FillHealthShares(VornRendererInterface& renderer, const QuillonObject& object, const AABB2& bar)
{
    const float healthEdge = bar.minX + (bar.maxX - bar.minX) * object.m_health / object.m_fullHealth;
    FillRect(renderer, AABB2(bar.minX, bar.minY, healthEdge, bar.maxY), Rgba::GREEN, HEALTH_BAR_SHADE);
    if (object.m_health < object.m_fullHealth) {
        FillRect(renderer, AABB2(healthEdge, bar.minY, bar.maxX, bar.maxY), Rgba::RED, HEALTH_BAR_SHADE);
    }
}

// The bar above the sprite's box.
void RenderHealthBar(SpriteBatch& batch, const QuillonObject& object, const AABB2& spriteBox)
{
    VornRendererInterface* renderer = GetRenderer();
    if (!renderer || !ShowsOverheadHealthBar(object)) {
        return;
    }
    const float width = spriteBox.maxX - spriteBox.minX;
    const float height = std::clamp(width * HEALTH_BAR_HEIGHT_PER_WIDTH, HEALTH_BAR_MIN_HEIGHT, HEALTH_BAR_MAX_HEIGHT);
    const float bottom = spriteBox.minY - HEALTH_BAR_GAP;
    const AABB2 bar(spriteBox.minX, bottom - height, spriteBox.maxX, bottom);
    if (!batch.IsInView(bar)) {
        return;
    }
    batch.Flush();
    FillHealthShares(*renderer, object, bar);
}

// Every position from low, one step apart, up to high (with the tolerance).
template <typename Draw> void ForEachGridLine(float low, float high, float step, Draw draw)
{
    if (!(step > 0.0f)) {
        return;
    }
    for (int k = 0;; ++k) {
        const float at = low + static_cast<float>(k) * step;
        if (!(at <= high + GRID_EDGE_TOLERANCE)) {
            return;
        }
        draw(at);
    }
}

// Shifts the interval [low, high] so that its high end does not pass limit.
void KeepHighEndWithin(float& low, float& high, float limit)
{
    if (high > limit) {
        low -= high - limit;
        high = limit;
    }
}

void KeepLowEndWithin(float& low, float& high, float limit)
{
    if (low < limit) {
        high += limit - low;
        low = limit;
    }
}

} // namespace

Vector2 QuillonMap::GetCameraTarget() const
{
    Vector2 sum;
    int count = 0;
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        if (entity && !entity->m_dead && entity->m_followWithCamera) {
            sum = sum + entity->m_motion.center;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : Vector2::ZERO;
}

// The view is centred on the camera's target, then shifted into the map's world box: far sides first, then
// near sides, so on an axis where the map is smaller than the view it sits at the view's near edge.
void QuillonMap::PlaceCamera(QuillonGame& game, const Vector2& screenSize) const
{
    game.m_zoom = screenSize.y / m_tilesInViewVertically;
    const Vector2 halfView = (screenSize * 0.5f) / game.m_zoom;
    const Vector2 target = GetCameraTarget();
    AABB2 view(target - halfView, target + halfView);
    const AABB2 world = GetBounds();
    KeepHighEndWithin(view.minX, view.maxX, world.maxX);
    KeepHighEndWithin(view.minY, view.maxY, world.maxY);
    KeepLowEndWithin(view.minX, view.maxX, world.minX);
    KeepLowEndWithin(view.minY, view.maxY, world.minY);
    game.m_camera = view.GetMin();
    game.m_viewFarCorner = view.GetMax();
}

void QuillonMap::Render(QuillonGame& game, const Vector2& mousePosition, SpriteDrawingMode drawing)
{
    VornRendererInterface* renderer = GetRenderer();
    if (!renderer) {
        return;
    }
    const Vector2 screenSize = GetVirtualScreenSizeOrDefault();
    FillRect(*renderer, AABB2(Vector2::ZERO, screenSize), m_backgroundTint, 0.0f);
    PlaceCamera(game, screenSize);
    game.GetSpriteBatch().Begin(drawing, AABB2(Vector2::ZERO, screenSize));
    const CellRange cells = GetCellsToDraw(game, drawing);
    RenderTileSprites(game, cells, &QuillonTile::m_baseImage);
    RenderTileSprites(game, cells, &QuillonTile::m_overlayImage);
    RenderEntitySprites(game, &QuillonEntity::m_baseImage, true);
    RenderEntitySprites(game, &QuillonEntity::m_overlayImage, false);
    RenderEmitters(game);
    RenderTileTops(game, cells);
    RenderWorldTexts(game);
    // The sprite-sheet inspector takes the screen's place: the game's own texts and bars would run into its
    // labels.
    const int sheet = GetInspectedSpriteSheet();
    const bool isInspectingSheet = sheet >= 0 && sheet < static_cast<int>(game.GetSpriteSheets().size());
    if (!isInspectingSheet) {
        game.RenderScreenTexts();
        RenderHudHealthBars();
    }
    RenderTileGrid(game, drawing);
    if (isInspectingSheet) {
        game.RenderSpriteSheetInspector(mousePosition);
    } else if (IsInspectionMode()) {
        game.RenderInspectionOverlay(mousePosition);
    }
    renderer->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
}

// The view's cells (those its box reaches, one more on every side for the edges), within the map.
CellRange QuillonMap::GetCellsToDraw(const QuillonGame& game, SpriteDrawingMode drawing) const
{
    if (drawing == SPRITES_ONE_BY_ONE) {
        return CellRange{m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y};
    }
    CellRange view = GetCellRange(AABB2(game.m_camera, game.m_viewFarCorner));
    view = CellRange{view.minX - 1, view.minY - 1, view.maxX + 1, view.maxY + 1};
    return ClipCellRange(view, m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
}

// Rows from the top, each from the left.
void QuillonMap::RenderTileSprites(const QuillonGame& game, const CellRange& cells,
                                   SpriteReference QuillonTile::*sprite) const
{
    SpriteBatch& batch = game.GetSpriteBatch();
    for (int y = cells.minY; y <= cells.maxY; ++y) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            if (const QuillonTile* tile = GetCell(IntVector2(x, y)).tile) {
                batch.Add(tile->*sprite, ToScreen(game, tile->GetBounds()));
            }
        }
    }
    batch.Flush();
}

void QuillonMap::RenderEntitySprites(const QuillonGame& game, SpriteReference QuillonEntity::*sprite,
                                     bool withHealthBars) const
{
    SpriteBatch& batch = game.GetSpriteBatch();
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        if (!entity) {
            continue;
        }
        const AABB2 box = ToScreen(game, entity->GetBounds());
        batch.Add((*entity).*sprite, box);
        if (withHealthBars) {
            RenderHealthBar(batch, *entity, box);
        }
    }
    batch.Flush();
}

// Effects are made in world units, the units of the entities they follow: drawn through the camera's
// transform, a particle one unit wide covers a tile.
void QuillonMap::RenderEmitters(const QuillonGame& game) const
{
    VornRendererInterface* renderer = GetRenderer();
    if (!renderer) {
        return;
    }
    renderer->PushMatrix();
    renderer->Translate(game.m_camera * -game.m_zoom);
    renderer->ScaleAbout(Vector2(game.m_zoom, game.m_zoom), Vector2::ZERO);
    game.GetEmitter().Render();
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        if (Emitter* emitter = entity ? entity->GetEmitter() : nullptr) {
            emitter->Render();
        }
    }
    renderer->PopMatrix();
}

// Columns from the left, each from the top.
void QuillonMap::RenderTileTops(const QuillonGame& game, const CellRange& cells) const
{
    SpriteBatch& batch = game.GetSpriteBatch();
    for (int x = cells.minX; x <= cells.maxX; ++x) {
        for (int y = cells.minY; y <= cells.maxY; ++y) {
            if (const QuillonTile* tile = GetCell(IntVector2(x, y)).tile) {
                const AABB2 box = ToScreen(game, tile->GetBounds());
                batch.Add(tile->m_topImage, box);
                RenderHealthBar(batch, *tile, box);
            }
        }
    }
    batch.Flush();
}

// The shadow first, offset down and right by 5% of the text's height.
void QuillonMap::RenderWorldTexts(QuillonGame& game) const
{
    VornRendererInterface* renderer = GetRenderer();
    BitmapFont* font = game.GetMainFont();
    if (!renderer || !font) {
        return;
    }
    for (const WorldText& text : m_worldTexts) {
        if (text.text.empty()) {
            continue;
        }
        const Vector2 position = game.WorldToScreen(text.position);
        const float height = text.height * game.m_zoom;
        const float shadowOffset = height * WORLD_TEXT_SHADOW_PER_HEIGHT;
        renderer->DrawText(font, position + Vector2(shadowOffset, shadowOffset), text.text, height, text.shadowColor,
                           VALIGN_CENTER, text.alignment);
        renderer->DrawText(font, position, text.text, height, text.color, VALIGN_CENTER, text.alignment);
    }
}

// The living entities whose bar is "onhud", in slot order, each bar a row lower than the one before. The bar
// is the overhead one's, at a size that reads from across the room.
void QuillonMap::RenderHudHealthBars() const
{
    VornRendererInterface* renderer = GetRenderer();
    if (!renderer) {
        return;
    }
    Vector2 topLeft = HUD_BAR_TOP_LEFT;
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        if (!entity || entity->m_dead || entity->m_healthBarStyle != HEALTH_BAR_ON_HUD ||
            !(entity->m_fullHealth > 0.0f)) {
            continue;
        }
        const AABB2 bar(topLeft, topLeft + HUD_BAR_SIZE);
        const Vector2 frame(HUD_BAR_FRAME, HUD_BAR_FRAME);
        FillRect(*renderer, AABB2(bar.GetMin() - frame, bar.GetMax() + frame), HUD_BAR_FRAME_COLOR, 0.0f);
        FillHealthShares(*renderer, *entity, bar);
        topLeft.y += HUD_BAR_SPACING;
    }
}

// The world box darkened, a line on every cell boundary across it and each cell's coordinates in it; only
// the labels of cells in view are written, except when drawing one by one.
void QuillonMap::RenderTileGrid(QuillonGame& game, SpriteDrawingMode drawing) const
{
    VornRendererInterface* renderer = GetRenderer();
    if (!renderer || !IsTileGridShown()) {
        return;
    }
    const AABB2 box = ToScreen(game, GetBounds());
    FillRect(*renderer, box, GRID_BACKGROUND, 0.0f);
    ForEachGridLine(box.minX, box.maxX, game.m_zoom, [&](float x) {
        renderer->DrawLine(Vector2(x, box.minY), Vector2(x, box.maxY), Rgba::MAGENTA, Rgba::MAGENTA, GRID_LINE_WIDTH,
                           false);
    });
    ForEachGridLine(box.minY, box.maxY, game.m_zoom, [&](float y) {
        renderer->DrawLine(Vector2(box.minX, y), Vector2(box.maxX, y), Rgba::MAGENTA, Rgba::MAGENTA, GRID_LINE_WIDTH,
                           false);
    });
    BitmapFont* font = game.GetMainFont();
    if (!font) {
        return;
    }
    const SpriteBatch& batch = game.GetSpriteBatch();
    const CellRange cells = GetCellsToDraw(game, drawing);
    for (int y = cells.minY; y <= cells.maxY; ++y) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            const Vector2 center(static_cast<float>(x), static_cast<float>(y));
            const AABB2 cellBox = ToScreen(game, AABB2(center - HALF_CELL, center + HALF_CELL));
            if (batch.IsInView(cellBox)) {
                renderer->DrawText(font, cellBox.GetCenter(), Stringf(GRID_LABEL_FORMAT, x, y), GRID_LABEL_HEIGHT,
                                   Rgba::WHITE, VALIGN_CENTER, HALIGN_CENTER);
            }
        }
    }
}

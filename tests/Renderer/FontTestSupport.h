#pragma once
// Fonts for tests that need no pictures: glyph sheets stand in as distinct texture addresses that nothing
// reads, handed out by a renderer that records which sheet files a font asks for. The test font has two
// sheets and three described glyphs:
//   'a': sheet 0, A 0.25, B 0.5, C 0.25 (one height in all), texture (0, 0)-(0.5, 0.5)
//   'b': sheet 1, A 0, B 1, C 0 (one height), texture (0.5, 0.5)-(1, 1)
//   'c': sheet 5, which the font does not have, B 0.5: it takes its place but never draws
// Every other byte is undescribed: half a height, no picture.
#include "Core/Media/BitmapFont.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include <set>
#include <string>
#include <vector>

// Texture addresses for sheets; never dereferenced.
inline Texture* GetStandInTexture(int index)
{
    static char storage[64];
    return reinterpret_cast<Texture*>(&storage[index]);
}

class SheetRecordingRenderer : public VornRendererBasic_OpenGL
{
public:
    struct Request
    {
        std::string path;
        Clock* clock;
        int magnificationFilter;
        int minificationFilter;
    };

    Texture* GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                        int minificationFilter) override
    {
        requests.push_back({path, clock, magnificationFilter, minificationFilter});
        if (failingPaths.count(path)) {
            return nullptr;
        }
        return GetStandInTexture(static_cast<int>(requests.size()) - 1);
    }

    std::vector<Request> requests;
    std::set<std::string> failingPaths;
};

inline void DescribeTestGlyphs(BitmapFont& font)
{
    font.GetGlyph('a') = {'a', 0, Vector2(0.0f, 0.0f), Vector2(0.5f, 0.5f), 0.25f, 0.5f, 0.25f};
    font.GetGlyph('b') = {'b', 1, Vector2(0.5f, 0.5f), Vector2(1.0f, 1.0f), 0.0f, 1.0f, 0.0f};
    font.GetGlyph('c') = {'c', 5, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0.5f, 0.0f};
}

// The test font with its two sheets from the renderer (sheet i is the renderer's i-th answer).
inline BitmapFont MakeTestFont(SheetRecordingRenderer& sheetSource)
{
    BitmapFont font;
    DescribeTestGlyphs(font);
    font.SetVirtualName("Test");
    font.SetNumTextureSheets(2);
    font.LoadTextureSheets("Fonts", sheetSource);
    return font;
}

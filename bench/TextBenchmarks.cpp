// Laying out text with the shipped main font, without drawing: a console line's extents, a console's
// window of 25 lines placed in their boxes, and the longest line the console prints gathered into glyph quads.
// Run from the repository's root so the font is found: build/release/bench/TextBenchmarks.
#include "Core/Files/ResourceStream.h"
#include "Core/Math/VornRandom.h"
#include "Core/Media/BitmapFont.h"
#include "Renderer/TextLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CONSOLE_ROWS = 25;
constexpr int LINE_LENGTH = 120;
constexpr int LONGEST_LINE = 2047; // what the console's formatting keeps of a text
constexpr float CONSOLE_TEXT_HEIGHT = 18.0f;

const BitmapFont& GetMainFont()
{
    static std::unique_ptr<BitmapFont> font = [] {
        ResourceStream stream(VornPath(PATH_KIND_AS_IS, "data/Global/Fonts/MainFont_EN.FontDef"));
        return stream.IsValid() ? BitmapFont::CreateFromResourceStream(stream) : std::make_unique<BitmapFont>();
    }();
    return *font;
}

// Printable ASCII with a blank about every sixth character, like console output.
std::string MakeLine(int length)
{
    std::string line;
    for (int index = 0; index < length; ++index) {
        line += VornRand() % 6 == 0 ? ' ' : static_cast<char>('!' + VornRand() % 94);
    }
    return line;
}

void BM_CalcTextExtentsOfAConsoleLine(benchmark::State& state)
{
    VornSrand(3);
    const std::string line = MakeLine(LINE_LENGTH);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcTextExtents(line, GetMainFont(), CONSOLE_TEXT_HEIGHT));
    }
}
BENCHMARK(BM_CalcTextExtentsOfAConsoleLine);

void BM_LayOutAConsoleWindowOfLines(benchmark::State& state)
{
    VornSrand(5);
    std::vector<std::string> lines;
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        lines.push_back(MakeLine(LINE_LENGTH));
    }
    for (auto _ : state) {
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            float top = static_cast<float>(row) * CONSOLE_TEXT_HEIGHT;
            TextInBoxLayout layout = LayOutTextInBox(
                GetMainFont(), AABB2(2.0f, top, 1026.0f, top + CONSOLE_TEXT_HEIGHT), lines[static_cast<size_t>(row)],
                CONSOLE_TEXT_HEIGHT, Rgba::WHITE, VALIGN_CENTER, HALIGN_LEFT, TEXT_DRAW_SHRINK, -1, false);
            benchmark::DoNotOptimize(layout.batches.data());
        }
    }
}
BENCHMARK(BM_LayOutAConsoleWindowOfLines);

// The quads of DrawText, into lists kept from call to call as the renderer keeps them.
void BM_GatherTheLongestConsoleLine(benchmark::State& state)
{
    VornSrand(9);
    const std::string line = MakeLine(LONGEST_LINE);
    std::vector<std::vector<GlyphQuad>> quadsBySheet;
    for (auto _ : state) {
        GatherGlyphQuadsBySheet(GetMainFont(), Vector2(0.0f, 0.0f), line, CONSOLE_TEXT_HEIGHT, quadsBySheet);
        benchmark::DoNotOptimize(quadsBySheet.data());
    }
}
BENCHMARK(BM_GatherTheLongestConsoleLine);

} // namespace

BENCHMARK_MAIN();

#pragma once
// What a shipped window shows, read back from its pixels: the boxes of the pixels that pass a test in a
// rectangle of the virtual screen, and the runs of text among them. A run gathers the pixels of a test that
// lie a few pixels apart along a row or touch from one row to the next, so a word is one run, the letters of
// one text a run or a few, and two texts laid over each other one run that reaches over both their places.
#include "Main/DemoWindowOnScreen.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

// A rectangle of window pixels, both corners included.
struct PixelBox
{
    int minX, minY, maxX, maxY;

    bool Contains(const PixelBox& other) const
    {
        return other.minX >= minX && other.maxX <= maxX && other.minY >= minY && other.maxY <= maxY;
    }
    bool Overlaps(const PixelBox& other) const
    {
        return other.minX <= maxX && other.maxX >= minX && other.minY <= maxY && other.maxY >= minY;
    }
    int GetWidth() const { return maxX - minX + 1; }
    int GetHeight() const { return maxY - minY + 1; }
};

inline std::string Describe(const PixelBox& box)
{
    return "(" + std::to_string(box.minX) + "," + std::to_string(box.minY) + ")-(" + std::to_string(box.maxX) + "," +
           std::to_string(box.maxY) + ")";
}

inline std::string Describe(const std::vector<PixelBox>& boxes)
{
    std::string text;
    for (const PixelBox& box : boxes) {
        text += Describe(box) + " ";
    }
    return text;
}

// The window's pixels of a rectangle of the virtual screen given by two corners.
inline PixelBox PixelBoxOf(const ProgramWindow& window, const VirtualPoint& from, const VirtualPoint& to)
{
    return {PixelX(window, from), PixelY(window, from), PixelX(window, to) - 1, PixelY(window, to) - 1};
}

// The smallest box around the pixels of the rectangle that pass the test; an empty box (min above max)
// when none does.
template <typename Test> PixelBox FindMarkedBox(const ProgramWindow& window, const PixelBox& area, Test test)
{
    PixelBox box{area.maxX + 1, area.maxY + 1, area.minX - 1, area.minY - 1};
    for (int y = area.minY; y <= area.maxY; ++y) {
        for (int x = area.minX; x <= area.maxX; ++x) {
            if (test(window.At(x, y))) {
                box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
            }
        }
    }
    return box;
}

template <typename Test> int CountMarkedPixels(const ProgramWindow& window, const PixelBox& area, Test test)
{
    int count = 0;
    for (int y = area.minY; y <= area.maxY; ++y) {
        for (int x = area.minX; x <= area.maxX; ++x) {
            count += test(window.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The runs of the pixels of the rectangle that pass the test, joined along a row across gaps of up to gap
// pixels and from row to row where they touch (diagonals included), in the order of their first pixel.
template <typename Test>
std::vector<PixelBox> FindTextRuns(const ProgramWindow& window, const PixelBox& area, Test test, int gap = 3)
{
    const int width = area.GetWidth();
    const int height = area.GetHeight();
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<int> owner(static_cast<size_t>(width * height), -1);
    std::vector<int> parents;
    auto find = [&parents](int run) {
        while (parents[run] != run) {
            run = parents[run] = parents[parents[run]];
        }
        return run;
    };
    auto join = [&](int a, int b) { parents[find(a)] = find(b); };
    for (int y = 0; y < height; ++y) {
        int lastInRow = -1;
        for (int x = 0; x < width; ++x) {
            if (!test(window.At(area.minX + x, area.minY + y))) {
                continue;
            }
            int& mine = owner[y * width + x];
            if (lastInRow >= 0 && x - lastInRow <= gap + 1) {
                mine = owner[y * width + lastInRow];
            } else {
                mine = static_cast<int>(parents.size());
                parents.push_back(mine);
            }
            lastInRow = x;
            for (int dx = -1; y > 0 && dx <= 1; ++dx) {
                const int above = x + dx >= 0 && x + dx < width ? owner[(y - 1) * width + x + dx] : -1;
                if (above >= 0) {
                    join(mine, above);
                }
            }
        }
    }
    std::vector<PixelBox> boxes;
    std::vector<int> boxOfRun(parents.size(), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int run = owner[y * width + x];
            if (run < 0) {
                continue;
            }
            int& index = boxOfRun[find(run)];
            const int px = area.minX + x;
            const int py = area.minY + y;
            if (index < 0) {
                index = static_cast<int>(boxes.size());
                boxes.push_back({px, py, px, py});
            }
            PixelBox& box = boxes[index];
            box = {std::min(box.minX, px), std::min(box.minY, py), std::max(box.maxX, px), std::max(box.maxY, py)};
        }
    }
    return boxes;
}

// The texts along one line of a rectangle, as the spans of columns holding pixels of the test, joined across
// gaps of up to gap columns: small texts, whose strokes the test finds only in part, still come out as one
// span each, and two texts that run together as one span.
template <typename Test>
std::vector<PixelBox> FindTextSpans(const ProgramWindow& window, const PixelBox& area, Test test, int gap)
{
    std::vector<PixelBox> spans;
    for (int x = area.minX; x <= area.maxX; ++x) {
        const PixelBox column{x, area.minY, x, area.maxY};
        const PixelBox marked = FindMarkedBox(window, column, test);
        if (marked.GetHeight() <= 0) {
            continue;
        }
        if (!spans.empty() && x - spans.back().maxX <= gap + 1) {
            PixelBox& span = spans.back();
            span = {span.minX, std::min(span.minY, marked.minY), x, std::max(span.maxY, marked.maxY)};
        } else {
            spans.push_back(marked);
        }
    }
    return spans;
}

// The runs gathered into lines: runs whose rows lie within rowGap of each other's (an i's dot above its stem,
// the letters of a word that a wide gap splits), from the top down.
inline std::vector<PixelBox> MergeIntoLines(std::vector<PixelBox> runs, int rowGap = 1)
{
    std::sort(runs.begin(), runs.end(), [](const PixelBox& a, const PixelBox& b) { return a.minY < b.minY; });
    std::vector<PixelBox> lines;
    for (const PixelBox& run : runs) {
        if (!lines.empty() && run.minY <= lines.back().maxY + rowGap) {
            PixelBox& line = lines.back();
            line = {std::min(line.minX, run.minX), line.minY, std::max(line.maxX, run.maxX),
                    std::max(line.maxY, run.maxY)};
        } else {
            lines.push_back(run);
        }
    }
    return lines;
}

// Texts of the windows' default theme: light on their dark fills.
inline bool IsLightText(const Color& color)
{
    return color.r > 150 && color.g > 150 && color.b > 150;
}

// Whether every run lies within one of the places and every place holds a run: texts that overlap make a
// run that reaches out of its place, texts drawn outside their places runs that lie in none.
inline bool AreRunsInTheirPlaces(const std::vector<PixelBox>& runs, const std::vector<PixelBox>& places)
{
    const bool eachRunPlaced = std::all_of(runs.begin(), runs.end(), [&](const PixelBox& run) {
        return std::any_of(places.begin(), places.end(), [&](const PixelBox& place) { return place.Contains(run); });
    });
    const bool eachPlaceFilled = std::all_of(places.begin(), places.end(), [&](const PixelBox& place) {
        return std::any_of(runs.begin(), runs.end(), [&](const PixelBox& run) { return place.Contains(run); });
    });
    return eachRunPlaced && eachPlaceFilled;
}

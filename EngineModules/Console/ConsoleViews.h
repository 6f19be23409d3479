#pragma once
// What the console draws, worked out as plain data: which log lines show where and in which colours, and
// the command line with its cursor and completion list. Boxes are in window pixels (y grows downward). The
// drawing only adds what needs the font: text widths, hence the cursor's x, the split of the completed
// word and the completion list's boxes.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"

#include <string>
#include <vector>

// One text of the log, top rows first.
struct ConsoleLogRow
{
    int lineIndex = 0; // the stored line's index since the last Clear
    std::string text;
    AABB2 box; // the row: text left-aligned and centred vertically, shrunk to fit
    Rgba color;
    // Recent lines over the game are drawn on a shadow, one pixel down and right, first.
    bool hasShadow = false;
    AABB2 shadowBox;
    Rgba shadowColor;
};

struct ConsoleLogView
{
    bool isDrawn = false;
    int textHeight = 0;
    // The expanded console fills the log area first.
    bool hasBackground = false;
    AABB2 backgroundBox;
    Rgba backgroundColor;
    std::vector<ConsoleLogRow> rows;
};

// One candidate of TAB completion, in candidate order (drawn bottom-up, the last candidate lowest).
struct ConsoleCompletionRow
{
    std::string typedPart; // the candidate's first characters, as many as the typed part of the line
    std::string rest;
    std::string description;
    bool isCurrent = false; // the candidate the line holds: its rest and description are highlighted
    Rgba typedPartColor;
    Rgba restColor;
    Rgba descriptionColor;
    Rgba typedPartFillColor;   // behind the typed part, always
    Rgba restFillColor;        // behind the rest, for the current candidate
    Rgba descriptionFillColor; // behind the description, for the current candidate
};

struct ConsoleCommandLineView
{
    bool isDrawn = false;
    AABB2 box; // filled, then outlined
    Rgba fillColor;
    Rgba outlineColor;
    AABB2 textBox;
    int textHeight = 0;
    std::string displayText; // the prompt and the line
    Rgba textColor;
    // The cursor stands before this character of the display text; it blinks.
    size_t cursorIndex = 0;
    bool isCursorShown = false;
    Rgba cursorColor;
    // While cycling through completions the display text is split here, and the part after the typed part
    // is drawn on a fill.
    size_t typedPartEnd = 0;
    bool isCyclingCompletions = false;
    Rgba completedPartFillColor;
    std::vector<ConsoleCompletionRow> completions;
    Rgba completionListFillColor;
    Rgba completionListOutlineColor;
    // Above the list when there are several candidates; drawn in black one pixel down and right, then green.
    std::string completionHeader;
    Rgba completionHeaderColor;
    Rgba completionHeaderShadowColor;
};

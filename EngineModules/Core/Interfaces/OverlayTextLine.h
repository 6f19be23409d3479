#pragma once
// One line of a developer overlay's text, as the overlay's builder lays it out and its drawer draws it: where
// the line is anchored (the overlay says in which units and with which alignments), its text and colour.
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <string>

struct OverlayTextLine
{
    std::string text;
    Vector2 position;
    Rgba color;
};

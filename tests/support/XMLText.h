#pragma once
// XML written inline in a test, parsed the way the engine parses a file's text. A document that fails to
// parse fails the test, naming the text.
#include "Core/Xml/XMLNode.h"

#include <gtest/gtest.h>

#include <string>

inline XMLNode ParseXML(const std::string& text)
{
    XMLResults results;
    XMLNode node = XMLNode::ParseString(text.c_str(), &results);
    EXPECT_EQ(results.error, XML_ERROR_NONE) << text;
    return node;
}

/*
 * Reads a Matrix4 from text and writes it back as sixteen "%g" numbers joined by '|' in storage
 * order, which is the form ParseMatrix4FromString splits.
 */
#include "Core/Math/Matrix4.h"

#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <vector>

LibMatrix::tmat4<float> ParseMatrix4FromString(const std::string& text)
{
    std::vector<std::string> parts = SplitString(text, '|', false);
    LibMatrix::tmat4<float> matrix;
    for (size_t index = 0; index < 16 && index < parts.size(); ++index) {
        // Part i fills storage element i. The text "5" sets element 0 (row 0, column 0) to 5 and
        // leaves the other fifteen elements at the identity.
        matrix[static_cast<int>(index)] = TextToFloat(parts[index]);
    }
    return matrix;
}

template <>
void GetTypeNameAndValueString<LibMatrix::tmat4<float>>(const LibMatrix::tmat4<float>& value, std::string* typeName,
                                                        std::string& valueText)
{
    if (typeName) {
        *typeName = "Matrix4";
    }
    valueText.clear();
    for (int index = 0; index < 16; ++index) {
        if (index > 0) {
            valueText += '|';
        }
        valueText += Stringf("%g", static_cast<double>(value[index]));
    }
}

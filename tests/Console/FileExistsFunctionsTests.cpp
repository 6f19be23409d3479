// The expression functions that ask whether a file exists: under the data folder, under the application's
// user-data folder, or at the path as written (relative to the working folder).
#include "ConsoleFixture.h"

namespace {

using FileExistsFunctions = ConsoleTest;

bool Evaluate(const std::string& text)
{
    return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsBool();
}

} // namespace

TEST_F(FileExistsFunctions, EachLooksUnderItsOwnFolderAndFoldersAreNoFiles)
{
    m_userData.AddFile("share/Quillon/Saves/slot1.txt", "saved");
    struct Case
    {
        const char* expression;
        bool exists;
    };
    const Case cases[] = {
        {"DataFileExists(Core/Record.xml)", true},
        {"datafileexists(Core/Missing.xml)", false},
        {"DataFileExists(Core)", false},
        {"DataFileExists(Saves/slot1.txt)", false},
        {"UserFileExists(Saves/slot1.txt)", true},
        {"UserFileExists(Saves)", false},
        {"UserFileExists(Core/Record.xml)", false},
        {"AbsoluteFileExists(data/Core/Record.xml)", true},
        {"AbsoluteFileExists(Core/Record.xml)", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.expression), c.exists) << c.expression;
    }
}

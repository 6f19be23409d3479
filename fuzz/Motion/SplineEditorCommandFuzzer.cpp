// The spline editor's console commands on arbitrary arguments, over a spline registered from a file of the
// data folder. Each line of the input is one command: its first byte chooses the command ('0' to '7' in the
// order below), the rest is the argument text. After the commands the editor takes a frame step (the mouse
// at the origin, nothing drawn). Whatever the arguments, every file written must lie in the spline's own
// folder: anything else aborts.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/SplineDefinition.h"
#include "Motion/Animation/SplineEditor.h"
#include "support/ConsoleLine.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* COMMANDS[] = {
    "Spline.SetAnchorPos", "Spline.Edit",   "Spline.Save",      "Spline.SaveAs",
    "Spline.Reload",       "Spline.Rename", "Spline.SetLength", "Spline.SetPreviewTimescale"};
constexpr size_t MOST_LINES = 16;
constexpr const char* SPLINES_FOLDER = "data/Global/Splines";
constexpr const char* SPLINE_FILE = "<SplineDefinition name=\"Fuzz\" totalParametricLength=\"4\"><CurveSections>"
                                    "<HermiteCurve startPos=\"0,0\" endPos=\"200,-120\" startVelocity=\"300,0\" "
                                    "endVelocity=\"150,-150\"/>"
                                    "<HermiteCurve startPos=\"200,-120\" endPos=\"420,40\" startVelocity=\"150,-150\" "
                                    "endVelocity=\"200,120\" parametricLength=\"1.5\"/>"
                                    "</CurveSections></SplineDefinition>";

// A folder of its own under the temporary folder, made on first use and removed with everything in it when
// the process ends. The spline's file lies three folders down, so that a name climbing out of its folder
// would still write inside this one.
class FuzzFolder
{
public:
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        m_path = pattern;
        std::filesystem::create_directories(m_path / SPLINES_FOLDER);
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const std::filesystem::path& GetFuzzFolder()
{
    static const FuzzFolder folder;
    return folder.GetPath();
}

void RegisterFuzzSpline()
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(SPLINE_FILE, &results);
    const std::filesystem::path file = GetFuzzFolder() / SPLINES_FOLDER / "Fuzz.Spline.xml";
    SplineDefinition2D::LoadSplineDefinition(root, VornPath(PATH_KIND_AS_IS, file.string()));
    XMLNode::DeleteNodeContent(root);
}

// The first byte chooses the command; the rest of the line is its argument text.
void FireCommand(const std::string& line)
{
    const std::string name = COMMANDS[static_cast<unsigned char>(line[0]) % std::size(COMMANDS)];
    FireConsoleLine(VornEventSystem::GetInstance(), name + " " + line.substr(1));
}

// Every file the commands wrote must be in the spline's folder; then the folder is emptied for the next
// input.
void CheckAndClearWrittenFiles()
{
    const std::filesystem::path splines = GetFuzzFolder() / SPLINES_FOLDER;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GetFuzzFolder())) {
        if (entry.is_regular_file() && entry.path().parent_path() != splines) {
            std::abort();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(splines)) {
        std::filesystem::remove_all(entry.path());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetFuzzFolder();
    const int result = RunReader([&] {
        RegisterFuzzSpline();
        SplineEditor editor;
        FireCommand("1Fuzz");
        size_t lineCount = 0;
        for (const std::string& line : SplitString(InputText(data, size), '\n', false)) {
            if (!line.empty() && ++lineCount <= MOST_LINES) {
                FireCommand(line);
            }
        }
        editor.EndFrame();
    });
    SplineDefinition2D::UnloadSplineDefinitions();
    CheckAndClearWrittenFiles();
    return result;
}

// The renderer's start-up on a real window: the shipped shaders build both programs, and a shader that is
// missing, does not compile or does not link gives its message naming the file, leaves that program out
// and lets start-up go on.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "RendererTestSupport.h"

#include <fstream>
#include <sstream>

namespace {

// Counts "RendererStartupEvent" firings. It registers itself on construction, so it must exist
// before the renderer starts.
class StartupEventRecorder : public EventRecipient
{
public:
    StartupEventRecorder() { RegisterEvent("RendererStartupEvent", this, &StartupEventRecorder::OnStartup); }
    int firings = 0;

private:
    void OnStartup(NamedProperties&) { ++firings; }
};

// Read as binary, so the copy in a temporary folder matches the shipped file byte for byte.
std::string ReadShippedShader(const std::string& fileName)
{
    std::ifstream file(GetRepositoryRoot() + "/data/Global/Shaders/" + fileName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A data folder holding the shipped shaders, for a test to break one of them.
class ShaderFolder
{
public:
    // Copies all four shipped shaders, so each case starts from a folder that builds and breaks
    // only the file it changes.
    ShaderFolder()
    {
        for (const char* fileName :
             {VornRendererBasic_OpenGL::UNTEXTURED_VERTEX_SHADER, VornRendererBasic_OpenGL::UNTEXTURED_FRAGMENT_SHADER,
              VornRendererBasic_OpenGL::TEXTURED_VERTEX_SHADER, VornRendererBasic_OpenGL::TEXTURED_FRAGMENT_SHADER}) {
            Write(fileName, ReadShippedShader(fileName));
        }
    }
    void Write(const std::string& fileName, const std::string& text) const
    {
        m_folder.AddFile("data/Global/Shaders/" + fileName, text);
    }
    void Remove(const std::string& fileName) const
    {
        std::filesystem::remove(m_folder.GetPath("data/Global/Shaders/" + fileName));
    }
    // The folder that StartRendererIn switches to, so the data path to the shaders resolves inside
    // the copy.
    const std::string& GetPath() const { return m_folder.GetPath(); }

private:
    TemporaryFolder m_folder;
};

// Replaces the base SetUp, which would start the renderer in the repository. Each test here starts
// it itself, in the folder it picks.
class RendererStartup : public RendererOnWindow
{
protected:
    void SetUp() override
    {
        if (!HasDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
    }
};

} // namespace

TEST_F(RendererStartup, ShippedShadersBuildBothProgramsAndStartupIsAnnounced)
{
    // Created before start-up so that the one firing at start-up is counted.
    StartupEventRecorder recorder;
    StartRendererIn(GetRepositoryRoot());

    // A program name other than 0 means the program was built.
    EXPECT_NE(m_renderer.GetUntexturedProgramName(), 0u);
    EXPECT_NE(m_renderer.GetTexturedProgramName(), 0u);
    EXPECT_EQ(recorder.firings, 1);
    std::string printed = m_console.GetAllText();
    // Checks that the starting message comes before the finished message.
    EXPECT_LT(printed.find("::: Initialization of VornRendererBasic_OpenGL starting...\n"),
              printed.find("::: Initialization of VornRendererBasic_OpenGL finished.\n"));
    EXPECT_EQ(printed.find("Failed"), std::string::npos) << printed;
}

// In each case the program that uses the broken file is left out, and the other is still built.
TEST_F(RendererStartup, BrokenShaderIsNamedAndOnlyItsProgramIsLeftOut)
{
    const std::string untexturedVertexPath =
        std::string("data/Global/Shaders/") + VornRendererBasic_OpenGL::UNTEXTURED_VERTEX_SHADER;
    const std::string texturedFragmentPath =
        std::string("data/Global/Shaders/") + VornRendererBasic_OpenGL::TEXTURED_FRAGMENT_SHADER;
    const struct
    {
        const char* name;
        const char* fileName;
        const char* text; // null: the file is missing
        bool isUntexturedBuilt;
        bool isTexturedBuilt;
        std::vector<std::string> expectedLines;
    } cases[] = {
        {"missing file",
         VornRendererBasic_OpenGL::UNTEXTURED_VERTEX_SHADER,
         nullptr,
         false,
         true,
         {"Failed to load shader " + untexturedVertexPath + ".\n",
          "Failed to compile vertex shader: " + untexturedVertexPath + "\n"}},
        {"compile error",
         VornRendererBasic_OpenGL::TEXTURED_FRAGMENT_SHADER,
         "#version 120\nvoid main() { gl_FragColor = undeclaredColour; }\n",
         true,
         false,
         {"SYSTEM MESSAGE:  " + texturedFragmentPath + "\n",
          "Failed to compile fragment shader: " + texturedFragmentPath + "\n"}},
        {"link error",
         VornRendererBasic_OpenGL::UNTEXTURED_FRAGMENT_SHADER,
         "#version 120\nvarying vec4 v_unwritten;\nvoid main() { gl_FragColor = v_unwritten; }\n",
         false,
         true,
         {"Failed to link program using vertex shader Quillon_UnlitUntextured2D.vertex.glsl, fragment shader "
          "Quillon_UnlitUntextured2D.fragment.glsl\n"}},
    };
    // Each case gets a fresh folder and clears the console, so neither a broken file nor an
    // earlier message carries over into the next case.
    for (const auto& shaderCase : cases) {
        ShaderFolder folder;
        if (shaderCase.text) {
            folder.Write(shaderCase.fileName, shaderCase.text);
        } else {
            folder.Remove(shaderCase.fileName);
        }
        m_console.Clear();
        StartRendererIn(folder.GetPath());

        EXPECT_EQ(m_renderer.GetUntexturedProgramName() != 0, shaderCase.isUntexturedBuilt) << shaderCase.name;
        EXPECT_EQ(m_renderer.GetTexturedProgramName() != 0, shaderCase.isTexturedBuilt) << shaderCase.name;
        for (const std::string& line : shaderCase.expectedLines) {
            EXPECT_TRUE(m_console.Contains(line)) << shaderCase.name << ": no line " << line;
        }
        // Start-up must still reach its end after a failure.
        EXPECT_TRUE(m_console.Contains("::: Initialization of VornRendererBasic_OpenGL finished.\n"))
            << shaderCase.name;
        // Clears m_isStarted, so TearDown does not shut down again. The next case starts anew.
        ShutdownRenderer();
    }
}

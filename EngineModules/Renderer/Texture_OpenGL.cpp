#include "Renderer/Texture_OpenGL.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Media/Image.h"
#include "Core/Text/StringUtilities.h"
#include "Renderer/OpenGLFunctions.h"
#include "Renderer/TextureLoading.h"

#include <iterator>

namespace {

constexpr Rgba DUMP_INFO_COLOR{128, 128, 0};

// The OpenGL filter of each filter code; any other code is GL_NEAREST.
constexpr GLint FILTERS[] = {GL_NEAREST,
                             GL_LINEAR,
                             GL_NEAREST_MIPMAP_NEAREST,
                             GL_NEAREST_MIPMAP_LINEAR,
                             GL_LINEAR_MIPMAP_NEAREST,
                             GL_LINEAR_MIPMAP_LINEAR};

struct OpenGLPixelFormat
{
    GLenum format; // both the internal format and the format of the pixels handed over
    int bytesPerPixel;
};
// Indexed by the image's pixel format; any other format is taken as luminance.
constexpr OpenGLPixelFormat PIXEL_FORMATS[] = {{GL_RGB, 3}, {GL_RGBA, 4}, {GL_LUMINANCE, 1}, {GL_LUMINANCE_ALPHA, 2}};
constexpr OpenGLPixelFormat OTHER_PIXEL_FORMAT = {GL_LUMINANCE, 1};

// A queue of stale error flags is bounded by the number of kinds of error; the limit only guards against a
// driver that never reports GL_NO_ERROR.
constexpr int MAX_STALE_ERROR_FLAGS = 16;

GLint GetFilter(int filterCode)
{
    bool isKnown = filterCode >= 0 && filterCode < static_cast<int>(std::size(FILTERS));
    return isKnown ? FILTERS[filterCode] : GL_NEAREST;
}

// Magnification never reads mipmap levels, and OpenGL refuses a mipmap filter for it (which would fail the
// upload): a mipmap code magnifies with its level-0 filter.
GLint GetMagnificationFilter(int filterCode)
{
    switch (GetFilter(filterCode)) {
    case GL_LINEAR:
    case GL_LINEAR_MIPMAP_NEAREST:
    case GL_LINEAR_MIPMAP_LINEAR:
        return GL_LINEAR;
    default:
        return GL_NEAREST;
    }
}

OpenGLPixelFormat GetOpenGLPixelFormat(int imageFormat)
{
    bool isKnown = imageFormat >= 0 && imageFormat < static_cast<int>(std::size(PIXEL_FORMATS));
    return isKnown ? PIXEL_FORMATS[imageFormat] : OTHER_PIXEL_FORMAT;
}

void ClearOpenGLErrorFlags()
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    for (int i = 0; i < MAX_STALE_ERROR_FLAGS && gl.glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

Texture_OpenGL::Texture_OpenGL()
{
    GetOpenGLTextures().insert(this);
}

Texture_OpenGL::~Texture_OpenGL()
{
    GetOpenGLTextures().erase(this);
    if (m_openGLName != NO_OPENGL_NAME) {
        GetOpenGLFunctions().glDeleteTextures(1, &m_openGLName);
    }
}

void Texture_OpenGL::CreateFromImage(Image* image, int wrapMode, int magnificationFilter, int minificationFilter,
                                     int unused)
{
    Texture::CreateFromImage(image, wrapMode, magnificationFilter, minificationFilter, unused);
    m_wrapMode = wrapMode;
    m_magnificationFilter = magnificationFilter;
    m_minificationFilter = minificationFilter;
    if (!image) {
        return;
    }
    std::string problem = DescribeUploadProblem(*image);
    if (!problem.empty()) {
        ReportUploadFailure(problem);
        return;
    }
    Upload(*image, wrapMode, magnificationFilter, minificationFilter);
}

// One attempt: an image that cannot be read again was reported, and the texture draws nothing.
bool Texture_OpenGL::Reload()
{
    m_needsUpload = false;
    if (m_sourcePath.empty()) {
        return false;
    }
    std::unique_ptr<Image> image = LoadTextureImage(m_sourcePath);
    if (!image) {
        return false;
    }
    std::string problem = DescribeUploadProblem(*image);
    if (!problem.empty()) {
        ReportUploadFailure(problem);
        return false;
    }
    Upload(*image, m_wrapMode, m_magnificationFilter, m_minificationFilter);
    return m_openGLName != NO_OPENGL_NAME;
}

void Texture_OpenGL::ReleaseOpenGLTexture()
{
    if (m_openGLName == NO_OPENGL_NAME) {
        return;
    }
    GetOpenGLFunctions().glDeleteTextures(1, &m_openGLName);
    m_openGLName = NO_OPENGL_NAME;
    m_needsUpload = !m_sourcePath.empty();
}

void Texture_OpenGL::ReleaseAllOpenGLTextures()
{
    for (Texture_OpenGL* texture : GetOpenGLTextures()) {
        texture->ReleaseOpenGLTexture();
    }
}

// Built on first use and never destroyed, so textures that outlive static destruction still find it.
std::unordered_set<Texture_OpenGL*>& Texture_OpenGL::GetOpenGLTextures()
{
    static auto* textures = new std::unordered_set<Texture_OpenGL*>;
    return *textures;
}

void Texture_OpenGL::DumpInfo()
{
    ConsolePrintfColored(DUMP_INFO_COLOR, "TEXTUREDUMP OPENGL11: %d: %d,%d %s\n", m_openGLName, m_width, m_height,
                         m_name.c_str());
}

// OpenGL reads width x height pixels of the format from the image, so an image holding fewer bytes than
// that would be read past its end.
std::string Texture_OpenGL::DescribeUploadProblem(const Image& image)
{
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) {
        return "the image has no pixels";
    }
    size_t neededBytes = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) *
                         static_cast<size_t>(GetOpenGLPixelFormat(image.GetFormat()).bytesPerPixel);
    if (!image.GetPixels() || image.GetPixelDataSize() < neededBytes) {
        return Stringf("the image holds %zu bytes of pixels where its pixel format %d needs %zu",
                       image.GetPixelDataSize(), image.GetFormat(), neededBytes);
    }
    return std::string();
}

void Texture_OpenGL::Upload(const Image& image, int wrapMode, int magnificationFilter, int minificationFilter)
{
    const OpenGLFunctions& gl = GetOpenGLFunctions();
    ClearOpenGLErrorFlags();
    gl.glPushAttrib(GL_TEXTURE_BIT);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glEnable(GL_TEXTURE_2D);
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);

    GLint wrap = wrapMode == TEXTURE_WRAP_REPEAT ? GL_REPEAT : GL_CLAMP;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GetMagnificationFilter(magnificationFilter));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GetFilter(minificationFilter));
    // Only level 0 is made; a mipmap minification filter would otherwise find the texture incomplete, and an
    // incomplete texture draws black.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    GLenum format = GetOpenGLPixelFormat(image.GetFormat()).format;
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.GetWidth(), image.GetHeight(), 0, format,
                    GL_UNSIGNED_BYTE, image.GetPixels());
    GLenum error = gl.glGetError();
    gl.glPopAttrib();

    // OpenGL never hands out the name 0: none came back when there is no context.
    if (name == 0) {
        ReportUploadFailure("there is no OpenGL context to upload it into");
        return;
    }
    if (error != GL_NO_ERROR) {
        gl.glDeleteTextures(1, &name);
        ReportUploadFailure(Stringf("OpenGL refused it with error 0x%04X", error));
        return;
    }
    m_openGLName = name;
}

void Texture_OpenGL::ReportUploadFailure(const std::string& reason) const
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED,
                         "ERROR: Unable to upload texture %s (%dx%d): %s; it draws nothing.\n", m_name.c_str(), m_width,
                         m_height, reason.c_str());
}

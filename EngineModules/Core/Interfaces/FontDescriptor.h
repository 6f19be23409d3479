#pragma once
// A request for a font by name, height and style, as the console, the overlays and the user interface make
// it. The font is looked up once, when the descriptor is made, through the current renderer; a descriptor
// made before its font was loaded (or without a renderer) never finds it and never draws. Whoever makes a
// descriptor owns it; the descriptor only points at the font, which the renderer's registry keeps.
// It lives in the core because the console, the profiling views and the sound overlay make descriptors
// without linking the renderer.
#include <string>

class BitmapFont;

class FontDescriptor
{
public:
    FontDescriptor(const std::string& name, int height, bool bold, bool italic);
    virtual ~FontDescriptor() = default;

    const std::string& GetName() const { return m_name; }
    int GetHeight() const { return m_height; }
    bool IsBold() const { return m_isBold; }
    bool IsItalic() const { return m_isItalic; }
    // Null when no font of the name was registered when the descriptor was made.
    BitmapFont* GetFont() const { return m_font; }

private:
    std::string m_name;
    int m_height = 0;
    bool m_isBold = false;
    bool m_isItalic = false;
    BitmapFont* m_font = nullptr;
};

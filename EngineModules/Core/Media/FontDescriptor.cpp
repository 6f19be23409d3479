/*
 * Builds a font request and, unless told not to, looks its font up once in the current renderer's
 * registry.
 */
#include "Core/Media/FontDescriptor.h"

#include "Core/Interfaces/VornRendererInterface.h"

FontDescriptor::FontDescriptor(const std::string& name, int height, bool bold, bool italic, bool resolveFont)
    : m_name(name), m_height(height), m_isBold(bold), m_isItalic(italic)
{
    if (VornRendererInterface* renderer = resolveFont ? VornRendererInterface::GetCurrentInstance() : nullptr) {
        m_font = renderer->FindFont(name);
    }
}

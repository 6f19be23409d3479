#pragma once
// A request for a font by name, height and style, as the console, the overlays and the user interface make
// it. The font is looked up once, when the descriptor is made, through the current renderer; a descriptor
// made before its font was loaded (or without a renderer) never finds it and never draws. Whoever makes a
// descriptor owns it; the descriptor only points at the font, which the renderer's registry keeps.
// It lives in the core because the console, the profiling views and the sound overlay make descriptors
// without linking the renderer.
//
// Descriptors held by shared pointers (the user interface's) may also be stored as property values: a
// property holding one shares its ownership, so each lives while any property set refers to it.
#include "Core/Properties/TypedProperty.h"

#include <memory>
#include <string>

class BitmapFont;

class FontDescriptor : public std::enable_shared_from_this<FontDescriptor>
{
public:
    // With resolveFont false the font stays null whatever the renderer has: such a descriptor names a font
    // for its users to look up themselves.
    FontDescriptor(const std::string& name, int height, bool bold, bool italic, bool resolveFont = true);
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

// A descriptor as a property value: the pointer, plus a share of its ownership when shared pointers own it
// (copies of the property share it too). A descriptor owned otherwise is only pointed at.
template <> class TypedProperty<FontDescriptor*> final : public TypedPropertyBase
{
public:
    explicit TypedProperty(FontDescriptor* const& value)
        : m_value(value), m_owner(value ? value->weak_from_this().lock() : nullptr)
    {}

    std::unique_ptr<TypedPropertyBase> Clone() const override
    {
        return std::make_unique<TypedProperty<FontDescriptor*>>(*this);
    }
    bool IsSameTypeAs(const TypedPropertyBase& other) const override
    {
        return dynamic_cast<const TypedProperty<FontDescriptor*>*>(&other) != nullptr;
    }
    std::string GetValueAsString() const override
    {
        std::string valueText;
        GetTypeNameAndValueString<FontDescriptor*>(m_value, nullptr, valueText);
        return valueText;
    }
    std::string GetTypeName() const override
    {
        std::string typeName;
        std::string valueText;
        GetTypeNameAndValueString<FontDescriptor*>(m_value, &typeName, valueText);
        return typeName;
    }

    FontDescriptor* m_value;

private:
    std::shared_ptr<FontDescriptor> m_owner;
};

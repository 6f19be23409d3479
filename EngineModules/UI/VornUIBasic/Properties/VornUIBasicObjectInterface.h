#pragma once
// An application object behind a widget, as an embedding application exposes it (a tree view shows such
// objects as its nodes). The engine implements none: it only passes pointers to them, held by widgets'
// "ObjectInterface" properties, which do not own them.
#include <string>
#include <vector>

class BaseWidget;

class VornUIBasicObjectInterface
{
public:
    VornUIBasicObjectInterface() = default;
    VornUIBasicObjectInterface(const VornUIBasicObjectInterface&) = delete;
    VornUIBasicObjectInterface& operator=(const VornUIBasicObjectInterface&) = delete;
    virtual ~VornUIBasicObjectInterface() = default;

    // While true the object's widget is disabled.
    virtual bool IsDisabled() const = 0;
    // The other interface's object is a direct child of this one.
    virtual bool IsParentOf(const VornUIBasicObjectInterface& other) const = 0;
    // The object's parent exists, so its node may be placed under it now.
    virtual bool IsParentAvailable() const = 0;
    // 0 for a root object, else its depth below its root.
    virtual int GetDepth() const = 0;
    // The object does not pass the filter rule.
    virtual bool IsFilteredOut(const std::string& filterRule) const = 0;

    // The widget that holds the interface; set by the widget that receives it.
    BaseWidget* m_owner = nullptr;
    // The interfaces of the nodes adopted below this one; not owned.
    std::vector<VornUIBasicObjectInterface*> m_children;
};

// Makes an interface for a text (a widget's name, or the text a property line resolves); installed in the
// UI's context by an embedding application, null otherwise. The engine installs none.
using ObjectInterfaceFactory = VornUIBasicObjectInterface* (*)(const std::string& text);
// The installed factory's interface for the text; null without a factory.
VornUIBasicObjectInterface* MakeObjectInterface(const std::string& text);

#include "gamecode/Game/Inspection.h"

#include <algorithm>

namespace {

bool g_isInspectionMode = false;

} // namespace

bool IsInspectionMode()
{
    return g_isInspectionMode;
}

void SetInspectionMode(bool isInspectionMode)
{
    g_isInspectionMode = isInspectionMode;
}

std::vector<QuillonObject*>& GetInspectedObjects()
{
    static std::vector<QuillonObject*> s_objects;
    return s_objects;
}

uintptr_t GetInspectedObjectsChecksum()
{
    uintptr_t checksum = 0;
    for (const QuillonObject* object : GetInspectedObjects()) {
        checksum ^= reinterpret_cast<uintptr_t>(object);
    }
    return checksum;
}

void ForgetInspectedObject(const QuillonObject* object)
{
    std::vector<QuillonObject*>& objects = GetInspectedObjects();
    std::replace(objects.begin(), objects.end(), const_cast<QuillonObject*>(object),
                 static_cast<QuillonObject*>(nullptr));
}

#pragma once
// What the rest of the engine asks of the image loader module: an image file decoded into memory. The
// texture code reaches the module as the current instance of this interface (see
// VornCollectedClassInterface) and tests the count first, since the module may be absent.
//
// The virtual operations keep their order: the module operations first, then LoadImage.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"

#include <memory>

class Image;
class VornPath;

class VornImageStudioInterface : public VornModuleInterface,
                                 public VornCollectedClassInterface<VornImageStudioInterface>
{
public:
    VornImageStudioInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornImageStudioInterface() override { UnregisterLiveInstance(this); }

    // The decoded image, its resource name set to the path's file path; null, after a red console line, when
    // the file is not an image the module can read. The caller owns the image.
    virtual std::unique_ptr<Image> LoadImage(const VornPath& path) = 0;
};

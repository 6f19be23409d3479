#pragma once
// Where every user (sprites, fonts, widgets, effects) gets its textures. GetOrLoadTextureByDataPath
// resolves "alias:" names, makes animated textures for the animated forms and otherwise finds the texture
// of the path in the texture registry or loads it once through the image loader module. Plain textures
// stay in the registry for the rest of the run, owned here; the caller only uses them. A renderer's
// shut-down releases their OpenGL textures, and the next renderer uploads each again when it is drawn.
//
// Animated forms of a path:
//   "Animation:<definition name>"                    a registered AnimatedTextureDefinition;
//   "...x.AnimTextureDefinition" (any letter case)   the definition x, loaded from that file when missing;
//   "...x.AnimatedTexture.xml" (any letter case)     the definition x.AnimatedTexture, loaded from that XML
//                                                    file when missing.
// Each request with a clock makes a new AnimatedTexture on a clock of its own below the given one; the
// caller releases it with ReleaseAnimatedTexture. Without a clock the path is loaded as a plain image.
#include <memory>
#include <string>

class Clock;
class Image;
class Texture;

// The texture of the data path, or null after a red line. The filters are TextureFilter codes (fonts ask for
// 1 and 1, sprite sheets for 0 and 1); they apply when the texture is loaded by this call.
Texture* GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                    int minificationFilter);
// The image of the data path through the current image loader; null, after a red line, when texture
// creation is disabled, there is no image loader or the image cannot be read.
std::unique_ptr<Image> LoadTextureImage(const std::string& name);
// A new OpenGL texture of the image, clamped at its edges and named after the image; the image stays the
// caller's.
std::unique_ptr<Texture> CreateTextureFromImage(Image* image, int magnificationFilter, int minificationFilter);

// The registry of type "Texture": names compare without regard to case, "global:" is ignored.
Texture* FindTextureByName(const std::string& name);
void RegisterTexture(const std::string& name, Texture* texture);
// True when that very texture was registered under the name and has been taken out; otherwise a red line
// and a system message.
bool UnregisterTexture(const std::string& name, Texture* texture);

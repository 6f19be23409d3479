// A game folder whose files are arbitrary bytes, one at a time: the first byte picks Game.xml, Sprites.xml,
// TileMaterials.xml or EntityTypes.xml, the rest is that file; the others stay valid. The whole game loads
// or is refused with a message, and a loaded game opens every map and plays a few frames on it.
#include "FuzzGameFolder.h"
#include "fuzz/support/FuzzSupport.h"

#include <iterator>

namespace {

constexpr const char* FUZZED_FILES[] = {"Game.xml", "Sprites.xml", "TileMaterials.xml", "EntityTypes.xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    PrepareFuzzGameFolder();
    RestoreFuzzGameFiles();
    WriteFuzzGameFile(FUZZED_FILES[data[0] % std::size(FUZZED_FILES)], InputText(data + 1, size - 1));
    return RunReader([] { LoadFuzzGame(); });
}

// A map file of arbitrary bytes in an otherwise valid game: the game loads with the map, which then opens and
// plays a few frames (entities fall, collide and overlap), or the load is refused with a message.
#include "FuzzGameFolder.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzGameFolder();
    RestoreFuzzGameFiles();
    WriteFuzzGameFile("Maps/Fuzzed.Map.xml", InputText(data, size));
    return RunReader([] { LoadFuzzGame(); });
}

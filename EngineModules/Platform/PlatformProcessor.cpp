#include "Platform/PlatformProcessor.h"

bool PlatformProcessorHas(ProcessorFeature feature)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // Static initialisers may ask before the runtime has looked at the processor itself.
    __builtin_cpu_init();
    switch (feature) {
    case ProcessorFeature::AVX2:
        return __builtin_cpu_supports("avx2") != 0;
    case ProcessorFeature::AVX512F:
        return __builtin_cpu_supports("avx512f") != 0;
    }
#endif
    (void)feature;
    return false;
}

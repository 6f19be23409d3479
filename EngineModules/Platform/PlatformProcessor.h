#pragma once
// What the processor running the program can do beyond the instruction set the program was built for: code
// with a faster path for newer processors asks once at start-up and keeps the answer.

enum class ProcessorFeature
{
    AVX2,
    AVX512F
};

// False on every processor that is not x86-64, and where the compiler cannot ask.
bool PlatformProcessorHas(ProcessorFeature feature);

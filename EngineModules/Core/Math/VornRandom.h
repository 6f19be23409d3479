#pragma once
// The engine's one pseudo-random generator. Data and algorithms were tuned for a C library whose rand()
// gives 15 bits (0..32767); glibc's gives 31, so the engine keeps its own classic generator instead.

constexpr int VORN_RAND_MAX = 32767;

// Next value in 0..VORN_RAND_MAX: state = state * 214013 + 2531011, result = (state >> 16) & 0x7FFF.
int VornRand();

// Restarts the sequence. The state before the first call to VornSrand is 1, as in the C library.
void VornSrand(unsigned seed);

// A pseudo-random integer in [0, n) from VornRand. n must be at least 1.
int GetRandomIntBelow(int n);

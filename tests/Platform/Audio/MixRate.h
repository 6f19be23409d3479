#pragma once
// The rate the tests' mixers run at, the rate the sound module mixes at: a sound of this rate moves one
// frame per mixed frame.
constexpr int MIX_RATE = 44100;

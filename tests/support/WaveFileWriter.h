#pragma once
// Writes 16-bit PCM WAV files for tests, byte by byte, so tests make their own sounds without a sound
// library. Sample values are integers; a decoder gives value / 32768.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// The bytes of a canonical 44-byte-header WAV file. samples are interleaved when channelCount is 2.
inline std::string MakeWaveFileBytes(int sampleRate, int channelCount, const std::vector<int16_t>& samples)
{
    std::string bytes;
    auto put32 = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    auto put16 = [&bytes](uint16_t value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(static_cast<uint16_t>(channelCount));
    put32(static_cast<uint32_t>(sampleRate));
    put32(static_cast<uint32_t>(sampleRate * channelCount * 2));
    put16(static_cast<uint16_t>(channelCount * 2));
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (int16_t sample : samples) {
        put16(static_cast<uint16_t>(sample));
    }
    return bytes;
}

// frameCount mono samples of a sine with the amplitude (in 16-bit units) and the cycles per frame,
// rounded to the nearest integer.
inline std::vector<int16_t> MakeSineSamples(int frameCount, double amplitude, double cyclesPerFrame)
{
    std::vector<int16_t> samples;
    for (int frame = 0; frame < frameCount; ++frame) {
        double value = amplitude * std::sin(2.0 * std::numbers::pi * cyclesPerFrame * frame);
        samples.push_back(static_cast<int16_t>(std::lround(value)));
    }
    return samples;
}

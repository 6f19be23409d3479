#pragma once
// Reads one uncompressed true-colour TGA file (24 or 32 bits per pixel) into an RGB or RGBA image. Rows are
// kept in file order whatever the descriptor's origin bit says, so a file stored bottom row first comes out
// bottom row first. One reader per load.
//
// Every problem is a failed check (VornException): a missing path, a file that does not open, a header
// other than the fixed uncompressed form (RLE, colour maps, an image ID, a non-zero origin), a pixel layout
// other than 24 or 32 bits, and a file shorter than its header says.
#include "Core/Files/VornPath.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class Image;

class ImageFileTGA
{
public:
    explicit ImageFileTGA(const VornPath& path) : m_path(path) {}

    std::unique_ptr<Image> ReadImage();

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

    FileHandle OpenFile() const;
    void ReadFile();
    void ReadHeader(std::FILE* file);
    void ReadPixelData(std::FILE* file, uint64_t fileSize);
    [[noreturn]] void ReportTruncatedFile(uint64_t bytesInFile, uint64_t bytesNeeded) const;
    void ConvertPixels(Image& image) const;

    VornPath m_path;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    unsigned char m_bitsPerPixel = 0;
    unsigned char m_imageDescriptor = 0; // read for completeness; the origin bits are not honoured
    int m_bytesPerPixel = 0;
    uint64_t m_pixelCount = 0;
    uint64_t m_dataSize = 0;
    std::unique_ptr<unsigned char[]> m_pixelData; // as stored in the file: blue, green, red (, alpha)
};

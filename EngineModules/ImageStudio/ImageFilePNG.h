#pragma once
// Reads one PNG file into an image through libpng's sequential reader. Whatever the file holds comes out
// with one byte per channel: 16-bit channels keep their high byte, palettes become RGB, grey levels below
// 8 bits become bytes, and a transparency chunk becomes an alpha channel. One reader per load; it owns its
// libpng structures and its file, so several readers may exist at once.
//
// A missing path, a file that is no PNG and libpng structures that cannot be made are failed checks
// (VornException). A file that does not open, and a file that libpng finds corrupt, give a red line and
// no image; libpng's own complaints, warnings included, are reported with ReportSystemError.
#include "Core/Files/VornPath.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Image;
struct png_struct_def;
struct png_info_def;

class ImageFilePNG
{
public:
    explicit ImageFilePNG(const VornPath& path);
    ~ImageFilePNG();
    ImageFilePNG(const ImageFilePNG&) = delete;
    ImageFilePNG& operator=(const ImageFilePNG&) = delete;

    std::unique_ptr<Image> ReadImage();

    // The name libpng's complaints give for the file.
    std::string GetFilePath() const { return m_path.GetFilePath(); }

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool VerifyFileOpens() const;
    bool OpenFile();
    void CreateLibpngStructures();
    void CheckSignature();
    bool DecodeUnderErrorReturn();
    void SkipUnusedChunks();
    void ReadHeader();
    void SetTransformations();
    void ChooseFormat();
    void PrepareImageRows();
    std::unique_ptr<Image> ReportUnreadableFile() const;

    VornPath m_path;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    png_struct_def* m_png = nullptr;
    png_info_def* m_info = nullptr;
    png_info_def* m_endInfo = nullptr;

    // From the header, before the transformations and then after them.
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    int m_bitDepth = 0;
    int m_colorType = 0;
    size_t m_rowSize = 0;
    int m_channelCount = 0;
    int m_format = -1;

    // libpng decodes straight into the image's rows.
    std::unique_ptr<Image> m_image;
    std::vector<unsigned char*> m_rowPointers;
};

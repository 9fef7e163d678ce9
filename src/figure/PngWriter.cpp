/*
 * Encodes RGB PNGs into memory with libpng. The PngStream constructor writes the header, the
 * resolution and the fast filter and compression settings. AddRows packs each RGB32 row into RGB
 * bytes and writes it, and Finish writes the end only once exactly the declared number of rows has
 * gone in. A libpng error jumps back to the setjmp of whichever call is running and marks the
 * stream failed, so later calls do nothing and Finish returns empty.
 */
#include "figure/PngWriter.h"

#include <cmath>
#include <csetjmp>
#include <png.h>
#include <zlib.h>
#include <vector>

namespace redox
{

namespace
{

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The I/O pointer is the Encoder's byte array, set by png_set_write_fn in the constructor.
    auto *bytes = static_cast<QByteArray *>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void NoFlush(png_structp) {}

} // namespace

struct PngStream::Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray bytes;
    std::vector<png_byte> row;
    int width = 0, rowsLeft = 0;
    bool failed = false;

    ~Encoder() { png_destroy_write_struct(&png, &info); }
};

PngStream::PngStream(QSize size, int dpi) : encoder_(std::make_unique<Encoder>())
{
    Encoder &e = *encoder_;
    e.width = size.width();
    e.rowsLeft = size.height();
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    e.info = e.png ? png_create_info_struct(e.png) : nullptr;
    // This setjmp catches errors from the header calls below. A missing struct or an empty size
    // also marks the stream failed.
    if (!e.info || size.isEmpty() || setjmp(png_jmpbuf(e.png))) {
        e.failed = true;
        return;
    }
    png_set_write_fn(e.png, &e.bytes, AppendBytes, NoFlush);
    png_set_IHDR(e.png, e.info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // PNG records pixels per metre: 300 dpi / 0.0254 gives 11811.
    const auto perMetre = png_uint_32(std::lround(dpi / 0.0254));
    png_set_pHYs(e.png, e.info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(e.png, 1);
    png_set_compression_strategy(e.png, Z_RLE);
    png_write_info(e.png, e.info);
    // One buffer of 3 bytes per pixel, reused for every row.
    e.row.resize(std::size_t(size.width()) * 3);
}

PngStream::~PngStream() = default;

void PngStream::AddRows(const QImage &band, int rows)
{
    Encoder &e = *encoder_;
    // Refuses a band that is not RGB32, is narrower than the picture, holds fewer rows than asked
    // for, or would overrun the rows left.
    if (e.failed || band.format() != QImage::Format_RGB32 || band.width() < e.width ||
        rows > band.height() || rows > e.rowsLeft) {
        e.failed = true;
        return;
    }
    if (setjmp(png_jmpbuf(e.png))) {
        e.failed = true;
        return;
    }
    for (int y = 0; y < rows; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        png_byte *out = e.row.data();
        for (int x = 0; x < e.width; ++x, out += 3) {
            out[0] = png_byte(qRed(pixels[x]));
            out[1] = png_byte(qGreen(pixels[x]));
            out[2] = png_byte(qBlue(pixels[x]));
        }
        png_write_row(e.png, e.row.data());
    }
    e.rowsLeft -= rows;
}

QByteArray PngStream::Finish()
{
    Encoder &e = *encoder_;
    // Gives nothing unless every declared row was written.
    if (e.failed || e.rowsLeft != 0 || setjmp(png_jmpbuf(e.png)))
        return {};
    png_write_end(e.png, e.info);
    // The bytes are moved out, so the result is complete only on the first call.
    return std::move(e.bytes);
}

QByteArray FastPng(const QImage &image, int dpi)
{
    PngStream png(image.size(), dpi);
    // Converts only when the image is not already RGB32.
    png.AddRows(image.format() == QImage::Format_RGB32
                    ? image
                    : image.convertToFormat(QImage::Format_RGB32),
                image.height());
    return png.Finish();
}

} // namespace redox

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

namespace redox
{

// A PNG written a band of rows at a time, for speed: rows filtered by their
// left neighbour and deflated fast (level 1, runs only). A figure is mostly
// blank paper with thin lines, which this packs nearly as tightly as the
// strongest settings in a fraction of their time; and since a band is
// encoded as soon as it is drawn, a poster-sized picture never has to be
// held whole.
class PngStream
{
  public:
    // A picture of `size` pixels recording `dpi`.
    PngStream(QSize size, int dpi);
    ~PngStream();
    PngStream(const PngStream &) = delete;
    PngStream &operator=(const PngStream &) = delete;

    // The next `rows` rows, from the top of `band` (an RGB32 image at least
    // as wide as the picture).
    void AddRows(const QImage &band, int rows);
    // The file's bytes once every row was added; empty on failure.
    QByteArray Finish();

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
};

// The whole image as one PNG, the same way.
QByteArray FastPng(const QImage &image, int dpi);

} // namespace redox

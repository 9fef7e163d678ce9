#pragma once

#include <QByteArray>
#include <QImage>

namespace redox
{

// A PNG of `image` (its colours, no alpha) recording `dpi`, written for speed: rows
// filtered by their left neighbour and deflated at the fastest level. A
// figure is mostly blank paper with thin lines, which this packs nearly as
// tightly as the strongest settings do in a fraction of their time, so a
// poster-sized picture is written in well under a second. Empty on failure.
QByteArray FastPng(const QImage &image, int dpi);

} // namespace redox

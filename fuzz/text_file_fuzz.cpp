// The text reader under every file the program reads: mixed UTF-8 and
// Windows-1252 bytes, byte-order marks, CR LF and LF line ends. The decoding
// is checked against a byte-by-byte decoder written here for the purpose,
// and the lines against their own written form.
#include "FuzzCheck.h"

#include "common/TextFile.h"

using namespace redox;

namespace
{

// Windows-1252 at 0x80..0x9F, the five undefined bytes as Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point of the well-formed UTF-8 sequence at i and its length, by
// the definition: the shortest form of a code point up to U+10FFFF that is
// no surrogate.
int utf8At(QByteArrayView bytes, qsizetype i, char32_t *codePoint)
{
    const auto byte = [&](qsizetype k) { return std::uint8_t(bytes[k]); };
    const std::uint8_t lead = byte(i);
    int length;
    char32_t cp;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *codePoint = cp;
    return length;
}

QString referenceDecode(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const std::uint8_t u = std::uint8_t(bytes[i]);
        char32_t cp = 0;
        if (u < 0x80) {
            text.append(QChar(u));
            ++i;
        } else if (const int length = utf8At(bytes, i, &cp)) {
            // Not QString::fromUcs4, which would take U+FEFF for a mark.
            if (QChar::requiresSurrogates(cp)) {
                text.append(QChar(QChar::highSurrogate(cp)));
                text.append(QChar(QChar::lowSurrogate(cp)));
            } else {
                text.append(QChar(char16_t(cp)));
            }
            i += length;
        } else {
            text.append(QChar(u <= 0x9F ? kCp1252High[u - 0x80] : char16_t(u)));
            ++i;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArrayView body = WithoutEncodingMark(bytes);
    FUZZ_CHECK(body.size() == bytes.size() - (bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0));

    const QString text = DecodeText(bytes);
    FUZZ_CHECK(text.size() <= body.size());
    FUZZ_CHECK(text == referenceDecode(body));

    // Line by line gives what the whole gives.
    const QStringList lines = SplitLines(text);
    QString joined;
    for (qsizetype start = 0;;) {
        const qsizetype lf = body.indexOf('\n', start);
        joined.append(DecodeTextPart(body.sliced(start, (lf < 0 ? body.size() : lf) - start)));
        if (lf < 0)
            break;
        joined.append(u'\n');
        start = lf + 1;
    }
    FUZZ_CHECK(joined == text);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\n'));

    // Written and read again, the lines come back, also a first line that
    // begins with U+FEFF (text, after a file's encoding mark).
    FUZZ_CHECK(SplitLines(DecodeText(JoinLinesCrLf(lines))) == lines);

    // From a file on disk the same.
    const QString path = fuzz::WriteScratchFile(QStringLiteral("input.txt"), data, size);
    QByteArray read;
    FUZZ_CHECK(ReadFileBytes(path, read, nullptr));
    FUZZ_CHECK(read == bytes);
    TextLines fileLines;
    FUZZ_CHECK(ReadTextLines(path, fileLines, nullptr));
    FUZZ_CHECK(fileLines.toStringList() == lines);
    return 0;
}

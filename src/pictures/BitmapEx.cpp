// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/BitmapEx.h"
#include "pictures/PictureFile.h"

#include <QFile>
#include <limits>

namespace {

// Reads little-endian values over a fixed buffer. The readers do no bounds checks of their own, so
// callers call Has first. Pos never passes Size, so Size - Pos cannot wrap.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    // Written as count <= Size - Pos rather than Pos + count <= Size, so a huge count cannot
    // overflow the sum.
    bool Has(std::size_t count) const { return count <= Size - Pos; }
    std::uint8_t U8() { return Data[Pos++]; }
    std::uint16_t U16() {
        // The low byte comes first, so bytes 0x34 0x12 give 0x1234.
        std::uint16_t v = static_cast<std::uint16_t>(Data[Pos] | (Data[Pos + 1] << 8));
        Pos += 2;
        return v;
    }
    std::uint32_t U32() {
        std::uint32_t v = std::uint32_t(Data[Pos]) | (std::uint32_t(Data[Pos + 1]) << 8) |
                          (std::uint32_t(Data[Pos + 2]) << 16) | (std::uint32_t(Data[Pos + 3]) << 24);
        Pos += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    const std::uint8_t* Here() const { return Data + Pos; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
};

// Writes the low byte first, matching the reader, so a header written here reads back unchanged.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t RoundUp4(std::uint64_t n) {
    // Rounds a row up to a multiple of 4 bytes: 10 pixels at 3 bytes each is 30, which becomes 32.
    // The result is truncated to 32 bits, which relies on the caller's size limit.
    return static_cast<std::uint32_t>((n + 3) & ~std::uint64_t(3));
}

// 5-bit channel to 8 bits, so that 31 becomes 255 rather than a near-black 31.
std::uint8_t Widen5(unsigned c) {
    // For example, 31 becomes 248|7 = 255 and 16 becomes 128|4 = 132.
    return static_cast<std::uint8_t>((c << 3) | (c >> 2));
}

} // namespace

void CBitmapEx::Clear() {
    *this = CBitmapEx();
}

bool CBitmapEx::LoadBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Headers and the largest palette first; then only as much as they say the pixels take, so a
    // huge file is never read whole.
    QByteArray bytes = file.read(BmpHeadersSize + 256 * 4);
    std::uint64_t needed = 0;
    // This first pass succeeds only when the whole image fits in the headers plus the largest
    // palette. Otherwise Parse reports the full size it needs.
    if (Parse(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), needed))
        return true;
    // needed stays 0 when the headers themselves are rejected. A needed size beyond the file means
    // the file is truncated. Either way there is no second read, and the first Parse has already
    // left the object empty.
    if (needed <= std::uint64_t(bytes.size()) || needed > std::uint64_t(file.size()))
        return false;
    // Reads just the remainder. If fewer bytes arrive, the second Parse fails its Has check.
    bytes += file.read(qint64(needed - std::uint64_t(bytes.size())));
    return Parse(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), needed);
}

bool CBitmapEx::LoadBmpData(const std::uint8_t* data, std::size_t size) {
    std::uint64_t needed = 0;
    return Parse(data, size, needed);
}

bool CBitmapEx::Parse(const std::uint8_t* data, std::size_t size, std::uint64_t& needed) {
    // Clearing first means every failure leaves the object empty. The result is built in loaded
    // and moved in only on success.
    Clear();
    needed = 0;
    CByteReader in(data, size);
    // 54 bytes: the 14-byte file header plus the 40-byte info header.
    if (!in.Has(BmpHeadersSize))
        return false;

    CBitmapEx loaded;
    CBmpFileHeader& fh = loaded.FileHeader;
    fh.Type = in.U16();
    fh.Size = in.U32();
    fh.Reserved1 = in.U16();
    fh.Reserved2 = in.U16();
    fh.OffBits = in.U32();
    CBmpInfoHeader& ih = loaded.InfoHeader;
    ih.Size = in.U32();
    ih.Width = in.I32();
    ih.Height = in.I32();
    ih.Planes = in.U16();
    ih.BitCount = in.U16();
    ih.Compression = in.U32();
    ih.SizeImage = in.U32();
    ih.XPelsPerMeter = in.I32();
    ih.YPelsPerMeter = in.I32();
    ih.ClrUsed = in.U32();
    ih.ClrImportant = in.U32();

    // Only the plain 40-byte layout is held: with a longer header the pixels would be read from
    // the wrong place and the saved copy would carry a header size it does not have.
    if (fh.Type != 0x4D42 || ih.Size != 40)
        return false;
    if (ih.BitCount != 8 && ih.BitCount != 16 && ih.BitCount != 24 && ih.BitCount != 32)
        return false;
    if (ih.Compression != 0)
        return false;
    // A negative height (a top-down image) and zero sizes are both rejected here.
    if (ih.Width <= 0 || ih.Height <= 0)
        return false;

    loaded.BytesPerPixel = ih.BitCount / 8u;
    const std::uint64_t width = static_cast<std::uint64_t>(ih.Width);
    const std::uint64_t height = static_cast<std::uint64_t>(ih.Height);
    // The 32-bit image is the largest buffer made from these sizes; it must fit a 32-bit size.
    const std::uint64_t limit = std::numeric_limits<std::int32_t>::max();
    // This keeps width * 4 * height within INT32_MAX, so the 32-bit row and image products later
    // cannot overflow. Width is above 0, so the division is defined. At width 1000, height may be
    // at most 536870.
    if (width > limit / 4 || height > limit / (width * 4))
        return false;
    loaded.RowLength = RoundUp4(width * loaded.BytesPerPixel);

    if (ih.BitCount == 8) {
        // ClrUsed 0 stands for a full 256-entry palette. More than 256 entries cannot fit Palette.
        const std::uint32_t count = ih.ClrUsed == 0 ? 256 : ih.ClrUsed;
        if (count > 256)
            return false;
        loaded.PaletteCount = count;
        if (!in.Has(std::size_t(count) * 4)) {
            // The pixels are taken from directly after the palette, so needed counts headers,
            // palette and rows together.
            needed = BmpHeadersSize + std::uint64_t(count) * 4 + height * loaded.RowLength;
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            CBmpPaletteEntry& e = loaded.Palette[i];
            e.Blue = in.U8();
            e.Green = in.U8();
            e.Red = in.U8();
            e.Reserved = in.U8();
        }
    }

    // The size comes from RowLength times height, not from SizeImage. A 3x2 image at 24 bits has
    // 12-byte rows and a 24-byte image.
    loaded.ImageSize = static_cast<std::uint32_t>(height * loaded.RowLength);
    if (!in.Has(loaded.ImageSize)) {
        needed = BmpHeadersSize + std::uint64_t(loaded.PaletteCount) * 4 + loaded.ImageSize;
        return false;
    }
    // Only ImageSize bytes are copied, and any bytes after them are ignored.
    loaded.Pixels.assign(in.Here(), in.Here() + loaded.ImageSize);
    loaded.To32Bit();
    *this = std::move(loaded);
    return true;
}

// Whether the buffer holds every row that the sizes describe, so the conversions stay inside it.
bool CBitmapEx::Consistent() const {
    // Pixels may be longer than the rows need, but never shorter.
    if (Pixels.empty() || InfoHeader.Width <= 0 || InfoHeader.Height <= 0)
        return false;
    if (BytesPerPixel < 1 || BytesPerPixel > 4 || (BytesPerPixel == 1 && PaletteCount > 256))
        return false;
    const std::uint64_t width = static_cast<std::uint64_t>(InfoHeader.Width);
    const std::uint64_t height = static_cast<std::uint64_t>(InfoHeader.Height);
    const std::uint64_t limit = std::numeric_limits<std::int32_t>::max();
    if (width > limit / 4 || height > limit / (width * 4))
        return false;
    return RowLength >= width * BytesPerPixel && Pixels.size() >= std::uint64_t(RowLength) * height;
}

void CBitmapEx::To32Bit() {
    if (!Consistent())
        return;
    const std::uint32_t width = static_cast<std::uint32_t>(InfoHeader.Width);
    const std::uint32_t height = static_cast<std::uint32_t>(InfoHeader.Height);
    const std::uint32_t newRow = width * 4;
    // Rows of 4-byte pixels need no padding, so newRow is exactly width * 4.
    std::vector<std::uint8_t> out(std::size_t(newRow) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* src = Pixels.data() + std::size_t(y) * RowLength;
        std::uint8_t* dst = out.data() + std::size_t(y) * newRow;
        for (std::uint32_t x = 0; x < width; ++x, dst += 4) {
            switch (BytesPerPixel) {
            case 1: {
                // A byte index is at most 255, so it stays inside the 256-entry Palette even when
                // PaletteCount is smaller. Unused entries are zero.
                const CBmpPaletteEntry& e = Palette[src[x]];
                dst[0] = e.Blue;
                dst[1] = e.Green;
                dst[2] = e.Red;
                dst[3] = 0;
                break;
            }
            case 2: {
                // The two bytes form a little-endian 16-bit value with blue in the low 5 bits,
                // then green, then red. The top bit is dropped.
                const unsigned v = unsigned(src[x * 2]) | (unsigned(src[x * 2 + 1]) << 8);
                dst[0] = Widen5(v & 31);
                dst[1] = Widen5((v >> 5) & 31);
                dst[2] = Widen5((v >> 10) & 31);
                dst[3] = 0;
                break;
            }
            case 3:
                dst[0] = src[x * 3];
                dst[1] = src[x * 3 + 1];
                dst[2] = src[x * 3 + 2];
                dst[3] = 0;
                break;
            default:
                dst[0] = src[x * 4];
                dst[1] = src[x * 4 + 1];
                dst[2] = src[x * 4 + 2];
                // Only 32-bit sources keep their fourth byte. Every other depth gets 0 there.
                dst[3] = src[x * 4 + 3];
                break;
            }
        }
    }
    Pixels = std::move(out);
    RowLength = newRow;
    BytesPerPixel = 4;
    ImageSize = RowLength * height;
    // The file header sizes are kept in step with the new buffer. InfoHeader.SizeImage is not
    // changed.
    FileHeader.Size = ImageSize + BmpHeadersSize;
    FileHeader.OffBits = BmpHeadersSize;
    InfoHeader.BitCount = 32;
}

void CBitmapEx::To24Bit() {
    if (!Consistent())
        return;
    // Any depth goes through 32 bits first, so the loop below always reads 4-byte pixels.
    if (BytesPerPixel != 4)
        To32Bit();
    const std::uint32_t width = static_cast<std::uint32_t>(InfoHeader.Width);
    const std::uint32_t height = static_cast<std::uint32_t>(InfoHeader.Height);
    const std::uint32_t newRow = RoundUp4(std::uint64_t(width) * 3);
    // Rows are padded to 4 bytes with zeros: width 5 gives 15 bytes of data in a 16-byte row.
    std::vector<std::uint8_t> out(std::size_t(newRow) * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* src = Pixels.data() + std::size_t(y) * RowLength;
        std::uint8_t* dst = out.data() + std::size_t(y) * newRow;
        for (std::uint32_t x = 0; x < width; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    Pixels = std::move(out);
    RowLength = newRow;
    BytesPerPixel = 3;
    ImageSize = RowLength * height;
    FileHeader.Size = ImageSize + BmpHeadersSize;
    FileHeader.OffBits = BmpHeadersSize;
    InfoHeader.BitCount = 24;
}

void CBitmapEx::ToGray() {
    if (!Consistent())
        return;
    if (BytesPerPixel != 4)
        To32Bit();
    for (std::size_t i = 0; i + 3 < Pixels.size(); i += 4) {
        const unsigned b = Pixels[i], g = Pixels[i + 1], r = Pixels[i + 2];
        // The weights add up to 255 out of 256, so white (255, 255, 255) becomes 254. The headers
        // stay at 32 bits.
        const auto gray = static_cast<std::uint8_t>((76 * r + 150 * g + 29 * b) >> 8);
        Pixels[i] = gray;
        Pixels[i + 1] = gray;
        Pixels[i + 2] = gray;
        Pixels[i + 3] = 0;
    }
}

std::vector<std::uint8_t> CBitmapEx::BmpFileBytes() {
    std::vector<std::uint8_t> out;
    if (!Consistent())
        return out;
    // The object is converted to 24 bits for writing and back to 32 afterwards, so the round trip
    // leaves every fourth byte zero.
    To24Bit();
    out.reserve(BmpHeadersSize + Pixels.size());
    PutU16(out, FileHeader.Type);
    PutU32(out, FileHeader.Size);
    PutU16(out, FileHeader.Reserved1);
    PutU16(out, FileHeader.Reserved2);
    PutU32(out, FileHeader.OffBits);
    PutU32(out, InfoHeader.Size);
    PutU32(out, static_cast<std::uint32_t>(InfoHeader.Width));
    PutU32(out, static_cast<std::uint32_t>(InfoHeader.Height));
    PutU16(out, InfoHeader.Planes);
    PutU16(out, InfoHeader.BitCount);
    PutU32(out, InfoHeader.Compression);
    PutU32(out, InfoHeader.SizeImage);
    PutU32(out, static_cast<std::uint32_t>(InfoHeader.XPelsPerMeter));
    PutU32(out, static_cast<std::uint32_t>(InfoHeader.YPelsPerMeter));
    PutU32(out, InfoHeader.ClrUsed);
    PutU32(out, InfoHeader.ClrImportant);
    // Exactly ImageSize bytes are written, which matches the FileHeader.Size that To24Bit set.
    out.insert(out.end(), Pixels.begin(), Pixels.begin() + ImageSize);
    To32Bit();
    return out;
}

bool CBitmapEx::SaveBmp(const QString& path) {
    // When there are no consistent pixels, BmpFileBytes gives an empty vector and that vector is
    // what gets passed on.
    return SavePictureFile(path, BmpFileBytes());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/BitmapEx.h"
#include "support/BmpFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Qt Test slots for CBitmapEx. Files of 8, 16, 24 and 32 bits are widened on load into a bottom-up
// buffer of 4 bytes per pixel, and ToGray works on that buffer. A save after ToGray writes 24-bit
// data, and malformed input must leave the object empty.
class tst_BitmapEx : public QObject {
    Q_OBJECT
private slots:
    void loadsThreeWide24Bit();
    void savesGrayThreeWide24Bit_data();
    void savesGrayThreeWide24Bit();
    void keepsHeaderFieldsAsRead();
    void savedGrayReadsBackInQt();
    void loadsDepths_data();
    void loadsDepths();
    void grayValues_data();
    void grayValues();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void rejectsFromFileAndSavesNothing();
    void loadsFromFile_data();
    void loadsFromFile();
    void unopenableFileChangesNothing();
    void saveFailsWhenFileCannotBeCreated();
    void emptyObjectSavesNothing();
};

namespace {

// A 2 x 1 8-bit image whose two palette entries are blue, green, red, zero quads: entry 0 is 10,
// 20, 30 and entry 1 is 40, 50, 60. Its row holds index 1, then index 0, then two filler bytes
// that pad the 2-byte row to 4.
BmpFixture Valid8Bit() {
    BmpFixture f;
    f.Width = 2;
    f.Height = 1;
    f.BitCount = 8;
    f.ClrUsed = 2;
    f.Palette = {10, 20, 30, 0, 40, 50, 60, 0};
    f.Rows = {1, 0, 0, 0};
    return f;
}

// Hands a QByteArray to LoadBmpData as a byte pointer and a length, so tests can feed in-memory
// files without touching the disk.
bool Load(CBitmapEx& b, const QByteArray& bytes) {
    return b.LoadBmpData(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

// Copies the serialized file into a QByteArray so that LeU16 and LeU32 can read header fields at
// their byte offsets.
QByteArray SavedBytes(CBitmapEx& b) {
    const std::vector<std::uint8_t> v = b.BmpFileBytes();
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

} // namespace

// The 24-bit file rows are 9 bytes padded to 12. After loading, each pixel takes 4 bytes, so
// RowLength is 3 * 4 = 12 and ImageSize is 12 * 2 = 24. The headers are rewritten to 32 bits, with
// the pixels right after the 54 header bytes.
void tst_BitmapEx::loadsThreeWide24Bit() {
    CBitmapEx b;
    QVERIFY(Load(b, BmpFixture::ThreeWide24(2).Bytes()));
    QCOMPARE(b.InfoHeader.Width, 3);
    QCOMPARE(b.InfoHeader.Height, 2);
    QCOMPARE(b.BytesPerPixel, 4u);
    QCOMPARE(b.RowLength, 12u);
    QCOMPARE(b.ImageSize, 24u);
    QCOMPARE(b.InfoHeader.BitCount, std::uint16_t(32));
    QCOMPARE(b.FileHeader.OffBits, 54u);
    QCOMPARE(b.FileHeader.Size, 54u + 24u);
    // White, red and blue in blue, green, red order, each followed by a zero fourth byte.
    const std::vector<std::uint8_t> expected = {255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    QCOMPARE(b.Pixels.size(), std::size_t(24));
    // Both rows hold the same pixels, so every 12-byte row must match.
    for (int row = 0; row < 2; ++row)
        QVERIFY(std::equal(expected.begin(), expected.end(), b.Pixels.begin() + row * 12));
}

void tst_BitmapEx::savesGrayThreeWide24Bit_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("one row") << 1;
    QTest::newRow("two rows") << 2;
    QTest::newRow("five rows") << 5;
}

// After ToGray the save goes back to 3 bytes per pixel, 9 padded to 12 per row, so the five-row
// file is 54 + 60 = 114 bytes.
void tst_BitmapEx::savesGrayThreeWide24Bit() {
    QFETCH(int, height);
    CBitmapEx b;
    QVERIFY(Load(b, BmpFixture::ThreeWide24(height).Bytes()));
    b.ToGray();
    QTemporaryDir dir;
    const QString path = dir.filePath("gray.bmp");
    QVERIFY(b.SaveBmp(path));
    const QByteArray f = ReadAll(path);

    QCOMPARE(f.size(), 54 + 12 * height);
    // Offsets follow the standard BMP headers: signature at 0 ('BM' read little-endian), file size
    // at 2, pixel offset at 10, width at 18, height at 22, bit count at 28 and compression at 30.
    QCOMPARE(LeU16(f, 0), std::uint16_t(0x4D42));
    QCOMPARE(LeU32(f, 2), std::uint32_t(54 + 12 * height));
    QCOMPARE(LeU32(f, 10), 54u);
    QCOMPARE(LeU32(f, 18), 3u);
    QCOMPARE(LeU32(f, 22), std::uint32_t(height));
    QCOMPARE(LeU16(f, 28), std::uint16_t(24));
    QCOMPARE(LeU32(f, 30), 0u);
    // white 254, red (76*255)>>8 = 75, blue (29*255)>>8 = 28; filler bytes zero
    const QByteArray row("\xFE\xFE\xFE\x4B\x4B\x4B\x1C\x1C\x1C\0\0\0", 12);
    for (int y = 0; y < height; ++y)
        QCOMPARE(f.mid(54 + 12 * y, 12), row);

    // back to 32 bits after the save
    QCOMPARE(b.BytesPerPixel, 4u);
    // The saved file is 24-bit, yet memory keeps the 32-bit layout, and Pixels[0] still holding
    // 254 shows the gray survives the save.
    QCOMPARE(b.RowLength, 12u);
    QCOMPARE(b.InfoHeader.BitCount, std::uint16_t(32));
    QCOMPARE(int(b.Pixels[0]), 254);
}

// Fields the loader does not use are written back as read: info size, planes, SizeImage, both
// resolutions and ClrImportant. SizeImage stays 99 even though that does not match the pixel data,
// so the saver does not recompute it.
void tst_BitmapEx::keepsHeaderFieldsAsRead() {
    BmpFixture fix = BmpFixture::ThreeWide24(1);
    fix.XPels = 1234;
    fix.YPels = 5678;
    fix.ClrImportant = 7;
    fix.SizeImage = 99;
    CBitmapEx b;
    QVERIFY(Load(b, fix.Bytes()));
    const QByteArray f = SavedBytes(b);
    QCOMPARE(LeU32(f, 14), 40u);
    QCOMPARE(LeU16(f, 26), std::uint16_t(1));
    QCOMPARE(LeU32(f, 34), 99u);
    QCOMPARE(LeU32(f, 38), 1234u);
    QCOMPARE(LeU32(f, 42), 5678u);
    QCOMPARE(LeU32(f, 50), 7u);
}

// Sends a 2 x 2 32-bit image through ToGray, SaveBmp and Qt's own BMP reader, showing that the
// file decodes elsewhere and that its rows are stored bottom-up.
void tst_BitmapEx::savedGrayReadsBackInQt() {
    BmpFixture fix;
    fix.Width = 2;
    fix.Height = 2;
    fix.BitCount = 32;
    // bottom row: opaque green, black; top row: white, (R 100, G 50, B 200)
    fix.Rows = {0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 200, 50, 100, 255};
    CBitmapEx b;
    QVERIFY(Load(b, fix.Bytes()));
    b.ToGray();
    QTemporaryDir dir;
    const QString path = dir.filePath("g.bmp");
    QVERIFY(b.SaveBmp(path));
    const QImage img(path, "BMP");
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(2, 2));
    // The first file row is the bottom one, so Qt puts it at y = 1. Green 255 weighs 150 and gives
    // (150 * 255) >> 8 = 149.
    QCOMPARE(qRed(img.pixel(0, 1)), (150 * 255) >> 8);
    QCOMPARE(qRed(img.pixel(1, 1)), 0);
    // White gives 254, not 255, because the three weights sum to 255 before the shift by 8.
    QCOMPARE(qRed(img.pixel(0, 0)), 254);
    // (7600 + 7500 + 5800) >> 8 = 20900 >> 8 = 81 for every channel.
    const int g = (76 * 100 + 150 * 50 + 29 * 200) >> 8;
    // Only the colour bits are compared, leaving out the alpha byte Qt supplies.
    QCOMPARE(img.pixel(1, 0) & 0xFFFFFF, QRgb(g << 16 | g << 8 | g));
}

// Each row gives a whole file, a pixel index into the loaded buffer and the expected blue, green,
// red and fourth bytes.
void tst_BitmapEx::loadsDepths_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("pixel"); // index of the pixel checked in the 32-bit buffer
    QTest::addColumn<QByteArray>("bgra");

    BmpFixture p8 = Valid8Bit();
    // Pixel 0 holds index 1, so it must come out as palette entry 1 (40, 50, 60) with a zero
    // fourth byte.
    QTest::newRow("8-bit palette index 1") << p8.Bytes() << 0 << QByteArray("\x28\x32\x3C\0", 4);
    QTest::newRow("8-bit palette index 0") << p8.Bytes() << 1 << QByteArray("\x0A\x14\x1E\0", 4);

    BmpFixture full = Valid8Bit();
    full.ClrUsed = 0; // 0 means a full 256-entry palette
    // The palette is 1024 zero bytes with only entry 255 set, so pixel index 255 reads 9, 8, 7
    // only if all 256 entries are read when ClrUsed is 0.
    full.Palette.assign(256 * 4, 0);
    full.Palette[255 * 4] = 9;
    full.Palette[255 * 4 + 1] = 8;
    full.Palette[255 * 4 + 2] = 7;
    full.Rows = {255, 0, 0, 0};
    QTest::newRow("8-bit full palette") << full.Bytes() << 0 << QByteArray("\x09\x08\x07\0", 4);

    BmpFixture p16;
    p16.BitCount = 16;
    // Three 2-byte pixels make 6 bytes, padded to 8 with 0xAA filler that must not show up in any
    // pixel.
    p16.Width = 3;
    // red 0x7C00, white 0x7FFF, green level 16 (0x0200), then 2 filler bytes
    p16.Rows = {0x00, 0x7C, 0xFF, 0x7F, 0x00, 0x02, 0xAA, 0xAA};
    // Each 5-bit field widens to 8 bits: 31 becomes 255 and green level 16 becomes 0x84 = 132.
    // Both results fit (v << 3) | (v >> 2).
    QTest::newRow("16-bit red widened") << p16.Bytes() << 0 << QByteArray("\0\0\xFF\0", 4);
    QTest::newRow("16-bit white widened") << p16.Bytes() << 1 << QByteArray("\xFF\xFF\xFF\0", 4);
    QTest::newRow("16-bit mid green widened") << p16.Bytes() << 2 << QByteArray("\0\x84\0\0", 4);

    BmpFixture p32;
    p32.BitCount = 32;
    p32.Width = 1;
    p32.Rows = {1, 2, 3, 4};
    // The fourth byte 4 is kept as it is, whereas the narrower depths give 0.
    QTest::newRow("32-bit copied with fourth byte") << p32.Bytes() << 0 << QByteArray("\x01\x02\x03\x04", 4);

    BmpFixture tall = BmpFixture::ThreeWide24(3);
    tall.Rows[12] = 7; // second row from the bottom, first pixel's blue
    // Rows[12] is the first byte of the second 12-byte file row. It turns up at buffer pixel 3,
    // the first pixel of the second buffer row, so the rows are not flipped.
    QTest::newRow("24-bit rows keep file order") << tall.Bytes() << 3 << QByteArray("\x07\xFF\xFF\0", 4);

    BmpFixture extra = BmpFixture::ThreeWide24(1);
    extra.OffBits = 1000; // the loader reads the pixels right after the headers
    // Three extra bytes after the pixel data are left unread, and pixel 1 is still red.
    extra.Rows.insert(extra.Rows.end(), {1, 2, 3});
    QTest::newRow("pixel offset not consulted, trailing bytes ignored")
        << extra.Bytes() << 1 << QByteArray("\0\0\xFF\0", 4);
}

// Every file must give 4 bytes per pixel and a buffer of exactly width * 4 * height bytes, with no
// padding between rows.
void tst_BitmapEx::loadsDepths() {
    QFETCH(QByteArray, file);
    QFETCH(int, pixel);
    QFETCH(QByteArray, bgra);
    CBitmapEx b;
    QVERIFY(Load(b, file));
    QCOMPARE(b.BytesPerPixel, 4u);
    QCOMPARE(b.Pixels.size(), std::size_t(b.InfoHeader.Width) * 4 * std::size_t(b.InfoHeader.Height));
    const QByteArray got(reinterpret_cast<const char*>(b.Pixels.data()) + pixel * 4, 4);
    // Comparing hex strings makes a failure print the bytes readably.
    QCOMPARE(got.toHex(), bgra.toHex());
}

// The expected gray is (76 * R + 150 * G + 29 * B) >> 8. White gives 65025 >> 8 = 254, red 19380
// >> 8 = 75, green 38250 >> 8 = 149 and the mixed row (760 + 30000 + 870) / 256 = 123.
void tst_BitmapEx::grayValues_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("gray");
    QTest::newRow("white") << 255 << 255 << 255 << 254;
    QTest::newRow("red") << 255 << 0 << 0 << 75;
    QTest::newRow("green") << 0 << 255 << 0 << 149;
    QTest::newRow("blue") << 0 << 0 << 255 << 28;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("mixed") << 10 << 200 << 30 << (76 * 10 + 150 * 200 + 29 * 30) / 256;
}

// The fourth byte starts at 0x55, so the last check shows that ToGray clears it while setting all
// three colour bytes to the same gray.
void tst_BitmapEx::grayValues() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, gray);
    BmpFixture f;
    f.BitCount = 32;
    f.Rows = {std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 0x55};
    CBitmapEx bmp;
    QVERIFY(Load(bmp, f.Bytes()));
    bmp.ToGray();
    QCOMPARE(int(bmp.Pixels[0]), gray);
    QCOMPARE(int(bmp.Pixels[1]), gray);
    QCOMPARE(int(bmp.Pixels[2]), gray);
    QCOMPARE(int(bmp.Pixels[3]), 0);
}

// Each row is a file that both LoadBmp and LoadBmpData must refuse.
void tst_BitmapEx::rejectsMalformed_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray valid = BmpFixture::ThreeWide24(2).Bytes();
    QTest::newRow("empty file") << QByteArray();
    // 53 bytes is one short of the 14-byte file header plus the 40-byte info header.
    QTest::newRow("headers cut short") << valid.left(53);
    // One byte short of the 2 * 12 = 24 bytes of padded pixel data.
    QTest::newRow("pixels one byte short") << valid.left(valid.size() - 1);
    {
        QByteArray v = Valid8Bit().Bytes();
        // The two palette entries need 8 bytes after the headers, but only 6 are there.
        QTest::newRow("palette cut short") << v.left(54 + 6);
    }
    // Starts from a loadable 3 x 2 24-bit file and changes one thing, so each row fails for one
    // reason only.
    auto with = [](auto change) {
        BmpFixture f = BmpFixture::ThreeWide24(2);
        change(f);
        return f.Bytes();
    };
    // Depths of 1, 4, 0 and 48 bits are refused, unlike the 8, 16, 24 and 32 that loadsDepths
    // accepts.
    QTest::newRow("1 bit per pixel") << with([](BmpFixture& f) { f.BitCount = 1; });
    QTest::newRow("4 bits per pixel") << with([](BmpFixture& f) { f.BitCount = 4; });
    QTest::newRow("0 bits per pixel") << with([](BmpFixture& f) { f.BitCount = 0; });
    QTest::newRow("48 bits per pixel") << with([](BmpFixture& f) { f.BitCount = 48; });
    // Compressed data is refused, both RLE8 (1) and bit fields (3).
    QTest::newRow("RLE8 compression") << with([](BmpFixture& f) {
        f.BitCount = 8;
        f.Compression = 1;
    });
    QTest::newRow("bit-field compression") << with([](BmpFixture& f) {
        f.BitCount = 32;
        f.Compression = 3;
    });
    // A negative height marks a top-down file, which is refused just like zero or negative sizes.
    QTest::newRow("top-down (negative height)") << with([](BmpFixture& f) { f.Height = -2; });
    QTest::newRow("zero height") << with([](BmpFixture& f) { f.Height = 0; });
    QTest::newRow("zero width") << with([](BmpFixture& f) { f.Width = 0; });
    QTest::newRow("negative width") << with([](BmpFixture& f) { f.Width = -3; });
    // 0x7FFFFFFF pixels of 4 bytes already overflow 32 bits, so the size arithmetic must fail
    // rather than wrap.
    QTest::newRow("sizes overflowing 32 bits") << with([](BmpFixture& f) {
        f.Width = 0x7FFFFFFF;
        f.Height = 0x7FFFFFFF;
    });
    // Each factor is small, but 0x10000 pixels of even 3 bytes make a 0x30000-byte row, and
    // 0x10000 such rows pass 2 GiB.
    QTest::newRow("row times height past 2 GiB") << with([](BmpFixture& f) {
        f.Width = 0x10000;
        f.Height = 0x10000;
    });
    // One byte off the 0x4D42 signature.
    QTest::newRow("not a BMP signature") << with([](BmpFixture& f) { f.Type = 0x4D43; });
    // Info headers of 108 and 12 bytes are refused, whereas the fixtures that load use 40.
    QTest::newRow("larger info header") << with([](BmpFixture& f) { f.InfoSize = 108; });
    QTest::newRow("core info header") << with([](BmpFixture& f) { f.InfoSize = 12; });
    {
        BmpFixture f = Valid8Bit();
        // 257 entries are more than an 8-bit index can reach.
        f.ClrUsed = 257;
        f.Palette.assign(257 * 4, 0);
        QTest::newRow("257 palette entries") << f.Bytes();
    }
    {
        BmpFixture f = Valid8Bit();
        // A count of 0xFFFFFFFF with only two entries present must be refused as well.
        f.ClrUsed = 0xFFFFFFFF;
        QTest::newRow("huge palette count") << f.Bytes();
    }
}

// The object first holds a valid image, so the checks show that a failed load, from a file or from
// memory, clears the old pixels instead of keeping them.
void tst_BitmapEx::rejectsMalformed() {
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.bmp");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    CBitmapEx fromFile;
    QVERIFY(Load(fromFile, BmpFixture::ThreeWide24(1).Bytes()));
    QVERIFY(!fromFile.LoadBmp(path));
    QVERIFY(!fromFile.HasPixels());

    CBitmapEx b;
    QVERIFY(Load(b, BmpFixture::ThreeWide24(1).Bytes()));
    QVERIFY(!Load(b, file));
    QVERIFY(!b.HasPixels());
    QCOMPARE(b.ImageSize, 0u);
    QCOMPARE(b.RowLength, 0u);
    // The three conversions run on the emptied object, and afterwards it still serializes to no
    // bytes.
    b.ToGray();
    b.To24Bit();
    b.To32Bit();
    QVERIFY(b.BmpFileBytes().empty());
}

// A 4-bit file fails to load, and SaveBmp on the still-empty object then returns false without
// creating the output file.
void tst_BitmapEx::rejectsFromFileAndSavesNothing() {
    QTemporaryDir dir;
    BmpFixture f = BmpFixture::ThreeWide24(2);
    f.BitCount = 4;
    const QString in = dir.filePath("four.bmp");
    QVERIFY(f.WriteTo(in));
    CBitmapEx b;
    QVERIFY(!b.LoadBmp(in));
    const QString out = dir.filePath("out.bmp");
    QVERIFY(!b.SaveBmp(out));
    QVERIFY(!QFile::exists(out));
}

// Bigger images put the checked pixel far into the file. For example, 101 24-bit pixels are 303
// bytes padded to 304, so 40 rows make 12160 bytes of pixels.
void tst_BitmapEx::loadsFromFile_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::newRow("24-bit within the first read") << 3 << 2 << 24;
    QTest::newRow("24-bit past the first read") << 101 << 40 << 24;
    QTest::newRow("8-bit, 16 colours, past the first read") << 300 << 9 << 8;
    QTest::newRow("32-bit past the first read") << 64 << 64 << 32;
}

// The pixel data is zero except for the last pixel of the top row, which must land in the last 4
// bytes of the loaded buffer.
void tst_BitmapEx::loadsFromFile() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    BmpFixture f;
    f.Width = width;
    f.Height = height;
    f.BitCount = std::uint16_t(bits);
    if (bits == 8) {
        f.ClrUsed = 16;
        for (int i = 0; i < 16; ++i)
            f.Palette.insert(f.Palette.end(), {std::uint8_t(i), std::uint8_t(i * 2), std::uint8_t(i * 3), 0});
    }
    // Rounds each row up to a multiple of 4 bytes: 101 * 24 / 8 = 303 and (303 + 3) & ~3 = 304,
    // while 300 8-bit pixels already fill 300.
    const int row = ((width * bits / 8) + 3) & ~3;
    f.Rows.resize(std::size_t(row * height), 0);
    // the very last pixel of the top row: index 5 or blue 5, green 10, red 15
    const int last = (height - 1) * row + (width - 1) * bits / 8;
    if (bits == 8) {
        // Index 5 picks palette entry 5, which the loop above filled with 5, 10, 15.
        f.Rows[std::size_t(last)] = 5;
    } else {
        f.Rows[std::size_t(last)] = 5;
        f.Rows[std::size_t(last + 1)] = 10;
        f.Rows[std::size_t(last + 2)] = 15;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bmp");
    QVERIFY(f.WriteTo(path));
    CBitmapEx b;
    QVERIFY(b.LoadBmp(path));
    QCOMPARE(b.Pixels.size(), std::size_t(width) * 4 * std::size_t(height));
    // The buffer keeps file order, so its last 4 bytes are the top row's last pixel.
    const std::uint8_t* p = b.Pixels.data() + b.Pixels.size() - 4;
    QCOMPARE(int(p[0]), 5);
    QCOMPARE(int(p[1]), 10);
    QCOMPARE(int(p[2]), 15);
}

// A missing file or a folder cannot be read at all, and then the 3 x 2 image loaded before is
// kept. A readable but malformed file, by contrast, clears it.
void tst_BitmapEx::unopenableFileChangesNothing() {
    QTemporaryDir dir;
    CBitmapEx b;
    QVERIFY(Load(b, BmpFixture::ThreeWide24(2).Bytes()));
    QVERIFY(!b.LoadBmp(dir.filePath("missing.bmp")));
    QVERIFY(!b.LoadBmp(dir.path())); // a folder
    QCOMPARE(b.Pixels.size(), std::size_t(24));
    QCOMPARE(b.InfoHeader.Width, 3);
}

// Saving into a folder that does not exist fails and creates nothing. The object is still left at
// 4 bytes per pixel, so a later save to a good path works.
void tst_BitmapEx::saveFailsWhenFileCannotBeCreated() {
    QTemporaryDir dir;
    CBitmapEx b;
    QVERIFY(Load(b, BmpFixture::ThreeWide24(1).Bytes()));
    const QString path = dir.filePath("no-such-folder/gray.bmp");
    QVERIFY(!b.SaveBmp(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(b.BytesPerPixel, 4u);
    QVERIFY(b.SaveBmp(dir.filePath("gray.bmp")));
}

// A default-constructed object has no pixels, so SaveBmp fails without creating a file.
void tst_BitmapEx::emptyObjectSavesNothing() {
    QTemporaryDir dir;
    CBitmapEx b;
    const QString path = dir.filePath("empty.bmp");
    QVERIFY(!b.SaveBmp(path));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(tst_BitmapEx)
#include "tst_BitmapEx.moc"

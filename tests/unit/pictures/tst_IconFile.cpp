// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/IconFile.h"
#include "support/BmpFixture.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class tst_IconFile : public QObject {
    Q_OBJECT
private slots:
    void grayPixels_data();
    void grayPixels();
    void grayLeavesSourceAndRecordsSize();
    void grayOfNothingIsNone();
    void fileLayout();
    void maskRowsPadded_data();
    void maskRowsPadded();
    void severalIcons();
    void nothingToWrite_data();
    void nothingToWrite();
    void unwritablePath();
    void qtReadsGrayIconBack_data();
    void qtReadsGrayIconBack();
};

namespace {

// Builds an icon record whose Width and Height match its image, the pairing that MakeGrayIcon is
// expected to carry over to its result.
CBoxIcon IconOf(const QImage& image) {
    CBoxIcon icon;
    icon.Image = image;
    icon.Width = image.width();
    icon.Height = image.height();
    return icon;
}

// Copies the writer's byte vector into a QByteArray so the tests can slice it with left, mid and
// right and print it with toHex.
QByteArray Bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

} // namespace

// Each row is one input pixel and the gray pixel expected for it: the integer average of red,
// green and blue with alpha kept, e.g. (30 + 60 + 90) / 3 = 60, (255 + 0 + 0) / 3 = 85 and (1 + 1
// + 2) / 3 = 1 rounded down. An average of 255 comes out as 254. A transparent pixel whose average
// is 0, such as (1 + 1 + 0) / 3, keeps its own colour.
void tst_IconFile::grayPixels_data() {
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<QRgb>("out");
    QTest::newRow("transparent black kept") << qRgba(0, 0, 0, 0) << qRgba(0, 0, 0, 0);
    QTest::newRow("opaque white to 254") << qRgba(255, 255, 255, 255) << qRgba(254, 254, 254, 255);
    QTest::newRow("opaque black") << qRgba(0, 0, 0, 255) << qRgba(0, 0, 0, 255);
    QTest::newRow("red is the plain average") << qRgba(255, 0, 0, 255) << qRgba(85, 85, 85, 255);
    QTest::newRow("alpha kept") << qRgba(30, 60, 90, 128) << qRgba(60, 60, 60, 128);
    QTest::newRow("transparent white grayed, still transparent")
        << qRgba(255, 255, 255, 0) << qRgba(254, 254, 254, 0);
    QTest::newRow("transparent near black averaging 0 kept") << qRgba(1, 1, 0, 0) << qRgba(1, 1, 0, 0);
    QTest::newRow("average rounds down") << qRgba(1, 1, 2, 255) << qRgba(1, 1, 1, 255);
}

void tst_IconFile::grayPixels() {
    QFETCH(QRgb, in);
    QFETCH(QRgb, out);
    // A second, fixed pixel shows the conversion is not limited to the first pixel: (10 + 20 + 30)
    // / 3 = 20.
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, in);
    img.setPixel(1, 0, qRgba(10, 20, 30, 255));
    const std::optional<QImage> gray = MakeGrayIcon(img);
    QVERIFY(gray);
    QCOMPARE(gray->format(), QImage::Format_ARGB32);
    // Comparing hex strings rather than QRgb values makes a failure print readable ARGB digits.
    QCOMPARE(QString::number(gray->pixel(0, 0), 16), QString::number(out, 16));
    QCOMPARE(QString::number(gray->pixel(1, 0), 16), QString::number(qRgba(20, 20, 20, 255), 16));
}

// The fill averages to (200 + 100 + 0) / 3 = 100. The source pixel is read after the conversion to
// show that the input icon is left unchanged and the result is a separate image.
void tst_IconFile::grayLeavesSourceAndRecordsSize() {
    QImage img(5, 3, QImage::Format_ARGB32);
    img.fill(qRgba(200, 100, 0, 255));
    const CBoxIcon source = IconOf(img);
    const std::optional<CBoxIcon> gray = MakeGrayIcon(source);
    QVERIFY(gray);
    QCOMPARE(gray->Width, 5);
    QCOMPARE(gray->Height, 3);
    QCOMPARE(source.Image.pixel(4, 2), qRgba(200, 100, 0, 255));
    QCOMPARE(gray->Image.pixel(4, 2), qRgba(100, 100, 100, 255));
}

void tst_IconFile::grayOfNothingIsNone() {
    // Both overloads report an empty input with an empty optional rather than with an empty image.
    QVERIFY(!MakeGrayIcon(CBoxIcon()));
    QVERIFY(!MakeGrayIcon(QImage()));
}

void tst_IconFile::fileLayout() {
    // 3 x 2: top row opaque white, transparent black, opaque red; bottom row blue, 50% green, transparent
    // white
    QImage img(3, 2, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(255, 255, 255, 255));
    img.setPixel(1, 0, qRgba(0, 0, 0, 0));
    img.setPixel(2, 0, qRgba(255, 0, 0, 255));
    img.setPixel(0, 1, qRgba(0, 0, 255, 255));
    img.setPixel(1, 1, qRgba(0, 255, 0, 128));
    img.setPixel(2, 1, qRgba(255, 255, 255, 0));
    const CBoxIcon icon = IconOf(img);
    const QByteArray f = Bytes(IconFileBytes(&icon, 1));

    // Each 32-bit colour row is 3 * 4 = 12 bytes with no padding, and each mask row's 3 bits round
    // up to one 4-byte word. The file is therefore 6 header + 16 directory + 40 info header + 24 +
    // 8 = 94 bytes.
    const int colourSize = 12 * 2, maskSize = 4 * 2;
    QCOMPARE(f.size(), 6 + 16 + 40 + colourSize + maskSize);
    // The header is a zero reserved word, type 1 and a count of one image.
    QCOMPARE(f.left(6), QByteArray("\0\0\1\0\1\0", 6));
    // directory entry
    QCOMPARE(int(std::uint8_t(f[6])), 3);
    QCOMPARE(int(std::uint8_t(f[7])), 2);
    QCOMPARE(int(std::uint8_t(f[8])), 0);
    QCOMPARE(int(std::uint8_t(f[9])), 0);
    // Planes 1 and 32 bits per pixel. The size field covers the info header plus both pixel
    // blocks, and offset 22 is just past the 6-byte header and the single 16-byte entry.
    QCOMPARE(LeU16(f, 10), std::uint16_t(1));
    QCOMPARE(LeU16(f, 12), std::uint16_t(32));
    QCOMPARE(LeU32(f, 14), std::uint32_t(40 + colourSize + maskSize));
    QCOMPARE(LeU32(f, 18), 22u);
    // info header
    QCOMPARE(LeU32(f, 22), 40u);
    QCOMPARE(LeU32(f, 26), 3u);
    // The info header height is twice the icon height, 2 * 2 = 4, because it spans the colour rows
    // and the mask rows stacked together.
    QCOMPARE(LeU32(f, 30), 4u);
    QCOMPARE(LeU16(f, 34), std::uint16_t(1));
    QCOMPARE(LeU16(f, 36), std::uint16_t(32));
    QCOMPARE(LeU32(f, 38), 0u);
    QCOMPARE(LeU32(f, 42), std::uint32_t(colourSize + maskSize));
    // The five fields after the image size must all be zero.
    QCOMPARE(f.mid(46, 16), QByteArray(16, '\0'));
    // colour rows, bottom row first, B G R A
    QCOMPARE(f.mid(62, 12).toHex(), QByteArray("ff0000ff00ff0080ffffff00"));
    QCOMPARE(f.mid(74, 12).toHex(), QByteArray("ffffffff000000000000ffff"));
    // mask rows, bottom row first: set where transparent, MSB is the leftmost pixel
    QCOMPARE(f.mid(86, 4).toHex(), QByteArray("20000000"));
    QCOMPARE(f.mid(90, 4).toHex(), QByteArray("40000000"));
}

// Mask rows are width bits rounded up to whole 32-bit words: 1 to 32 pixels take 4 bytes, 33 and
// 48 take 8, and 65 takes 12.
void tst_IconFile::maskRowsPadded_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maskRow");
    QTest::newRow("1") << 1 << 4;
    QTest::newRow("8") << 8 << 4;
    QTest::newRow("32") << 32 << 4;
    QTest::newRow("33") << 33 << 8;
    QTest::newRow("48") << 48 << 8;
    QTest::newRow("65") << 65 << 12;
}

void tst_IconFile::maskRowsPadded() {
    QFETCH(int, width);
    QFETCH(int, maskRow);
    const int height = 3;
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    const CBoxIcon icon = IconOf(img);
    const QByteArray f = Bytes(IconFileBytes(&icon, 1));
    // For width 33 this is (132 + 8) * 3 = 420 bytes. The info header records the same figure, and
    // the directory entry records it plus 40.
    const int imageSize = (width * 4 + maskRow) * height;
    QCOMPARE(f.size(), 22 + 40 + imageSize);
    QCOMPARE(LeU32(f, 42), std::uint32_t(imageSize));
    QCOMPARE(LeU32(f, 14), std::uint32_t(imageSize + 40));
    // every mask bit of a real pixel is set, the padding bits are zero
    const QByteArray mask = f.right(maskRow);
    for (int x = 0; x < maskRow * 8; ++x) {
        const bool bit = (std::uint8_t(mask[x / 8]) >> (7 - x % 8)) & 1;
        QCOMPARE(bit, x < width);
    }
}

void tst_IconFile::severalIcons() {
    QImage a(2, 2, QImage::Format_ARGB32);
    a.fill(qRgba(1, 2, 3, 255));
    QImage b(4, 1, QImage::Format_ARGB32);
    b.fill(qRgba(4, 5, 6, 255));
    const CBoxIcon icons[2] = {IconOf(a), IconOf(b)};
    const QByteArray f = Bytes(IconFileBytes(icons, 2));
    QCOMPARE(LeU16(f, 4), std::uint16_t(2));
    // A 2 x 2 image needs (2 * 4 + 4) * 2 = 24 bytes and a 4 x 1 image needs (4 * 4 + 4) * 1 = 20.
    // Two directory entries push the first image to offset 6 + 2 * 16 = 38.
    const std::uint32_t sizeA = (8 + 4) * 2, sizeB = 16 + 4;
    QCOMPARE(LeU32(f, 18), 38u);
    QCOMPARE(LeU32(f, 14), sizeA + 40);
    // The second entry starts 16 bytes after the first, so its fields sit 16 further on. Its image
    // follows the first at 38 + 40 + 24 = 102.
    QCOMPARE(LeU32(f, 16 + 18), 38 + 40 + sizeA);
    QCOMPARE(LeU32(f, 16 + 14), sizeB + 40);
    QCOMPARE(f.size(), int(38 + 40 + sizeA + 40 + sizeB));
    // The width field of the second info header reads 4, so the images are written in array order.
    QCOMPARE(LeU32(f, int(38 + 40 + sizeA) + 4), 4u);
}

// Each row is a case the writer must refuse: no count, a negative count, a null array, or an icon
// without a picture.
void tst_IconFile::nothingToWrite_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("nullArray");
    QTest::addColumn<bool>("emptyIcon");
    QTest::newRow("count 0") << 0 << false << false;
    QTest::newRow("negative count") << -1 << false << false;
    QTest::newRow("no icons") << 1 << true << false;
    QTest::newRow("icon without a picture") << 1 << false << true;
}

void tst_IconFile::nothingToWrite() {
    QFETCH(int, count);
    QFETCH(bool, nullArray);
    QFETCH(bool, emptyIcon);
    QImage img(2, 2, QImage::Format_ARGB32);
    img.fill(Qt::white);
    const CBoxIcon icon = emptyIcon ? CBoxIcon() : IconOf(img);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ico");
    QVERIFY(!SaveIconFile(path, nullArray ? nullptr : &icon, count));
    // A refused save leaves no file behind, not even an empty one.
    QVERIFY(!QFile::exists(path));
}

void tst_IconFile::unwritablePath() {
    QImage img(2, 2, QImage::Format_ARGB32);
    img.fill(Qt::white);
    const CBoxIcon icon = IconOf(img);
    QTemporaryDir dir;
    // Both a path under a missing directory and a path that is itself a directory fail, and the
    // directory is left in place.
    QVERIFY(!SaveIconFile(dir.filePath("missing/x.ico"), &icon, 1));
    QVERIFY(!SaveIconFile(dir.path(), &icon, 1));
    QVERIFY(QFileInfo(dir.path()).isDir());
}

// The sizes include a 1 x 1 icon and widths whose mask rows need padding, so the reader must agree
// with the writer's row layout.
void tst_IconFile::qtReadsGrayIconBack_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("16 x 16") << QSize(16, 16);
    QTest::newRow("32 x 32") << QSize(32, 32);
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("33 x 7, padded mask rows") << QSize(33, 7);
    QTest::newRow("48 x 32") << QSize(48, 32);
}

void tst_IconFile::qtReadsGrayIconBack() {
    QFETCH(QSize, size);
    const int w = size.width(), h = size.height();
    // a transparent frame, an opaque white inside, a red bottom-left and a half-transparent
    // blue top-right corner
    QImage img(size, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            img.setPixel(x, y, qRgba(255, 255, 255, 255));
    img.setPixel(0, h - 1, qRgba(255, 0, 0, 255));
    img.setPixel(w - 1, 0, qRgba(0, 0, 255, 100));
    // The icon is grayed before saving, so the expected values are gray ones: 254 for white, and
    // 85 for both pure red and pure blue.
    const std::optional<CBoxIcon> gray = MakeGrayIcon(IconOf(img));
    QVERIFY(gray);
    QTemporaryDir dir;
    const QString path = dir.filePath("1274607096_Desktop_GSC.ico");
    QVERIFY(SaveIconFile(path, &*gray, 1));

    QImageReader reader(path, "ico");
    QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), size);
    back = back.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Inside the frame the pixel must be opaque 254. On the frame it must be fully
            // transparent, and only its alpha is checked.
            QRgb want = (x > 0 && y > 0 && x < w - 1 && y < h - 1) ? qRgba(254, 254, 254, 255) : 0;
            if (x == w - 1 && y == 0)
                want = qRgba(85, 85, 85, 100); // set last, so it wins in a 1 x 1 icon
            else if (x == 0 && y == h - 1)
                want = qRgba(85, 85, 85, 255);
            const QRgb got = back.pixel(x, y);
            const QString where = QString("pixel %1,%2: %3").arg(x).arg(y).arg(got, 8, 16);
            // Alpha must match exactly even for the half-transparent corner. Only the colour level
            // gets a tolerance.
            QVERIFY2(qAlpha(got) == qAlpha(want), qPrintable(where));
            if (qAlpha(want) == 0)
                continue;
            // the reader keeps half-transparent pixels premultiplied, which may cost one step
            const int tolerance = qAlpha(want) == 255 ? 0 : 1;
            // Every visible pixel read back must be gray, with red equal to green and blue, and
            // within the tolerance of the expected level.
            QVERIFY2(std::abs(qRed(got) - qRed(want)) <= tolerance && qRed(got) == qGreen(got) &&
                         qGreen(got) == qBlue(got),
                     qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(tst_IconFile)
#include "tst_IconFile.moc"

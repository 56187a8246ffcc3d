// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/BoxPictures.h"
#include "pictures/GrayCopy.h"
#include "support/BmpFixture.h"
#include "support/BoxPicturesOf.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// Qt Test slots for MakeGrayCopy. It takes the on-line picture's name, path, kind and loaded icon
// plus a target folder, and reports the gray off-line copy's name, path and icon and whether it
// was written.
class tst_GrayCopy : public QObject {
    Q_OBJECT
private slots:
    void init();
    void iconCopy();
    void iconCopyWithoutIcon_data();
    void iconCopyWithoutIcon();
    void iconWriteFails();
    void bitmapCopy();
    void unreadableBitmapWritesNothing_data();
    void unreadableBitmapWritesNothing();
    void bitmapWriteFailsKeepsName();
    void namesThatLeaveTheFolder_data();
    void namesThatLeaveTheFolder();

private:
    // Recreated in init, so every slot starts with a fresh root holding only an empty Pictures
    // folder.
    std::unique_ptr<QTemporaryDir> Dir;
    QString Pictures;
    // Lists every entry of the root, hidden ones included, sorted by name, to show that nothing
    // was written outside Pictures.
    QStringList Listing() const {
        return QDir(Dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

namespace {

// A 4 x 4 opaque white icon with a transparent corner, so both the gray values and the kept alpha
// can be checked.
CBoxIcon SampleIcon() {
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(qRgba(255, 255, 255, 255));
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));
    CBoxIcon icon;
    icon.Image = img;
    icon.Width = 4;
    icon.Height = 4;
    return icon;
}

} // namespace

// Runs before each slot.
void tst_GrayCopy::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    QVERIFY(QDir(Dir->path()).mkdir("Pictures"));
    Pictures = Dir->path() + "/Pictures/";
}

// The copy's name puts _GSC before the ending. White turns 254 in the result, while the icon
// passed in stays 255.
void tst_GrayCopy::iconCopy() {
    const CBoxIcon icon = SampleIcon();
    const CGrayCopyResult r =
        MakeGrayCopy("1274607096_Desktop.ico", Pictures + "1274607096_Desktop.ico", 1, icon, Pictures);
    QCOMPARE(r.OffLinePicFile, QString("1274607096_Desktop_GSC.ico"));
    QCOMPARE(r.OffLinePicPath, Pictures + "1274607096_Desktop_GSC.ico");
    QVERIFY(r.Written);
    QCOMPARE(r.OffLineIcon.Width, 4);
    QCOMPARE(r.OffLineIcon.Image.pixel(2, 2), qRgba(254, 254, 254, 255));
    QCOMPARE(icon.Image.pixel(2, 2), qRgba(255, 255, 255, 255));

    // Icon file layout: one image counted at offset 4 and 32 bits at 12. The image data starts at
    // 22, right after the 6-byte header and one 16-byte entry.
    const QByteArray f = ReadAll(r.OffLinePicPath);
    QCOMPARE(LeU16(f, 4), std::uint16_t(1));
    QCOMPARE(LeU16(f, 12), std::uint16_t(32));
    QCOMPARE(LeU32(f, 18), 22u);

    // and it loads as the box's off-line icon
    CMonitorBox box(nullptr, 0);
    box.OffLinePicPath = r.OffLinePicPath;
    LoadBoxPictures(box);
    QCOMPARE(box.PicTypeOffLine, 1);
    QCOMPARE(box.OffLineIcon.Width, 4);
    QCOMPARE(box.OffLineIcon.Image.convertToFormat(QImage::Format_ARGB32).pixel(1, 1),
             qRgba(254, 254, 254, 255));
    QCOMPARE(qAlpha(box.OffLineIcon.Image.pixel(0, 0)), 0);
}

void tst_GrayCopy::iconCopyWithoutIcon_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("named icon that did not load") << "lan.ico";
    QTest::newRow("emptied on-line picture") << "";
}

// For kind 1 the copy is made from the icon passed in. With a null icon nothing is written and
// every field stays empty, even when a name is given.
void tst_GrayCopy::iconCopyWithoutIcon() {
    QFETCH(QString, name);
    const CGrayCopyResult r =
        MakeGrayCopy(name, name.isEmpty() ? QString() : Pictures + name, 1, CBoxIcon(), Pictures);
    QVERIFY(r.OffLinePicFile.isEmpty());
    QVERIFY(r.OffLinePicPath.isEmpty());
    QVERIFY(r.OffLineIcon.IsNull());
    QVERIFY(!r.Written);
    QVERIFY(QDir(Pictures).isEmpty());
}

// When the target folder does not exist, the icon copy reports nothing at all and no folder is
// created.
void tst_GrayCopy::iconWriteFails() {
    const QString missing = Dir->path() + "/NoPictures/";
    const CGrayCopyResult r = MakeGrayCopy("lan.ico", missing + "lan.ico", 1, SampleIcon(), missing);
    QVERIFY(r.OffLinePicFile.isEmpty());
    QVERIFY(r.OffLinePicPath.isEmpty());
    QVERIFY(r.OffLineIcon.IsNull());
    QVERIFY(!r.Written);
    QCOMPARE(Listing(), QStringList{"Pictures"});
}

// For kind 0 the source is read from its path and written back as 24-bit gray, and the result
// holds no icon.
void tst_GrayCopy::bitmapCopy() {
    const int height = 3;
    QVERIFY(BmpFixture::ThreeWide24(height).WriteTo(Pictures + "router.bmp"));
    const CGrayCopyResult r = MakeGrayCopy("router.bmp", Pictures + "router.bmp", 0, CBoxIcon(), Pictures);
    QCOMPARE(r.OffLinePicFile, QString("router_GSC.bmp"));
    QCOMPARE(r.OffLinePicPath, Pictures + "router_GSC.bmp");
    QVERIFY(r.Written);
    QVERIFY(r.OffLineIcon.IsNull());
    const QByteArray f = ReadAll(r.OffLinePicPath);
    QCOMPARE(f.size(), 54 + 12 * height);
    QCOMPARE(LeU32(f, 10), 54u);
    QCOMPARE(LeU16(f, 28), std::uint16_t(24));
    for (int y = 0; y < height; ++y) {
        const QByteArray row = f.mid(54 + 12 * y, 12);
        QCOMPARE(row.left(3), QByteArray("\xFE\xFE\xFE"));
        QCOMPARE(row.mid(3, 3), QByteArray("\x4B\x4B\x4B"));
        // Each pixel's three bytes must be equal.
        for (int x = 0; x < 3; ++x)
            QVERIFY(row[x * 3] == row[x * 3 + 1] && row[x * 3] == row[x * 3 + 2]);
    }
    // the source stays as it was
    QCOMPARE(ReadAll(Pictures + "router.bmp"), BmpFixture::ThreeWide24(height).Bytes());
}

void tst_GrayCopy::unreadableBitmapWritesNothing_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing file") << QByteArray();
    BmpFixture mono = BmpFixture::ThreeWide24(2);
    mono.BitCount = 1;
    QTest::newRow("1 bit per pixel") << mono.Bytes();
    QTest::newRow("truncated") << BmpFixture::ThreeWide24(2).Bytes().left(60);
}

// An unreadable source, whether missing, 1-bit or cut short, writes no _GSC file and leaves the
// name and path empty.
void tst_GrayCopy::unreadableBitmapWritesNothing() {
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) {
        QFile f(Pictures + "bad.bmp");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const CGrayCopyResult r = MakeGrayCopy("bad.bmp", Pictures + "bad.bmp", 0, CBoxIcon(), Pictures);
    QVERIFY(r.OffLinePicFile.isEmpty());
    QVERIFY(r.OffLinePicPath.isEmpty());
    QVERIFY(!r.Written);
    QVERIFY(!QFile::exists(Pictures + "bad_GSC.bmp"));
}

// Unlike the icon case, a failed bitmap write still reports the name and path it tried.
void tst_GrayCopy::bitmapWriteFailsKeepsName() {
    QVERIFY(BmpFixture::ThreeWide24(1).WriteTo(Pictures + "a.bmp"));
    const QString missing = Dir->path() + "/NoPictures/";
    const CGrayCopyResult r = MakeGrayCopy("a.bmp", Pictures + "a.bmp", 0, CBoxIcon(), missing);
    QCOMPARE(r.OffLinePicFile, QString("a_GSC.bmp"));
    QCOMPARE(r.OffLinePicPath, missing + "a_GSC.bmp");
    QVERIFY(!r.Written);
    QVERIFY(!QFile::exists(r.OffLinePicPath));
}

// Names with a folder part, a backslash or a control character must be refused, whatever the kind.
void tst_GrayCopy::namesThatLeaveTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("parent folder, bitmap") << "../escape.bmp" << 0;
    QTest::newRow("parent folder, icon") << "../escape.ico" << 1;
    QTest::newRow("sub-folder") << "sub/x.bmp" << 0;
    QTest::newRow("backslash") << "..\\x.ico" << 1;
    QTest::newRow("control character") << QString("x\ny.bmp") << 0;
}

void tst_GrayCopy::namesThatLeaveTheFolder() {
    QFETCH(QString, name);
    QFETCH(int, type);
    // a readable source is at hand either way
    QVERIFY(BmpFixture::ThreeWide24(1).WriteTo(Dir->path() + "/source.bmp"));
    // The source path itself is readable and lies outside Pictures, so only the name decides the
    // outcome.
    const CGrayCopyResult r = MakeGrayCopy(name, Dir->path() + "/source.bmp", type, SampleIcon(), Pictures);
    QVERIFY(r.OffLinePicFile.isEmpty());
    QVERIFY(r.OffLinePicPath.isEmpty());
    QVERIFY(!r.Written);
    // Only the Pictures folder and the source sit in the root, and Pictures stays empty.
    QCOMPARE(Listing(), (QStringList{"Pictures", "source.bmp"}));
    QVERIFY(QDir(Pictures).isEmpty());
}

QTEST_GUILESS_MAIN(tst_GrayCopy)
#include "tst_GrayCopy.moc"

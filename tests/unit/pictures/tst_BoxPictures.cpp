// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/BoxPictures.h"
#include "pictures/IconFile.h"
#include "support/BmpFixture.h"
#include "support/BoxPicturesOf.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Qt Test slots for the box picture loaders. PictureTypeFromPath picks icon (1) or bitmap (0),
// LoadBoxPictures fills a CMonitorBox's on-line and off-line slots, and LoadIconPicture and
// LoadPreviewPicture load single pictures. All slots share the files made once in initTestCase.
class tst_BoxPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typeFromPath_data();
    void typeFromPath();
    void loadsBothKinds_data();
    void loadsBothKinds();
    void missingOrBrokenPictures_data();
    void missingOrBrokenPictures();
    void firstImageOfIcon();
    void reloadReleasesPrevious();
    void reloadAfterSwitchingKinds();
    void previewPicture_data();
    void previewPicture();

private:
    // Kept for the whole run, so the files made in initTestCase stay on disk for every slot.
    QTemporaryDir Dir;
    QString IconPath;   // 24 x 16, opaque green with one transparent corner
    QString BitmapPath; // 3 x 2 24-bit
    // The folder path with a trailing slash, so file names can be appended directly.
    QString Pictures;
};

// Besides one good icon and one good bitmap, builds files whose content disagrees with their
// ending. It also writes a compressed bitmap with only 3 data bytes, junk that starts with the BM
// signature, and an empty icon.
void tst_BoxPictures::initTestCase() {
    QVERIFY(Dir.isValid());
    Pictures = Dir.path() + "/";
    QImage icon(24, 16, QImage::Format_ARGB32);
    icon.fill(qRgba(0, 200, 0, 255));
    // The one transparent corner lets the tests check that icon alpha survives loading.
    icon.setPixel(0, 0, qRgba(0, 0, 0, 0));
    IconPath = Pictures + "LAN.ICO";
    QVERIFY(icon.save(IconPath, "ICO"));
    BitmapPath = Pictures + "net.bmp";
    QVERIFY(BmpFixture::ThreeWide24(2).WriteTo(BitmapPath));

    // The contents are swapped against the endings, so these files show that a picture loads only
    // when its ending and its content agree.
    QVERIFY(BmpFixture::ThreeWide24(2).WriteTo(Pictures + "bitmap-named.ico"));
    QVERIFY(QFile::copy(IconPath, Pictures + "icon-named.bmp"));
    BmpFixture rle = BmpFixture::ThreeWide24(2);
    rle.BitCount = 8;
    rle.Compression = 1;
    rle.Rows = {0xFF, 0xFF, 0xFF};
    QVERIFY(rle.WriteTo(Pictures + "broken-rle.bmp"));
    QFile junk(Pictures + "junk.bmp");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("BM this is not a picture");
    junk.close();
    QFile empty(Pictures + "empty.ico");
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
}

// "bmp" in any letter case as the last three characters gives bitmap (0). Other endings, an empty
// path and "bmp" earlier in the name give icon (1).
void tst_BoxPictures::typeFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::newRow("ico") << "/p/a.ico" << 1;
    QTest::newRow("upper-case ICO") << "/p/LAN.ICO" << 1;
    QTest::newRow("bmp") << "/p/a.bmp" << 0;
    QTest::newRow("mixed-case BmP") << "/p/a.BmP" << 0;
    QTest::newRow("other ending is an icon") << "/p/a.png" << 1;
    QTest::newRow("empty is an icon") << "" << 1;
    // No dot is needed, because "axbmp" still ends in bmp.
    QTest::newRow("only the last three characters count") << "/p/axbmp" << 0;
    QTest::newRow("bmp earlier in the name") << "/p/a.bmp.ico" << 1;
}

void tst_BoxPictures::typeFromPath() {
    QFETCH(QString, path);
    QFETCH(int, type);
    QCOMPARE(PictureTypeFromPath(path), type);
}

// The stored kinds 0, 1 and the out-of-range 7 must all be replaced by the kind the path gives.
void tst_BoxPictures::loadsBothKinds_data() {
    QTest::addColumn<int>("storedType");
    QTest::newRow("stored kinds 0") << 0;
    QTest::newRow("stored kinds 1") << 1;
    QTest::newRow("stored kinds out of range") << 7;
}

// The on-line path is the icon and the off-line path is the bitmap. In each case the slot of the
// other kind stays null, with the icon width left at 0.
void tst_BoxPictures::loadsBothKinds() {
    QFETCH(int, storedType);
    CMonitorBox box(nullptr, 0);
    box.PicTypeOnLine = storedType;
    box.PicTypeOffLine = storedType;
    box.OnLinePicPath = IconPath;
    box.OffLinePicPath = BitmapPath;
    LoadBoxPictures(box);

    QCOMPARE(box.PicTypeOnLine, 1);
    QVERIFY(!box.OnLineIcon.IsNull());
    QCOMPARE(box.OnLineIcon.Width, 24);
    QCOMPARE(box.OnLineIcon.Height, 16);
    QCOMPARE(box.OnLineIcon.Image.pixel(5, 5), qRgba(0, 200, 0, 255));
    QCOMPARE(qAlpha(box.OnLineIcon.Image.pixel(0, 0)), 0);
    QVERIFY(box.OnLineBitmap.IsNull());

    QCOMPARE(box.PicTypeOffLine, 0);
    QVERIFY(!box.OffLineBitmap.IsNull());
    QCOMPARE(box.OffLineBitmap.Image.size(), QSize(3, 2));
    // The middle pixel of the row is red, compared with the alpha byte masked off.
    QCOMPARE(box.OffLineBitmap.Image.pixel(1, 0) & 0xFFFFFF, QRgb(0xFF0000));
    QVERIFY(box.OffLineIcon.IsNull());
    QCOMPARE(box.OffLineIcon.Width, 0);
}

// Every row names a file from which nothing must load.
void tst_BoxPictures::missingOrBrokenPictures_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("icon not in the folder") << "absent.ico";
    QTest::newRow("bitmap not in the folder") << "absent.bmp";
    QTest::newRow("no file name") << "";
    QTest::newRow("folder itself") << ".";
    QTest::newRow("BMP content named .ico") << "bitmap-named.ico";
    QTest::newRow("ICO content named .bmp") << "icon-named.bmp";
    QTest::newRow("compressed bitmap with broken data") << "broken-rle.bmp";
    QTest::newRow("junk named .bmp") << "junk.bmp";
    QTest::newRow("empty icon file") << "empty.ico";
}

// Good pictures are loaded first, so the second call shows that a failed load clears them. The
// kinds are preset to 0 so the result shows they become 1, even for names ending in .bmp.
void tst_BoxPictures::missingOrBrokenPictures() {
    QFETCH(QString, file);
    CMonitorBox box(nullptr, 0);
    box.OnLinePicPath = IconPath;
    box.OffLinePicPath = BitmapPath;
    LoadBoxPictures(box);
    QVERIFY(!box.OnLineIcon.IsNull());
    QVERIFY(!box.OffLineBitmap.IsNull());

    // An empty name becomes a null path rather than the bare folder path.
    box.OnLinePicPath = file.isEmpty() ? QString() : Pictures + file;
    box.OffLinePicPath = box.OnLinePicPath;
    box.PicTypeOnLine = 0;
    box.PicTypeOffLine = 0;
    LoadBoxPictures(box);
    // nothing drawn: kind icon, no icon, no bitmap
    QCOMPARE(box.PicTypeOnLine, 1);
    QCOMPARE(box.PicTypeOffLine, 1);
    QVERIFY(box.OnLineIcon.IsNull());
    QVERIFY(box.OffLineIcon.IsNull());
    // The icon size is reset to 0 as well, not left at the 24 x 16 loaded before.
    QCOMPARE(box.OnLineIcon.Width, 0);
    QCOMPARE(box.OnLineIcon.Height, 0);
    QVERIFY(box.OnLineBitmap.IsNull());
    QVERIFY(box.OffLineBitmap.IsNull());
}

// Writes a two-image icon, 16 then 32 pixels, and checks that LoadIconPicture takes the first
// image rather than the larger one.
void tst_BoxPictures::firstImageOfIcon() {
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(qRgba(255, 0, 0, 255));
    QImage big(32, 32, QImage::Format_ARGB32);
    big.fill(qRgba(0, 0, 255, 255));
    CBoxIcon icons[2];
    icons[0].Image = small;
    icons[1].Image = big;
    const QString path = Pictures + "two.ico";
    QVERIFY(SaveIconFile(path, icons, 2));
    CBoxIcon icon;
    QVERIFY(LoadIconPicture(path, icon));
    QCOMPARE(icon.Width, 16);
    QCOMPARE(icon.Height, 16);
    QCOMPARE(icon.Image.pixel(3, 3), qRgba(255, 0, 0, 255));
}

// Relies on QImage sharing: a copy taken from the box is not detached while the box still holds
// the same data. isDetached turning true shows that the box let go of it.
void tst_BoxPictures::reloadReleasesPrevious() {
    CMonitorBox box(nullptr, 0);
    box.OnLinePicPath = IconPath;
    box.OffLinePicPath = BitmapPath;
    LoadBoxPictures(box);
    QImage firstIcon = box.OnLineIcon.Image;
    QImage firstBitmap = box.OffLineBitmap.Image;
    QVERIFY(!firstIcon.isDetached()); // shared with the box
    QVERIFY(!firstBitmap.isDetached());

    LoadBoxPictures(box);
    // the box now holds fresh pictures and no longer the first ones
    QVERIFY(firstIcon.isDetached());
    QVERIFY(firstBitmap.isDetached());
    // The second load gives a new image, even from the same file.
    QVERIFY(box.OnLineIcon.Image.cacheKey() != firstIcon.cacheKey());
    QVERIFY(!box.OnLineIcon.IsNull());
    QVERIFY(!box.OffLineBitmap.IsNull());

    // A reload that fails also releases the picture loaded before.
    QImage secondIcon = box.OnLineIcon.Image;
    box.OnLinePicPath = Pictures + "absent.ico";
    box.OffLinePicPath = Pictures + "absent.bmp";
    LoadBoxPictures(box);
    QVERIFY(secondIcon.isDetached());
    QVERIFY(box.OnLineIcon.IsNull());
    QVERIFY(box.OffLineBitmap.IsNull());
}

// Swapping the paths swaps the kinds, and the slot of each old kind is emptied rather than kept
// beside the new picture.
void tst_BoxPictures::reloadAfterSwitchingKinds() {
    CMonitorBox box(nullptr, 0);
    box.OnLinePicPath = BitmapPath;
    box.OffLinePicPath = IconPath;
    LoadBoxPictures(box);
    QCOMPARE(box.PicTypeOnLine, 0);
    QCOMPARE(box.PicTypeOffLine, 1);
    QImage oldBitmap = box.OnLineBitmap.Image;
    QImage oldIcon = box.OffLineIcon.Image;

    std::swap(box.OnLinePicPath, box.OffLinePicPath);
    LoadBoxPictures(box);
    QCOMPARE(box.PicTypeOnLine, 1);
    QCOMPARE(box.PicTypeOffLine, 0);
    QVERIFY(box.OnLineBitmap.IsNull());
    QVERIFY(box.OffLineIcon.IsNull());
    QVERIFY(oldBitmap.isDetached());
    QVERIFY(oldIcon.isDetached());
}

// Each row gives the resulting kind and whether an icon or a bitmap is held afterwards.
void tst_BoxPictures::previewPicture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("bitmap");
    QTest::newRow("icon, any case") << "LAN.ICO" << 1 << true << false;
    QTest::newRow("bitmap") << "net.bmp" << 0 << false << true;
    QTest::newRow("broken bitmap") << "junk.bmp" << 1 << false << false;
    QTest::newRow("other ending loads nothing") << "LAN.png" << 1 << false << false;
    QTest::newRow("no name") << "" << 1 << false << false;
}

// Each row first previews net.bmp, so the second call must also drop that bitmap when it loads
// something else or nothing.
void tst_BoxPictures::previewPicture() {
    QFETCH(QString, file);
    QFETCH(int, type);
    QFETCH(bool, icon);
    QFETCH(bool, bitmap);
    // an icon file under a name the preview does not take
    QVERIFY(QFile::exists(Pictures + "LAN.png") || QFile::copy(IconPath, Pictures + "LAN.png"));
    std::int32_t kind = 0;
    CBoxIcon ico;
    CKBitmap bmp;
    LoadPreviewPicture(Pictures + "net.bmp", kind, ico, bmp);
    // The .png copy holds a real icon, yet nothing loads from it, so the preview goes by the
    // file's ending.
    LoadPreviewPicture(file.isEmpty() ? QString() : Pictures + file, kind, ico, bmp);
    QCOMPARE(kind, type);
    QCOMPARE(!ico.IsNull(), icon);
    QCOMPARE(!bmp.IsNull(), bitmap);
    // Width is reset to 0 whenever no icon is held.
    QCOMPARE(ico.Width, icon ? 24 : 0);
}

QTEST_GUILESS_MAIN(tst_BoxPictures)
#include "tst_BoxPictures.moc"

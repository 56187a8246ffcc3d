// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigFile.h"
#include "config/Skins.h"
#include "pictures/BoxPictures.h"
#include "pictures/IconFile.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

// The pictures and Default skin that the build lays beside the program for the first start.
class tst_FirstRunPictures : public QObject {
    Q_OBJECT

    QString Bin;

    // Reads every image of an icon file with the format fixed to ico rather than guessed from
    // content. Each image is converted to ARGB32 so pixels compare alike, and reading stops at the
    // first image it cannot reach.
    static std::vector<QImage> AllImages(const QString& path) {
        std::vector<QImage> images;
        QImageReader reader(path, "ico");
        reader.setDecideFormatFromContent(false);
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (!reader.jumpToImage(i))
                break;
            images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
        }
        return images;
    }

private slots:
    // The build output folder comes from PYLARIX_BIN_DIR, and without it every path below would be
    // wrong, so the run fails at once.
    void initTestCase() {
        Bin = qEnvironmentVariable("PYLARIX_BIN_DIR");
        QVERIFY2(!Bin.isEmpty(), "PYLARIX_BIN_DIR not set");
    }

    // The colour icon must hold square images of 64, 48, 32, 24 and 16 in that order. Its first
    // and largest image must be a coloured drawing on transparency.
    void onLinePictureHoldsEverySizeLargestFirst() {
        const std::vector<QImage> images = AllImages(Bin + "/Pictures/1274607096_Desktop.ico");
        std::vector<int> sizes;
        for (const QImage& image : images) {
            QCOMPARE(image.width(), image.height());
            sizes.push_back(image.width());
        }
        QCOMPARE(sizes, (std::vector<int>{64, 48, 32, 24, 16}));
        // What a box shows is the first image.
        CBoxIcon icon;
        QVERIFY(LoadIconPicture(Bin + "/Pictures/1274607096_Desktop.ico", icon));
        QCOMPARE(QSize(icon.Width, icon.Height), QSize(64, 64));

        // A drawing in colour on a transparent ground.
        const QImage& big = images.front();
        // Of the 4096 pixels at 64 x 64, more than 256 must be fully transparent and more than 512
        // opaque with unequal channels, that is, not gray.
        int transparent = 0;
        int coloured = 0;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x) {
                const QRgb p = big.pixel(x, y);
                transparent += qAlpha(p) == 0;
                coloured += qAlpha(p) == 255 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p));
            }
        QVERIFY2(transparent > 64 * 4, qPrintable(QString::number(transparent)));
        QVERIFY2(coloured > 64 * 8, qPrintable(QString::number(coloured)));
    }

    // Each shipped gray image must match MakeGrayIcon applied to the colour image at the same
    // index.
    void offLinePictureIsTheGrayCopy() {
        const std::vector<QImage> colour = AllImages(Bin + "/Pictures/1274607096_Desktop.ico");
        const std::vector<QImage> gray = AllImages(Bin + "/Pictures/1274607096_Desktop_bw.ico");
        QCOMPARE(gray.size(), colour.size());
        QVERIFY(!gray.empty());
        for (std::size_t i = 0; i < gray.size(); ++i) {
            const std::optional<QImage> expected = MakeGrayIcon(colour[i]);
            QVERIFY(expected);
            QCOMPARE(gray[i].size(), colour[i].size());
            for (int y = 0; y < gray[i].height(); ++y)
                for (int x = 0; x < gray[i].width(); ++x) {
                    const QRgb p = gray[i].pixel(x, y);
                    const QRgb e = expected->pixel(x, y);
                    // The image reader hands out premultiplied pixels: a partly transparent one
                    // comes back only to within the step its alpha allows.
                    const int alpha = qAlpha(e);
                    // A premultiplied channel comes back in steps of about 255 / alpha, so at
                    // alpha 128 the slack is 255 / 128 + 1 = 2. Fully transparent and fully opaque
                    // pixels must match exactly.
                    const int slack = alpha == 0 || alpha == 255 ? 0 : 255 / alpha + 1;
                    const bool same = qAlpha(p) == alpha && qAbs(qRed(p) - qRed(e)) <= slack &&
                                      qAbs(qGreen(p) - qGreen(e)) <= slack &&
                                      qAbs(qBlue(p) - qBlue(e)) <= slack;
                    if (!same)
                        QFAIL(qPrintable(QString("image %1 pixel %2,%3 is %4, expected %5")
                                             .arg(i)
                                             .arg(x)
                                             .arg(y)
                                             .arg(p, 8, 16, QChar('0'))
                                             .arg(e, 8, 16, QChar('0'))));
                    // Every pixel that is not fully transparent must also be neutral gray.
                    QVERIFY(alpha == 0 || (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)));
                }
        }
    }

    // Writes the first-start settings into a temporary folder and compares box 0's colours and
    // picture names with those in Default.ini.
    void defaultSkinIsTheFirstStartLook() {
        // The look of a new monitor is the look of the first start's monitor.
        QTemporaryDir dir;
        CIniFile config(dir.filePath("PylarixA.ini"));
        CIniFile mainIni(dir.filePath("Main.ini"));
        QVERIFY(WriteFirstStart(config, mainIni));
        const QString box = BoxSectionName(0);

        const CSkin skin = ReadSkin(CIniFile(Bin + "/Skins/Default.ini"));
        QCOMPARE(skin.OnLineBoxColor, config.ReadUInt(box, "OnLineBoxColor"));
        QCOMPARE(skin.OffLineBoxColor, config.ReadUInt(box, "OffLineBoxColor"));
        QCOMPARE(skin.OnLineTextColor, config.ReadUInt(box, "OnLineTextColor"));
        QCOMPARE(skin.OffLineTextColor, config.ReadUInt(box, "OffLineTextColor"));
        QCOMPARE(skin.OnLinePicFile, config.ReadString(box, "OnLinePicFile"));
        QCOMPARE(skin.OffLinePicFile, config.ReadString(box, "OffLinePicFile"));
        // Fixed values are pinned too, so the skin and the first-start settings cannot change
        // together unnoticed.
        QCOMPARE(skin.OnLineBoxColor, 16699845u);
        QCOMPARE(skin.OffLinePicFile, QString("1274607096_Desktop_bw.ico"));
    }
};

QTEST_GUILESS_MAIN(tst_FirstRunPictures)
#include "tst_FirstRunPictures.moc"

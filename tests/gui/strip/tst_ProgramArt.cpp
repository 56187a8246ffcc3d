// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/ProgramArt.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

// Registering ArtPicture as a metatype lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(ArtPicture)

// Every picture of the program must exist in the resources and draw something at the sizes it
// is shown at: a missing file, a broken drawing or an absent SVG reader leaves an empty picture.
class tst_ProgramArt : public QObject {
    Q_OBJECT
private slots:
    void drawsAtItsSizes_data();
    void drawsAtItsSizes();
};

void tst_ProgramArt::drawsAtItsSizes_data() {
    QTest::addColumn<ArtPicture>("picture");
    QTest::addColumn<int>("size");
    // The program and tray pictures are tested at several sizes and every other picture at 16
    // only, with each size becoming its own row.
    const struct {
        const char* Name;
        ArtPicture Picture;
        QList<int> Sizes;
    } pictures[] = {
        {"program", ArtPicture::Program, {16, 32, 48}},
        {"tray", ArtPicture::Tray, {16, 22, 32}},
        {"about", ArtPicture::About, {16}},
        {"help", ArtPicture::Help, {16}},
        {"radio on", ArtPicture::RadioOn, {16}},
        {"radio off", ArtPicture::RadioOff, {16}},
        {"show", ArtPicture::Show, {16}},
        {"logs", ArtPicture::Logs, {16}},
        {"backup", ArtPicture::Backup, {16}},
        {"restore", ArtPicture::Restore, {16}},
        {"reset", ArtPicture::Reset, {16}},
        {"properties", ArtPicture::Properties, {16}},
        {"exit", ArtPicture::Exit, {16}},
        {"test button", ArtPicture::TestButton, {16}},
        {"ok button", ArtPicture::OkButton, {16}},
        {"cancel button", ArtPicture::CancelButton, {16}},
        {"apply button", ArtPicture::ApplyButton, {16}},
        {"share", ArtPicture::Share, {16}},
        {"web", ArtPicture::Web, {16}},
        {"ftp", ArtPicture::Ftp, {16}},
        {"ping", ArtPicture::Ping, {16}},
        {"trace route", ArtPicture::TraceRoute, {16}},
        {"remote desktop", ArtPicture::RemoteDesktop, {16}},
        {"net message", ArtPicture::NetMessage, {16}},
        {"move left", ArtPicture::MoveLeft, {16}},
        {"move right", ArtPicture::MoveRight, {16}},
        {"move up", ArtPicture::MoveUp, {16}},
        {"move down", ArtPicture::MoveDown, {16}},
        {"duplicate", ArtPicture::Duplicate, {16}},
        {"add monitor", ArtPicture::AddMonitor, {16}},
        {"edit monitor", ArtPicture::EditMonitor, {16}},
        {"remove monitor", ArtPicture::RemoveMonitor, {16}},
        {"send button", ArtPicture::SendButton, {16}},
    };
    for (const auto& p : pictures) {
        // A row name joins the picture name and the size, such as "tray 22".
        for (int size : p.Sizes)
            QTest::newRow(QByteArray(p.Name) + " " + QByteArray::number(size)) << p.Picture << size;
    }
}

void tst_ProgramArt::drawsAtItsSizes() {
    QFETCH(ArtPicture, picture);
    QFETCH(int, size);
    // The path is checked first, so a missing resource fails with its path instead of as an empty
    // image.
    QVERIFY2(QFile::exists(ArtPath(picture)), qPrintable(ArtPath(picture)));
    // Converting to ARGB32 gives every source format a real alpha channel, so qAlpha below reads
    // the same way for all of them.
    const QImage image = ArtIcon(picture).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    // The pixmap must come back at exactly the size asked for, not a smaller one.
    QCOMPARE(image.size(), QSize(size, size));
    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // A pixel with alpha above 128 counts as drawn, and only alpha 0 counts as
            // transparent. Half-covered edge pixels count as neither.
            opaque += alpha > 128 ? 1 : 0;
            transparent += alpha == 0 ? 1 : 0;
        }
    }
    // Something is drawn, and it is a picture, not a filled square.
    QVERIFY2(opaque >= size * size / 20, qPrintable(QString::number(opaque)));
    // The program and tray pictures may fill their whole square, so only the other pictures must
    // keep at least one fully transparent pixel.
    if (picture != ArtPicture::Program && picture != ArtPicture::Tray)
        QVERIFY2(transparent > 0, "menu and button pictures keep a transparent ground");
}

QTEST_MAIN(tst_ProgramArt)
#include "tst_ProgramArt.moc"

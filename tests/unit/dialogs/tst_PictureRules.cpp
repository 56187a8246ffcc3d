// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PictureRules.h"

#include <QTest>

// Checks ChosenPicture, which turns a path the user picked into a file name, a destination path in
// the pictures folder and a picture kind. chosenPicture_data builds a table with one row per case.
// QtTest then runs chosenPicture once for each row, fetching the columns by name and comparing the
// whole CChosenPicture result against one built from the same folder. Registering
// ChosenPictureKind as a metatype is what lets it be a table column and be fetched.
Q_DECLARE_METATYPE(ChosenPictureKind)

class tst_PictureRules : public QObject {
    Q_OBJECT
private slots:
    // The copy keeps the chosen file's name in the pictures folder; the kind follows the last
    // extension in any case, and only .ico and .bmp load anything.
    void chosenPicture_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::addColumn<ChosenPictureKind>("kind");
        QTest::newRow("icon") << "/home/u/Pics/up.ico"
                              << "up.ico" << ChosenPictureKind::Icon;
        QTest::newRow("icon in capitals") << "/home/u/UP.ICO"
                                          << "UP.ICO" << ChosenPictureKind::Icon;
        QTest::newRow("bitmap") << "/tmp/down.bmp"
                                << "down.bmp" << ChosenPictureKind::Bitmap;
        QTest::newRow("bitmap, mixed case") << "/tmp/down.Bmp"
                                            << "down.Bmp" << ChosenPictureKind::Bitmap;
        QTest::newRow("last extension counts") << "/tmp/box.bmp.ico"
                                               << "box.bmp.ico" << ChosenPictureKind::Icon;
        // The dot here sits in a directory name, so only the last path part decides the kind.
        // "a.ico" must not make this an icon.
        QTest::newRow("folder with a dot") << "/tmp/a.ico/b.bmp"
                                           << "b.bmp" << ChosenPictureKind::Bitmap;
        QTest::newRow("other picture") << "/tmp/up.png"
                                       << "up.png" << ChosenPictureKind::Nothing;
        // ".icon" expects Nothing, so the whole extension has to match and a prefix match with
        // "ico" is not enough.
        QTest::newRow("longer extension") << "/tmp/up.icon"
                                          << "up.icon" << ChosenPictureKind::Nothing;
        // A bare name that equals an extension, with no dot, is not a picture.
        QTest::newRow("no extension") << "/tmp/ico"
                                      << "ico" << ChosenPictureKind::Nothing;
        QTest::newRow("blank in the name") << "/tmp/my box.ico"
                                           << "my box.ico" << ChosenPictureKind::Icon;
    }
    void chosenPicture() {
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        QFETCH(ChosenPictureKind, kind);
        // The folder ends in a slash, so the expected destination is plain concatenation:
        // "/data/Pictures/" + "up.ico" gives "/data/Pictures/up.ico". The extra parentheses stop
        // the brace initializer's commas from splitting the QCOMPARE arguments.
        const QString folder = QStringLiteral("/data/Pictures/");
        QCOMPARE(ChosenPicture(chosen, folder), (CChosenPicture{file, folder + file, kind}));
    }
};

QTEST_MAIN(tst_PictureRules)
#include "tst_PictureRules.moc"

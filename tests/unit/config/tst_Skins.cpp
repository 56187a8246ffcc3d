// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Skins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestFiles.h"

namespace {

// Builds a CSkin from all six fields in one call, so each test can state a whole skin on one line.
// Colours are passed as plain unsigned integers and pictures as file names.
CSkin Skin(std::uint32_t onBox, std::uint32_t offBox, std::uint32_t onText, std::uint32_t offText,
           const QString& onPicture, const QString& offPicture) {
    CSkin skin;
    skin.OnLineBoxColor = onBox;
    skin.OffLineBoxColor = offBox;
    skin.OnLineTextColor = onText;
    skin.OffLineTextColor = offText;
    skin.OnLinePicFile = onPicture;
    skin.OffLinePicFile = offPicture;
    return skin;
}

} // namespace

// Tests the skin-file functions against real folders. Each test gets its own Skins<n>/ folder
// under one temporary root that lives for the whole run, so files written by one test never show
// up in another. Tests that try to escape the folder check the root as well.
class tst_Skins : public QObject {
    Q_OBJECT

    QTemporaryDir Root;
    QString Folder; // the skins folder, ending with "/"

private slots:
    // Runs before every test function and every data row. The static counter gives each run a new
    // folder (Skins1/, Skins2/, and so on) because Root is shared and only removed when the object
    // is destroyed.
    void init() {
        static int counter = 0;
        // The name ends in "/", so Folder keeps the trailing slash that the tests and the skin
        // functions join "Name.ini" onto.
        Folder = Root.filePath(QStringLiteral("Skins%1/").arg(++counter));
        QVERIFY(QDir().mkpath(Folder));
    }

    // Only regular files whose suffix is exactly ".ini" in lower case and whose stem is not empty
    // are listed, with the suffix stripped. Upper-case .INI, a .bak after .ini, a bare ".ini", a
    // text file and a directory are all left out.
    void listsIniFilesOnly() {
        WriteBytes(Folder + "Default.ini", "[skin]\n");
        WriteBytes(Folder + "Blue.ini", "[skin]\n");
        WriteBytes(Folder + "readme.txt", "x");
        WriteBytes(Folder + "Upper.INI", "[skin]\n");
        WriteBytes(Folder + "Blue.ini.bak", "x");
        WriteBytes(Folder + ".ini", "x");
        WriteBytes(Folder + "with space.ini", "[skin]\n");
        // A directory with an .ini name checks that the listing filters by file type and not by
        // name alone.
        QVERIFY(QDir().mkpath(Folder + "folder.ini"));
        QCOMPARE(ListSkins(Folder), (QStringList{"Blue", "Default", "with space"}));
    }

    // Each row gives the stems written and the order ListSkins must return. Ordering ignores case,
    // and a name that is the start of another sorts first. Names equal apart from case are kept
    // and always come out in the same order: here "Red" before "red".
    void listedAlphabeticallyWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("capitals and small letters") << QStringList{"Default", "Zeta", "alpha", "blue"}
                                                    << QStringList{"alpha", "blue", "Default", "Zeta"};
        QTest::newRow("a name that is the start of another")
            << QStringList{"bluesky", "Blue", "BLUES"} << QStringList{"Blue", "BLUES", "bluesky"};
        // Two names that differ only in case both stay, always in the same order.
        QTest::newRow("same name in two cases")
            << QStringList{"red", "Red", "Amber"} << QStringList{"Amber", "Red", "red"};
        // Comparison is by character, not by number: once case is ignored, "B10" comes before "b2"
        // because '1' sorts before '2'.
        QTest::newRow("digits and letters") << QStringList{"b2", "B10", "a"} << QStringList{"a", "B10", "b2"};
    }
    void listedAlphabeticallyWithoutRegardToCase() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        for (const QString& name : files)
            WriteBytes(Folder + name + ".ini", "[skin]\n");
        QCOMPARE(ListSkins(Folder), listed);
    }

    // An existing empty folder and a path that was never created both give an empty list rather
    // than a failure.
    void emptyOrMissingFolderListsNothing() {
        QCOMPARE(ListSkins(Folder), QStringList());
        QCOMPARE(ListSkins(Root.filePath("none/")), QStringList());
    }

    // A valid name is not empty, not "." or "..", and has no '/', '\\' or control character (tab,
    // line break, NUL, DEL). Name + ".ini" must also fit in 255: 251 'n' plus the four characters
    // of ".ini" is 255, so 252 is refused.
    void validNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Blue" << true;
        QTest::newRow("Default") << "Default" << true;
        QTest::newRow("blank inside") << "Dark blue" << true;
        QTest::newRow("non-ASCII") << QString::fromUtf8("\u00c9t\u00e9") << true;
        QTest::newRow("dots inside") << "v1.2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("climbing out") << "../../x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("line break") << "a\nb" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << false;
        QTest::newRow("DEL") << QString::fromLatin1("a\x7f") << false;
        QTest::newRow("longest file name") << QString(251, u'n') << true;
        QTest::newRow("too long for a file name") << QString(252, u'n') << false;
        // Length also counts encoded bytes. U+00E9 takes two UTF-8 bytes, so 126 of them are 252
        // bytes, and with ".ini" that exceeds 255 although the name is only 126 characters.
        QTest::newRow("too long in bytes") << QString(126, QChar(0xE9)) << false;
    }
    // Checks that IsValidSkinName and SaveSkin agree on every row. It then inspects the folder and
    // the root: a refused name must write nothing anywhere, and a valid one must write exactly
    // Name.ini, which ListSkins then reports.
    void validNames() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(IsValidSkinName(name), valid);
        CIniFile skinFile;
        const bool saved = SaveSkin(skinFile, Folder, name, Skin(1, 2, 3, 4, "on.ico", "off.ico"));
        QCOMPARE(saved, valid);
        // Whatever the name, nothing lands outside the skins folder and nothing but one file inside.
        const QStringList inside =
            QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(inside.size(), valid ? 1 : 0);
        // The root must hold no files; a name such as "../../x" that got out of the folder would
        // leave one here.
        QCOMPARE(QDir(Root.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (valid) {
            QCOMPARE(inside.front(), name + ".ini");
            QCOMPARE(ListSkins(Folder), QStringList{name});
        } else {
            // On refusal the CIniFile stays unbound (empty Path), and SkinFilePath returns an
            // empty string instead of a path.
            QCOMPARE(skinFile.Path, QString());
            QCOMPARE(SkinFilePath(Folder, name), QString());
        }
    }

    // SaveSkin binds the CIniFile to Folder + "Blue.ini" and writes a [skin] section. The keys
    // come in a fixed order: the two picture files, then off-line box, on-line box, on-line text
    // and off-line text colours. Colours are written as decimal numbers.
    void saveWritesTheSixKeysInOrder() {
        CIniFile skinFile;
        // 16777215 is 0xFFFFFF; the other colour values only need to differ from each other.
        const CSkin skin = Skin(16699845, 7960953, 0, 16777215, "on.ico", "off.bmp");
        QVERIFY(SaveSkin(skinFile, Folder, "Blue", skin));
        QCOMPARE(skinFile.Path, Folder + "Blue.ini");
        QCOMPARE(ReadBytes(Folder + "Blue.ini"), QByteArray("[skin]\n"
                                                            "OnLinePicFile=on.ico\n"
                                                            "OffLinePicFile=off.bmp\n"
                                                            "OffLineBoxColor=7960953\n"
                                                            "OnLineBoxColor=16699845\n"
                                                            "OnLineTextColor=0\n"
                                                            "OffLineTextColor=16777215\n"));
    }

    // Saving over an existing file updates keys where they already stand and keeps the comment and
    // the unknown key. Missing keys are appended in the usual order. Here OnLineBoxColor and
    // OffLinePicFile change in place, and the other four keys are added at the end.
    void saveOverwritesAnExistingSkinInPlace() {
        WriteBytes(Folder + "Blue.ini",
                   "; mine\n[skin]\nOnLineBoxColor=1\nExtra=kept\nOffLinePicFile=old.ico\n");
        CIniFile skinFile;
        QVERIFY(SaveSkin(skinFile, Folder, "Blue", Skin(5, 6, 7, 8, "a.ico", "b.ico")));
        QCOMPARE(ReadBytes(Folder + "Blue.ini"), QByteArray("; mine\n[skin]\nOnLineBoxColor=5\nExtra=kept\n"
                                                            "OffLinePicFile=b.ico\nOnLinePicFile=a.ico\n"
                                                            "OffLineBoxColor=6\nOnLineTextColor=7\n"
                                                            "OffLineTextColor=8\n"));
    }

    // Saves the skin and loads it back through a second CIniFile, so nothing carries over in
    // memory. A non-ASCII picture name and one with leading and trailing blanks must come back
    // unchanged.
    void loadReadsWhatWasSaved() {
        CIniFile skinFile;
        const CSkin saved =
            Skin(0x00ABCDEF, 1, 0x00FFFFFF, 42, QString::fromUtf8("caf\u00e9.ico"), " spaced .bmp");
        QVERIFY(SaveSkin(skinFile, Folder, "Round", saved));
        CIniFile other;
        const CSkin loaded = LoadSkin(other, Folder, "Round");
        QCOMPARE(other.Path, Folder + "Round.ini");
        QCOMPARE(loaded.OnLineBoxColor, saved.OnLineBoxColor);
        QCOMPARE(loaded.OffLineBoxColor, saved.OffLineBoxColor);
        QCOMPARE(loaded.OnLineTextColor, saved.OnLineTextColor);
        QCOMPARE(loaded.OffLineTextColor, saved.OffLineTextColor);
        QCOMPARE(loaded.OnLinePicFile, saved.OnLinePicFile);
        QCOMPARE(loaded.OffLinePicFile, saved.OffLinePicFile);
    }

    // Rows give the file content ("<missing>" for no file), the name, and the expected on-line box
    // colour and picture. A missing file or key falls back to 0 and an empty name. "0x" colours
    // are read as hexadecimal, so 0xFF is 255. Section and key names match regardless of case.
    void loadRules_data() {
        QTest::addColumn<QByteArray>("content"); // "<missing>": no file
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("onLineBox");
        QTest::addColumn<QString>("onLinePic");
        QTest::newRow("missing file is black without pictures")
            << QByteArray("<missing>") << "Gone" << 0u << "";
        QTest::newRow("missing keys") << QByteArray("[skin]\nOffLineBoxColor=3\n") << "Partial" << 0u << "";
        QTest::newRow("hex colour") << QByteArray("[skin]\nOnLineBoxColor=0xFF\nOnLinePicFile=p.ico\n")
                                    << "Hex" << 255u << "p.ico";
        QTest::newRow("section in other case")
            << QByteArray("[SKIN]\nonlineboxcolor=9\n") << "Case" << 9u << "";
        // A name reaching outside the folder is refused, so the 77 written one level up is never
        // read and the defaults come back.
        QTest::newRow("refused name") << QByteArray("<missing>") << "../PylarixA" << 0u << "";
    }
    void loadRules() {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(uint, onLineBox);
        QFETCH(QString, onLinePic);
        if (content != "<missing>")
            WriteBytes(Folder + name + ".ini", content);
        // A file outside the folder that a hostile name would reach.
        WriteBytes(Folder + "../PylarixA.ini", "[skin]\nOnLineBoxColor=77\n");
        CIniFile skinFile;
        const CSkin skin = LoadSkin(skinFile, Folder, name);
        QCOMPARE(skin.OnLineBoxColor, onLineBox);
        QCOMPARE(skin.OnLinePicFile, onLinePic);
    }

    // ReadSkin reads from a CIniFile that is already bound to a path, with no folder or name step,
    // and returns all six keys as written.
    void readSkinFromABoundFile() {
        WriteBytes(Folder + "Default.ini",
                   "[skin]\nOnLineBoxColor=11\nOffLineBoxColor=12\nOnLineTextColor=13\n"
                   "OffLineTextColor=14\nOnLinePicFile=a\nOffLinePicFile=b\n");
        const CSkin skin = ReadSkin(CIniFile(Folder + "Default.ini"));
        QCOMPARE(skin.OnLineBoxColor, 11u);
        QCOMPARE(skin.OffLineBoxColor, 12u);
        QCOMPARE(skin.OnLineTextColor, 13u);
        QCOMPARE(skin.OffLineTextColor, 14u);
        QCOMPARE(skin.OnLinePicFile, QStringLiteral("a"));
        QCOMPARE(skin.OffLinePicFile, QStringLiteral("b"));
    }

    // SkinExists needs an exact, case-sensitive match of Name.ini that is a regular file. A prefix
    // of the name, another case, the empty name and a directory called Dir.ini all give false.
    void skinExists() {
        WriteBytes(Folder + "Blue.ini", "[skin]\n");
        QVERIFY(SkinExists(Folder, "Blue"));
        QVERIFY(!SkinExists(Folder, "Bl"));
        QVERIFY(!SkinExists(Folder, "blue"));
        QVERIFY(!SkinExists(Folder, ""));
        QVERIFY(QDir().mkpath(Folder + "Dir.ini"));
        QVERIFY(!SkinExists(Folder, "Dir"));
    }

    // Only the exact names "Default" and "Custom", plus the empty name, are protected and get the
    // refusal text. Any other name gets a question with the name inserted as typed.
    void deletePrompt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("message");
        QTest::newRow("Default") << "Default" << false << "Is impossible delete this Skin!";
        QTest::newRow("Custom") << "Custom" << false << "Is impossible delete this Skin!";
        QTest::newRow("empty") << "" << false << "Is impossible delete this Skin!";
        QTest::newRow("other case is not protected")
            << "default" << true << "Do you want to delete Skin: default?";
        QTest::newRow("Blue") << "Blue" << true << "Do you want to delete Skin: Blue?";
        // A "%s" in the name appears literally in the message and is not treated as a placeholder.
        QTest::newRow("percent in name") << "50%s" << true << "Do you want to delete Skin: 50%s?";
    }
    void deletePrompt() {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QFETCH(QString, message);
        const CSkinDeletePrompt prompt = SkinDeletePrompt(name);
        QCOMPARE(prompt.Allowed, allowed);
        QCOMPARE(prompt.Message, message);
        // IsProtectedSkinName must be the exact opposite of Allowed on every row, so the prompt
        // and the check never disagree.
        QCOMPARE(IsProtectedSkinName(name), !allowed);
    }

    // DeleteSkin removes only Name.ini; the picture the skin names stays. Deleting a name a second
    // time, a protected name or the empty name returns false and changes nothing.
    void deleteRemovesOnlyThatFile() {
        WriteBytes(Folder + "Blue.ini", "[skin]\nOnLinePicFile=blue.ico\n");
        WriteBytes(Folder + "Default.ini", "[skin]\n");
        WriteBytes(Folder + "Custom.ini", "[skin]\n");
        WriteBytes(Folder + "blue.ico", "picture");
        QVERIFY(DeleteSkin(Folder, "Blue"));
        // QDir lists in name order ignoring case by default, which is why blue.ico comes first.
        QCOMPARE(QDir(Folder).entryList(QDir::Files), (QStringList{"blue.ico", "Custom.ini", "Default.ini"}));
        QVERIFY(!DeleteSkin(Folder, "Blue"));
        QVERIFY(!DeleteSkin(Folder, "Default"));
        QVERIFY(!DeleteSkin(Folder, "Custom"));
        QVERIFY(!DeleteSkin(Folder, ""));
        QCOMPARE(QDir(Folder).entryList(QDir::Files), (QStringList{"blue.ico", "Custom.ini", "Default.ini"}));
    }

    // Climbing out of the folder is refused even when the path passes back through the folder's
    // own name. A directory named Dir.ini is not removed either.
    void deleteRefusesNamesOutsideTheFolder() {
        WriteBytes(Root.filePath("victim.ini"), "[main]\n");
        // dirName gives the last part of Folder (for example "Skins7"), so the second name
        // re-enters the folder before climbing out of it.
        const QString sub = QDir(Folder).dirName();
        QVERIFY(!DeleteSkin(Folder, "../victim"));
        QVERIFY(!DeleteSkin(Folder, "../" + sub + "/../victim"));
        QVERIFY(QFile::exists(Root.filePath("victim.ini")));
        QVERIFY(QDir().mkpath(Folder + "Dir.ini"));
        QVERIFY(!DeleteSkin(Folder, "Dir"));
        QVERIFY(QFileInfo(Folder + "Dir.ini").isDir());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough for QDir and QTemporaryDir
// without a GUI.
QTEST_GUILESS_MAIN(tst_Skins)
#include "tst_Skins.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestFiles.h"

#include <limits>
#include <sys/stat.h>

namespace {

// One write of a sequence, for comparing the batched and the one-by-one paths.
struct CWrite {
    // Selects which field holds the value: Text for String, IntValue for Signed, UIntValue for
    // Unsigned; the other fields are ignored.
    enum Kind { String, Signed, Unsigned } What;
    QString Section;
    QString Key;
    QString Text;
    // The zero defaults let the brace lists in the tests leave out the fields a kind does not use.
    std::int32_t IntValue = 0;
    std::uint32_t UIntValue = 0;
};

} // namespace

// Lets std::optional<QString> serve as a QTest data column; parsing_data uses an empty optional to
// mean the key must be absent.
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_IniFile : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

    // Each call writes a new file f1.ini, f2.ini, ... in the shared folder, so no row reads a file
    // another row left behind.
    QString FileWith(const QByteArray& bytes) {
        static int counter = 0;
        const QString path = Dir.filePath(QStringLiteral("f%1.ini").arg(++counter));
        WriteBytes(path, bytes);
        return path;
    }

    // Returns a path with nothing at it; the "new" prefix keeps these names apart from FileWith's,
    // even though both counters start at one.
    QString NewPath() {
        static int counter = 0;
        return Dir.filePath(QStringLiteral("new%1.ini").arg(++counter));
    }

    // A new path holding `start`; no file there for "<missing>".
    QString NewPathWith(const QByteArray& start) {
        const QString path = NewPath();
        // The marker is compared exactly, so an empty start still creates an empty file, which is
        // a different case from a missing one.
        if (start != "<missing>")
            WriteBytes(path, start);
        return path;
    }

private slots:
    // Every other slot writes into Dir, so a failed temporary directory stops the run here instead
    // of producing misleading failures.
    void initTestCase() { QVERIFY(Dir.isValid()); }

    // Signed reads are decimal only: optional sign, digits up to the first non-digit, and a result
    // clamped to the int range instead of wrapping.
    void readInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // "0x1F" reads the "0", stops at "x" and yields 0; only the unsigned reader knows the hex
        // prefix.
        QTest::newRow("hex prefix is not read") << "0x1F" << 0;
        // A leading zero does not switch to octal here, unlike ReadUInt, where "010" gives 8.
        QTest::newRow("leading zero stays decimal") << "010" << 10;
        QTest::newRow("digits up to the first non-digit") << "42abc" << 42;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("saturates high") << "99999999999" << std::numeric_limits<int>::max();
        QTest::newRow("saturates low") << "-99999999999" << std::numeric_limits<int>::min();
        // 2147483648 is one past the int maximum and clamps to it rather than wrapping to the
        // minimum.
        QTest::newRow("just past the top") << "2147483648" << std::numeric_limits<int>::max();
        QTest::newRow("top") << "2147483647" << 2147483647;
        QTest::newRow("bottom") << "-2147483648" << std::numeric_limits<int>::min();
        QTest::newRow("just past the bottom") << "-2147483649" << std::numeric_limits<int>::min();
        QTest::newRow("minus") << "-42" << -42;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("blank after the sign") << "- 5" << 0;
        // The "e" stops the digits, so "1e3" is 1, not 1000.
        QTest::newRow("exponent is not read") << "1e3" << 1;
        QTest::newRow("decimal point stops") << "12.9" << 12;
        QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("\u0663") << 0;
        // 500 nines overflow far beyond 64 bits and still clamp; the file read sees only the first
        // 255 characters, which clamp the same way.
        QTest::newRow("very long digit run") << QString(500, u'9') << std::numeric_limits<int>::max();
    }
    // Each row is checked both through a file and through the bare parser, so ReadInt must add
    // nothing beyond ParseIniInt on the stored text.
    void readInt() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const CIniFile ini(FileWith("[s]\nk=" + text.toUtf8() + "\n"));
        QCOMPARE(ini.ReadInt("s", "k"), expected);
        QCOMPARE(ParseIniInt(text), expected);
    }

    // Both parsers skip leading white space, including tab, vertical tab and form feed, before the
    // sign or digits; text of nothing but blanks reads as 0.
    void parseLeadingWhiteSpace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<uint>("asUInt");
        QTest::newRow("blank") << " 42abc" << 42 << 42u;
        // As unsigned, -5 wraps modulo 2^32: 4294967296 - 5 = 4294967291.
        QTest::newRow("tab and sign") << "\t-5" << -5 << 4294967291u;
        QTest::newRow("only blanks") << "   " << 0 << 0u;
        // After the blanks the signed parser stops at "x" and gives 0, while the unsigned parser
        // reads "0x10" as hex 16.
        QTest::newRow("vertical tab and form feed") << "\v\f0x10" << 0 << 16u;
    }
    void parseLeadingWhiteSpace() {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(uint, asUInt);
        QCOMPARE(ParseIniInt(text), asInt);
        QCOMPARE(ParseIniUInt(text), asUInt);
    }

    // Unsigned reads choose the base from the prefix: "0x" or "0X" for hex, a leading "0" for
    // octal, otherwise decimal. A minus sign negates modulo 2^32, and any magnitude beyond 32
    // bits, with either sign, saturates to 4294967295.
    void readUInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        QTest::newRow("hex") << "0x1F" << 31u;
        QTest::newRow("hex upper prefix") << "0X10" << 16u;
        QTest::newRow("hex digits either case") << "0xaB" << 171u;
        QTest::newRow("octal") << "010" << 8u;
        // "018" is octal, and 8 is not an octal digit, so only "01" is read, giving 1.
        QTest::newRow("octal stops at 8") << "018" << 1u;
        // "09" reads just the "0" for the same reason.
        QTest::newRow("zero then nine") << "09" << 0u;
        QTest::newRow("decimal") << "80" << 80u;
        QTest::newRow("minus one wraps") << "-1" << 4294967295u;
        // 0x10 is 16, and negated modulo 2^32 it becomes 4294967296 - 16 = 4294967280.
        QTest::newRow("minus hex wraps") << "-0x10" << 4294967280u;
        QTest::newRow("top") << "4294967295" << 4294967295u;
        QTest::newRow("beyond 32 bits") << "4294967296" << 4294967295u;
        QTest::newRow("far beyond") << "99999999999999999999999" << 4294967295u;
        // The magnitude overflows before the sign is applied, so the result saturates to the top
        // instead of wrapping to some other value.
        QTest::newRow("negative beyond 32 bits") << "-99999999999" << 4294967295u;
        QTest::newRow("hex beyond 32 bits") << "0x100000000" << 4294967295u;
        // With no hex digit after the prefix only the "0" counts, so both "0x" and "0xg1" read as
        // 0.
        QTest::newRow("prefix without hex digit") << "0x" << 0u;
        QTest::newRow("prefix then non-hex") << "0xg1" << 0u;
        QTest::newRow("plus") << "+12" << 12u;
        QTest::newRow("no digits") << "abc" << 0u;
        QTest::newRow("empty") << "" << 0u;
        QTest::newRow("trailing text") << "5kg" << 5u;
    }
    void readUInt() {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        const CIniFile ini(FileWith("[s]\nk=" + text.toUtf8() + "\n"));
        QCOMPARE(ini.ReadUInt("s", "k"), expected);
        QCOMPARE(ParseIniUInt(text), expected);
    }

    // The default is returned only when the key is absent; a key that is present but empty, blank
    // or not a number reads as 0.
    void readUIntDefault_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<uint>("expected");
        QTest::newRow("key absent") << QByteArray("[s]\nother=1\n") << 65535u;
        QTest::newRow("section absent") << QByteArray("[t]\nk=5\n") << 65535u;
        QTest::newRow("present and empty") << QByteArray("[s]\nk=\n") << 0u;
        QTest::newRow("present, only blanks") << QByteArray("[s]\nk=   \n") << 0u;
        QTest::newRow("present") << QByteArray("[s]\nk=5\n") << 5u;
        QTest::newRow("malformed is not the default") << QByteArray("[s]\nk=abc\n") << 0u;
        QTest::newRow("hex") << QByteArray("[s]\nk=0x50\n") << 80u;
        // A line with no "=" does not define a key, so the section still lacks k and the default
        // applies.
        QTest::newRow("line without equals is no key") << QByteArray("[s]\nk\n") << 65535u;
    }
    void readUIntDefault() {
        QFETCH(QByteArray, content);
        QFETCH(uint, expected);
        const CIniFile ini(FileWith(content));
        QCOMPARE(ini.ReadUIntDefault("s", "k", 65535), expected);
    }

    // Reads from a missing file give empty or zero values, or the supplied default, and never
    // create the file. A default-constructed CIniFile with no path behaves the same way.
    void missingFileReadsAbsentAndStaysMissing() {
        const QString path = NewPath();
        const CIniFile ini(path);
        QCOMPARE(ini.ReadString("s", "k"), QString());
        QCOMPARE(ini.ReadInt("s", "k"), 0);
        QCOMPARE(ini.ReadUInt("s", "k"), 0u);
        QCOMPARE(ini.ReadUIntDefault("s", "k", 7), 7u);
        QVERIFY(!QFile::exists(path));
        const CIniFile unbound;
        QCOMPARE(unbound.ReadUIntDefault("s", "k", 9), 9u);
        QVERIFY(!unbound.Exists());
    }

    // Exists is true for a folder, yet reads treat it as a missing file, and a write fails and
    // leaves the folder in place.
    void folderReadsAsMissingFile() {
        const QString folder = Dir.filePath("afolder.ini");
        QVERIFY(QDir().mkpath(folder));
        const CIniFile ini(folder);
        QVERIFY(ini.Exists());
        QCOMPARE(ini.ReadUIntDefault("s", "k", 3), 3u);
        CIniFile writer(folder);
        QVERIFY(!writer.WriteString("s", "k", "v"));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A named pipe must not be read, since opening it for reading could block; reads give the
    // default, a Snapshot holds nothing, and a write fails without replacing the pipe by a regular
    // file.
    void specialFilesAreNeitherReadNorReplaced() {
        const QString fifo = Dir.filePath("fifo.ini");
        // mkfifo returns 0 on success; 0644 only sets the pipe's permission bits.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        CIniFile ini(fifo);
        QCOMPARE(ini.ReadUIntDefault("s", "k", 5), 5u);
        QCOMPARE(CIniFile::Snapshot(ini).ReadString("s", "k"), QString());
        QVERIFY(!ini.WriteString("s", "k", "v"));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

    // chain-2 points to chain-1, which points to the real file; the write must follow both links,
    // change the real file, and leave both names as links instead of replacing them by regular
    // files.
    void linkChainsReachTheFile() {
        const QString real = Dir.filePath("chain-real.ini");
        WriteBytes(real, "[s]\nk=1\n");
        QVERIFY(QFile::link(real, Dir.filePath("chain-1.ini")));
        QVERIFY(QFile::link(Dir.filePath("chain-1.ini"), Dir.filePath("chain-2.ini")));
        CIniFile ini(Dir.filePath("chain-2.ini"));
        QVERIFY(ini.WriteInt("s", "k", 2));
        QVERIFY(QFileInfo(Dir.filePath("chain-1.ini")).isSymLink());
        QVERIFY(QFileInfo(Dir.filePath("chain-2.ini")).isSymLink());
        QCOMPARE(ReadBytes(real), QByteArray("[s]\nk=2\n"));
    }

    // Reads return at most 255 UTF-16 units of a value, while the file keeps the whole value.
    void readLength_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("300 characters") << QString(300, u'a') << QString(255, u'a');
        QTest::newRow("255 characters") << QString(255, u'b') << QString(255, u'b');
        QTest::newRow("256 characters") << QString(256, u'c') << QString(255, u'c');
        const QString emoji = QString::fromUtf8("\U0001F600");
        // 254 letters plus a surrogate pair would need 256 units; cutting at 255 would split the
        // pair, so the whole pair is dropped and 254 units remain.
        QTest::newRow("pair across the cut is dropped whole")
            << QString(254, u'd') + emoji + "tail" << QString(254, u'd');
        // 253 letters plus the two-unit pair make exactly 255, so the pair is kept.
        QTest::newRow("pair just inside the cut is kept")
            << QString(253, u'e') + emoji + "tail" << QString(253, u'e') + emoji;
        // Each such letter is one UTF-16 unit but two bytes in UTF-8, so the limit counts units of
        // the decoded text, not bytes in the file.
        QTest::newRow("Latin-1 letters count as one")
            << QString(300, QChar(0xE9)) << QString(255, QChar(0xE9));
    }
    void readLength() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        CIniFile ini(NewPath());
        QVERIFY(ini.WriteString("s", "k", stored));
        QCOMPARE(ini.ReadString("s", "k"), expected);
        // The file keeps the whole value; only the read is cut.
        QVERIFY(QString::fromUtf8(ReadBytes(ini.Path)).contains(stored));
    }

    void readLengthAppliesBeforeParsing() {
        // 255 digits then more: the cut happens first, the number still saturates.
        CIniFile ini(NewPath());
        // 254 zeros then "12" is 256 characters; the cut leaves 254 zeros and "1".
        QVERIFY(ini.WriteString("s", "k", QString(254, u'0') + "12"));
        QCOMPARE(ini.ReadUInt("s", "k"), 1u); // octal "0...01" (the "2" is cut away)
        // ReadInt reads the same cut text as decimal: leading zeros and then 1.
        QCOMPARE(ini.ReadInt("s", "k"), 1);
    }

    // Each row gives the file's bytes, the section and key to look up, and the expected value, or
    // an empty optional when the key must count as absent.
    void parsing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("expected");
        const auto v = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
        const std::optional<QString> none;
        QTest::newRow("plain") << QByteArray("[main]\nNumBox=3\n") << "main"
                               << "NumBox" << v("3");
        // Section and key names are matched without regard to case, and so are names outside ASCII
        // in the next rows.
        QTest::newRow("section case") << QByteArray("[MAIN]\nNumBox=3\n") << "main"
                                      << "NumBox" << v("3");
        QTest::newRow("key case") << QByteArray("[main]\nNUMBOX=3\n") << "Main"
                                  << "numbox" << v("3");
        QTest::newRow("non-ASCII case") << QByteArray("[\xC3\x89T\xC3\x89]\nK=1\n")
                                        << QString::fromUtf8("\u00e9t\u00e9") << "k" << v("1");
        // Blanks around the bracketed name, around the key and around the value are trimmed.
        QTest::newRow("blanks around names and value")
            << QByteArray("  [ main ]  \n  NumBox  =  3  \n") << "main"
            << "NumBox" << v("3");
        // A value wrapped in a pair of double quotes loses the quotes but keeps the blanks inside
        // them; a single opening quote with no closing one is kept as text.
        QTest::newRow("quotes removed") << QByteArray("[s]\nk=\"  padded  \"\n") << "s"
                                        << "k" << v("  padded  ");
        QTest::newRow("single quote kept") << QByteArray("[s]\nk=\"open\n") << "s"
                                           << "k" << v("\"open");
        QTest::newRow("equals in value") << QByteArray("[s]\nk=a=b\n") << "s"
                                         << "k" << v("a=b");
        // A semicolon starts a comment only at the start of a line; inside a value it stays part
        // of the value.
        QTest::newRow("semicolon in value") << QByteArray("[s]\nk=a;b\n") << "s"
                                            << "k" << v("a;b");
        QTest::newRow("empty value") << QByteArray("[s]\nk=\n") << "s"
                                     << "k" << v("");
        QTest::newRow("first duplicate key wins") << QByteArray("[s]\nk=1\nk=2\n") << "s"
                                                  << "k" << v("1");
        // Only the first section named s is searched, so k under the second [s] is not found at
        // all.
        QTest::newRow("first duplicate section wins") << QByteArray("[s]\na=1\n[t]\nk=9\n[s]\nk=2\n") << "s"
                                                      << "k" << none;
        QTest::newRow("key of another section") << QByteArray("[a]\nk=1\n[b]\n") << "b"
                                                << "k" << none;
        // Entries before the first header belong to no section and are never found.
        QTest::newRow("key before any section") << QByteArray("k=1\n[s]\n") << "s"
                                                << "k" << none;
        QTest::newRow("comment semicolon") << QByteArray("[s]\n;k=1\n") << "s"
                                           << "k" << none;
        // "#" also starts a comment, so the commented k is skipped and the real one is found.
        QTest::newRow("comment hash") << QByteArray("[s]\n# k=1\nk=2\n") << "s"
                                      << "k" << v("2");
        // A commented header does not open a new section, so j still belongs to s.
        QTest::newRow("commented section header") << QByteArray("[s]\nk=1\n;[t]\nj=2\n") << "s"
                                                  << "j" << v("2");
        QTest::newRow("line without equals") << QByteArray("[s]\nk\nk=5\n") << "s"
                                             << "k" << v("5");
        // An empty key name is never matched, even when looked up by the empty string.
        QTest::newRow("empty key ignored") << QByteArray("[s]\n=5\n") << "s"
                                           << "" << none;
        // A header without its closing bracket, or with text after it, still opens the section.
        QTest::newRow("header without bracket") << QByteArray("[s\nk=1\n") << "s"
                                                << "k" << v("1");
        QTest::newRow("text after header") << QByteArray("[s] trailing\nk=1\n") << "s"
                                           << "k" << v("1");
        // Line break style does not matter; no stray "\r" stays on the value.
        QTest::newRow("CRLF") << QByteArray("[s]\r\nk=abc\r\n") << "s"
                              << "k" << v("abc");
        QTest::newRow("no final line break") << QByteArray("[s]\nk=abc") << "s"
                                             << "k" << v("abc");
        // The byte order mark is skipped and does not become part of the first header.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[s]\nk=1\n") << "s"
                                         << "k" << v("1");
        QTest::newRow("UTF-8") << QByteArray("[s]\nk=\xC3\xA9t\xC3\xA9\n") << "s"
                               << "k" << v("\u00e9t\u00e9");
        // Bytes that are not valid UTF-8 are read as Latin-1, one character per byte. The next
        // rows show the check is strict: a cut-off sequence, an encoded surrogate and an overlong
        // form all fall back the same way.
        QTest::newRow("not UTF-8 reads as Latin-1") << QByteArray("[s]\nk=\xE9t\xE9\n") << "s"
                                                    << "k" << v("\u00e9t\u00e9");
        QTest::newRow("truncated UTF-8 sequence reads as Latin-1") << QByteArray("[s]\nk=\xC3\n") << "s"
                                                                   << "k" << v("\u00c3");
        QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("[s]\nk=\xED\xA0\x80\n") << "s"
                                                        << "k" << v("\u00ed\u00a0\u0080");
        QTest::newRow("overlong encoding is not UTF-8") << QByteArray("[s]\nk=\xC0\xAF\n") << "s"
                                                        << "k" << v("\u00c0\u00af");
        // The explicit length 10 keeps the NUL inside the QByteArray, and the read value keeps it
        // as well instead of ending there.
        QTest::newRow("NUL inside value") << QByteArray("[s]\nk=a\0b\n", 10) << "s"
                                          << "k" << std::optional<QString>(QString::fromLatin1("a\0b", 3));
        QTest::newRow("empty file") << QByteArray() << "s"
                                    << "k" << none;
        QTest::newRow("blank lines") << QByteArray("\n\n[s]\n\n\nk=1\n\n") << "s"
                                     << "k" << v("1");
    }
    // Each row is checked three ways: ReadString, the default test (4242 comes back exactly when
    // the key is absent), and a Snapshot, whose every read must equal the direct read.
    void parsing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, expected);
        const CIniFile ini(FileWith(content));
        QCOMPARE(ini.ReadString(section, key), expected.value_or(QString()));
        // 4242 is only a marker value; it works because no row stores 4242.
        QCOMPARE(ini.ReadUIntDefault(section, key, 4242) == 4242u, !expected.has_value());
        const CIniFile::Snapshot snapshot(ini);
        QCOMPARE(snapshot.ReadString(section, key), ini.ReadString(section, key));
        QCOMPARE(snapshot.ReadInt(section, key), ini.ReadInt(section, key));
        QCOMPARE(snapshot.ReadUInt(section, key), ini.ReadUInt(section, key));
        QCOMPARE(snapshot.ReadUIntDefault(section, key, 4242), ini.ReadUIntDefault(section, key, 4242));
    }

    // A Snapshot reads the file once when it is made. Writes after that do not change it, and its
    // reads apply the same 255-unit cut, so "taken" still returns the 300 v's cut to 255.
    void snapshotIsOneReading() {
        CIniFile ini(NewPath());
        const CIniFile::Snapshot none(ini);
        QCOMPARE(none.ReadUIntDefault("s", "k", 8), 8u);
        QCOMPARE(none.ReadString("s", "k"), QString());
        QVERIFY(ini.WriteString("s", "k", QString(300, u'v')));
        const CIniFile::Snapshot taken(ini);
        QVERIFY(ini.WriteString("s", "k", "later"));
        QCOMPARE(taken.ReadString("s", "k"), QString(255, u'v'));
        QCOMPARE(CIniFile::Snapshot(ini).ReadString("s", "k"), QStringLiteral("later"));
    }

    // Each row gives bytes before, one WriteString, and the exact bytes after, showing that a
    // write edits the file in place and keeps all other lines as written.
    void writes_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty file") << QByteArray() << "s"
                                    << "k"
                                    << "v" << QByteArray("[s]\nk=v\n");
        // The replaced line is rewritten as key=value without its blanks or trailing "; note"; the
        // other lines, comments and the other section's k stay byte for byte.
        QTest::newRow("replace in place keeps the rest")
            << QByteArray("; hand notes\n[s]\na=1\nk = old ; note\nz=3\n\n[t]\nk=x\n") << "s"
            << "k"
            << "new" << QByteArray("; hand notes\n[s]\na=1\nk=new\nz=3\n\n[t]\nk=x\n");
        // A matching section and key keep their existing spelling and case.
        QTest::newRow("hand-written key spelling kept") << QByteArray("[MAIN]\nNUMBOX=3\n") << "main"
                                                        << "NumBox"
                                                        << "4" << QByteArray("[MAIN]\nNUMBOX=4\n");
        // A new key goes right after the last entry of its section, before the blank line and
        // comment that lead into the next section.
        QTest::newRow("new key after the last entry of its section")
            << QByteArray("[s]\na=1\n\n; about t\n[t]\nb=2\n") << "s"
            << "k"
            << "v" << QByteArray("[s]\na=1\nk=v\n\n; about t\n[t]\nb=2\n");
        QTest::newRow("new key into an empty section") << QByteArray("[s]\n[t]\nb=2\n") << "s"
                                                       << "k"
                                                       << "v" << QByteArray("[s]\nk=v\n[t]\nb=2\n");
        // A new section is appended at the end, after one blank line.
        QTest::newRow("new section at the end after a blank line")
            << QByteArray("[s]\na=1\n") << "t"
            << "k"
            << "v" << QByteArray("[s]\na=1\n\n[t]\nk=v\n");
        // A missing final line break is added before the new line is appended.
        QTest::newRow("no final line break") << QByteArray("[s]\na=1") << "s"
                                             << "k"
                                             << "v" << QByteArray("[s]\na=1\nk=v\n");
        // The file's CRLF endings are used for every added line, the separating blank line
        // included.
        QTest::newRow("CRLF kept") << QByteArray("[s]\r\na=1\r\n") << "t"
                                   << "k"
                                   << "v" << QByteArray("[s]\r\na=1\r\n\r\n[t]\r\nk=v\r\n");
        QTest::newRow("CRLF replace") << QByteArray("[s]\r\nk=1\r\nz=2\r\n") << "S"
                                      << "K"
                                      << "9" << QByteArray("[s]\r\nk=9\r\nz=2\r\n");
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[s]\nk=1\n") << "s"
                                              << "k"
                                              << "2" << QByteArray("\xEF\xBB\xBF[s]\nk=2\n");
        // A file read as Latin-1 is written back as UTF-8 in full, so the existing value is
        // re-encoded along with the new one.
        QTest::newRow("Latin-1 file rewritten as UTF-8")
            << QByteArray("[s]\nname=caf\xE9\n") << "s"
            << "k" << QString::fromUtf8("\u00fc") << QByteArray("[s]\nname=caf\xC3\xA9\nk=\xC3\xBC\n");
        QTest::newRow("only the first duplicate is replaced") << QByteArray("[s]\nk=1\nk=2\n") << "s"
                                                              << "k"
                                                              << "3" << QByteArray("[s]\nk=3\nk=2\n");
        QTest::newRow("first duplicate section takes the key")
            << QByteArray("[s]\na=1\n[s]\nb=2\n") << "s"
            << "k"
            << "v" << QByteArray("[s]\na=1\nk=v\n[s]\nb=2\n");
        // Outer blanks are kept by quoting the value, since unquoted values are trimmed when read.
        QTest::newRow("outer blanks are quoted") << QByteArray() << "s"
                                                 << "k"
                                                 << " v " << QByteArray("[s]\nk=\" v \"\n");
        // Each "\r" and "\n" becomes one blank, so "a\r\nb=2" is stored as "a  b=2" with two
        // blanks and cannot start a new line.
        QTest::newRow("line break becomes a blank") << QByteArray("[s]\nk=1\n") << "s"
                                                    << "k"
                                                    << "a\r\nb=2" << QByteArray("[s]\nk=a  b=2\n");
        // An entry before any header does not count as the section's key, so a new k is added
        // under [s].
        QTest::newRow("entries before any section untouched") << QByteArray("k=0\n[s]\n") << "s"
                                                              << "k"
                                                              << "1" << QByteArray("k=0\n[s]\nk=1\n");
    }
    void writes() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        CIniFile ini(FileWith(before));
        QVERIFY(ini.WriteString(section, key, value));
        QCOMPARE(ReadBytes(ini.Path), after);
    }

    // A write to a missing file creates it, with the section header and the entry.
    void createOnWrite() {
        CIniFile ini(NewPath());
        QVERIFY(!ini.Exists());
        QVERIFY(ini.WriteInt("Box 0", "Port", 80));
        QVERIFY(ini.Exists());
        QCOMPARE(ReadBytes(ini.Path), QByteArray("[Box 0]\nPort=80\n"));
    }

    // Numbers are written in decimal: signed values with their sign, unsigned values without one.
    // The reads show how one text maps to both types: "4294967295" clamps to 2147483647 as int,
    // and "-1" wraps to 4294967295 as unsigned.
    void numberFormats_data() {
        QTest::addColumn<bool>("unsignedWrite");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<uint>("asUInt");
        QTest::newRow("colour by WriteInt")
            << false << qint64(16699845) << "16699845" << 16699845 << 16699845u;
        QTest::newRow("colour by WriteUInt")
            << true << qint64(16699845) << "16699845" << 16699845 << 16699845u;
        QTest::newRow("all bits by WriteUInt")
            << true << qint64(4294967295) << "4294967295" << 2147483647 << 4294967295u;
        QTest::newRow("all bits by WriteInt") << false << qint64(-1) << "-1" << -1 << 4294967295u;
        // Written as -2147483647 - 1 to stay within int literals; read as unsigned, -2147483648
        // wraps to 2147483648.
        QTest::newRow("lowest int") << false << qint64(-2147483648) << "-2147483648" << (-2147483647 - 1)
                                    << 2147483648u;
        QTest::newRow("zero") << true << qint64(0) << "0" << 0 << 0u;
        QTest::newRow("top bit by WriteUInt")
            << true << qint64(2147483648) << "2147483648" << 2147483647 << 2147483648u;
    }
    void numberFormats() {
        QFETCH(bool, unsignedWrite);
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(uint, asUInt);
        CIniFile ini(NewPath());
        QVERIFY(unsignedWrite ? ini.WriteUInt("s", "k", static_cast<std::uint32_t>(value))
                              : ini.WriteInt("s", "k", static_cast<std::int32_t>(value)));
        QCOMPARE(ReadBytes(ini.Path), "[s]\nk=" + text.toUtf8() + "\n");
        QCOMPARE(ini.ReadInt("s", "k"), asInt);
        QCOMPARE(ini.ReadUInt("s", "k"), asUInt);
    }

    // Any value survives a write and a read unchanged, except that each line break becomes a
    // blank.
    void valueRoundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << "LOCAL"
                               << "LOCAL";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("outer blanks") << "  x  "
                                      << "  x  ";
        QTest::newRow("only blanks") << "   "
                                     << "   ";
        // Quotes that belong to the value come back as written, so the writer must store them in a
        // form the reader does not strip.
        QTest::newRow("enclosing quotes") << "\"quoted\""
                                          << "\"quoted\"";
        QTest::newRow("lone quote") << "\""
                                    << "\"";
        QTest::newRow("equals and semicolon") << "a=b;c"
                                              << "a=b;c";
        // Text that looks like a header or a comment stays a value, because it never starts a
        // line.
        QTest::newRow("looks like a section") << "[Box 1]"
                                              << "[Box 1]";
        QTest::newRow("looks like a comment") << "; not a comment"
                                              << "; not a comment";
        QTest::newRow("placeholders and backslashes") << "C:\\x\\%ip %status"
                                                      << "C:\\x\\%ip %status";
        QTest::newRow("non-ASCII") << QString::fromUtf8("\u00e9\u4e2d\U0001F600")
                                   << QString::fromUtf8("\u00e9\u4e2d\U0001F600");
        QTest::newRow("line breaks") << "one\ntwo\rthree"
                                     << "one two three";
        QTest::newRow("tab inside") << "a\tb"
                                    << "a\tb";
    }
    void valueRoundTrip() {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        // The neighbouring entries in both sections must still read back, so no value may spill
        // into another line, section or comment.
        CIniFile ini(FileWith("[s]\nbefore=1\n[t]\nafter=2\n"));
        QVERIFY(ini.WriteString("s", "k", value));
        QCOMPARE(ini.ReadString("s", "k"), readBack);
        QCOMPARE(ini.ReadString("s", "before"), QStringLiteral("1"));
        QCOMPARE(ini.ReadString("t", "after"), QStringLiteral("2"));
        // Writing what was read changes nothing more.
        const QByteArray once = ReadBytes(ini.Path);
        // Writing back what was read must leave the bytes unchanged, so a value's stored form is
        // stable.
        QVERIFY(ini.WriteString("s", "k", ini.ReadString("s", "k")));
        QCOMPARE(ReadBytes(ini.Path), once);
    }

    // These names could not be read back as written: a key with "=", an empty or blank key, a key
    // starting with "[" or ";", any line break, a section with "]", or an empty section.
    void refusedNames_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("equals in key") << "s"
                                       << "a=b";
        QTest::newRow("empty key") << "s"
                                   << "";
        QTest::newRow("blank key") << "s"
                                   << "  ";
        QTest::newRow("key starting a section") << "s"
                                                << "[x";
        QTest::newRow("key starting a comment") << "s"
                                                << ";x";
        QTest::newRow("line break in key") << "s"
                                           << "a\nb=1";
        QTest::newRow("bracket in section") << "a]b"
                                            << "k";
        QTest::newRow("empty section") << ""
                                       << "k";
        QTest::newRow("line break in section") << "a\n[b"
                                               << "k";
    }
    void refusedNames() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        const QByteArray before("[s]\nk=1\n");
        CIniFile ini(FileWith(before));
        // Both the string and the number write refuse the same names, and the file keeps its
        // bytes.
        QVERIFY(!ini.WriteString(section, key, "v"));
        QVERIFY(!ini.WriteInt(section, key, 1));
        QCOMPARE(ReadBytes(ini.Path), before);
        CIniFile fresh(NewPath());
        // A refused write to a missing file does not create it.
        QVERIFY(!fresh.WriteString(section, key, "v"));
        QVERIFY(!fresh.Exists());
    }

    // A write fails without changing anything when the file is read-only, when its folder does not
    // exist (the folder is not created either), or when CIniFile has no path; a batch commit to
    // the read-only file fails as well.
    void refusedFiles() {
        const QByteArray before("[s]\nk=1\n");
        CIniFile readOnly(FileWith(before));
        QVERIFY(QFile::setPermissions(readOnly.Path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(!readOnly.WriteString("s", "k", "2"));
        QVERIFY(!readOnly.WriteString("s", "new", "2"));
        CIniFile::Batch batch(readOnly);
        batch.WriteInt("s", "k", 3);
        QVERIFY(!batch.Commit());
        QCOMPARE(ReadBytes(readOnly.Path), before);
        QCOMPARE(readOnly.ReadInt("s", "k"), 1);

        CIniFile noFolder(Dir.filePath("no/such/folder/x.ini"));
        QVERIFY(!noFolder.WriteString("s", "k", "v"));
        QVERIFY(!QDir(Dir.filePath("no")).exists());
        CIniFile unbound;
        QVERIFY(!unbound.WriteString("s", "k", "v"));
    }

    // After twenty writes and one refused write, the folder holds only the ini file, hidden
    // entries included.
    void writeLeavesNoTemporaryFiles() {
        QTemporaryDir dir;
        CIniFile ini(dir.filePath("PylarixA.ini"));
        for (int i = 0; i < 20; ++i)
            QVERIFY(ini.WriteInt("s", QStringLiteral("k%1").arg(i), i));
        CIniFile refused(dir.filePath("PylarixA.ini"));
        QVERIFY(!refused.WriteString("s", "a=b", "x"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"PylarixA.ini"});
    }

    // A rewrite keeps the file's permission bits, 0640 here, and a write through a link changes
    // the target while the link stays a link.
    void writeKeepsModeAndFollowsLinks() {
        CIniFile ini(FileWith("[s]\nk=1\n"));
        QVERIFY(::chmod(QFile::encodeName(ini.Path).constData(), 0640) == 0);
        QVERIFY(ini.WriteInt("s", "k", 2));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(ini.Path).constData(), &st) == 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        QCOMPARE(st.st_mode & 07777, 0640u);

        const QString link = Dir.filePath("link.ini");
        QVERIFY(QFile::link(ini.Path, link));
        CIniFile viaLink(link);
        QVERIFY(viaLink.WriteInt("s", "k", 3));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ini.ReadInt("s", "k"), 3);
    }

    // Exists reports whatever is at Path, a folder included; SetPath rebinds the object, and an
    // empty path counts as not existing.
    void exists() {
        CIniFile ini(NewPath());
        QVERIFY(!ini.Exists());
        QVERIFY(ini.WriteString("s", "k", ""));
        QVERIFY(ini.Exists());
        ini.SetPath(Dir.path());
        QCOMPARE(ini.Path, Dir.path());
        QVERIFY(ini.Exists());
        ini.SetPath(QString());
        QVERIFY(!ini.Exists());
    }

    void batchMatchesOneByOne_data() {
        // Each start state is used twice, once for the call-by-call file and once for the batched
        // one.
        QTest::addColumn<QByteArray>("start"); // "<missing>" for no file
        QTest::newRow("missing file") << QByteArray("<missing>");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("hand-edited") << QByteArray("; mine\r\n[MAIN]\r\nnumbox = 2\r\n\r\n[Box 0]\r\nText=\" "
                                                   " a  \"\r\n[box 0]\r\nText=dup\r\n# end\r\n");
        QTest::newRow("Latin-1 without final break") << QByteArray("[main]\nName=\xE9t\xE9\nZ=1");
    }
    void batchMatchesOneByOne() {
        QFETCH(QByteArray, start);
        // The list reuses keys with other cases, refuses one key, puts a line break in a value,
        // and opens a new section twice, so the batch must follow every rule of the call-by-call
        // path.
        const std::vector<CWrite> writes = {
            {CWrite::String, "main", "App", "Pylarix"},
            {CWrite::Signed, "main", "NumBox", {}, 3},
            {CWrite::Unsigned, "Box 0", "OnLineBoxColor", {}, 0, 16699845u},
            {CWrite::String, "BOX 0", "text", " spaced "},
            {CWrite::String, "Box 2", "Text", "new section"},
            {CWrite::Signed, "main", "numbox", {}, -4},
            {CWrite::String, "Box 0", "bad=key", "refused"},
            {CWrite::String, "Box 1", "Text", "one\ntwo"},
            {CWrite::Unsigned, "main", "Volume", {}, 0, 4294967295u},
            {CWrite::String, "Box 2", "Text", "again"},
        };
        // Two files with the same start: one written call by call, the other through a batch.
        const QString one = NewPathWith(start);
        const QString many = NewPathWith(start);
        CIniFile single(one);
        CIniFile batched(many);
        CIniFile::Batch batch(batched);
        for (const CWrite& w : writes) {
            switch (w.What) {
            case CWrite::String:
                single.WriteString(w.Section, w.Key, w.Text);
                batch.WriteString(w.Section, w.Key, w.Text);
                break;
            case CWrite::Signed:
                single.WriteInt(w.Section, w.Key, w.IntValue);
                batch.WriteInt(w.Section, w.Key, w.IntValue);
                break;
            case CWrite::Unsigned:
                single.WriteUInt(w.Section, w.Key, w.UIntValue);
                batch.WriteUInt(w.Section, w.Key, w.UIntValue);
                break;
            }
        }
        // Until Commit the batched file is untouched; for the missing case ReadBytes gives back
        // the "<missing>" marker, so this also checks that no file was created.
        QCOMPARE(ReadBytes(many), start == "<missing>" ? QByteArray("<missing>") : start);
        QVERIFY(!batch.Commit()); // one of the writes had a key that cannot be stored
        // Commit reports failure yet still stores the valid entries, giving the same bytes as the
        // single calls, which skip the refused key the same way.
        QCOMPARE(ReadBytes(many), ReadBytes(one));
        // The later write to "numbox" replaced "NumBox", since keys match without regard to case.
        QCOMPARE(batched.ReadInt("main", "NumBox"), -4);
    }

    // Whole sections written in one pass leave the file the same writes through a batch leave,
    // refused names left out alike.
    void sectionsMatchBatch_data() { batchMatchesOneByOne_data(); }
    // WriteSections takes every value as text; a refused section or key makes the call fail, while
    // the valid entries are still written exactly as a batch writes them.
    void sectionsMatchBatch() {
        QFETCH(QByteArray, start);
        const std::vector<CIniSectionValues> sections = {
            {"main", {{"App", "Pylarix"}, {"NumBox", "3"}, {"bad=key", "refused"}, {"Volume", "4294967295"}}},
            {"BOX 0", {{"text", " spaced "}, {"OnLineBoxColor", "16699845"}, {" Port ", "\"80\""}}},
            {"a]b", {{"k", "refused section"}}},
            {"Box 2", {{"Text", "new section"}}},
            {"Box 1", {{"Text", "one\ntwo"}, {";x", "refused"}}},
        };
        const QString one = NewPathWith(start);
        const QString pass = NewPathWith(start);
        CIniFile batched(one);
        CIniFile::Batch batch(batched);
        for (const CIniSectionValues& section : sections)
            for (const auto& [key, value] : section.Values)
                batch.WriteString(section.Section, key, value);
        QVERIFY(!batch.Commit());
        CIniFile onePass(pass);
        QVERIFY(!onePass.WriteSections(sections)); // some names cannot be stored
        QCOMPARE(ReadBytes(pass), ReadBytes(one));
        // The lookup ignores case, and the outer blanks of " spaced " survive through quoting.
        QCOMPARE(onePass.ReadString("box 0", "TEXT"), QStringLiteral(" spaced "));
    }

    // Here every entry is refused, so the file keeps its bytes; the other failures are a read-only
    // file, a folder as the path and a missing folder, which is not created.
    void sectionsRefused() {
        const QByteArray before("[s]\nk=1\n");
        CIniFile ini(FileWith(before));
        QVERIFY(!ini.WriteSections({{"s", {{"a=b", "1"}}}, {"", {{"k", "2"}}}}));
        QCOMPARE(ReadBytes(ini.Path), before);
        CIniFile fresh(NewPath());
        QVERIFY(!fresh.WriteSections({{"s]", {{"k", "1"}}}}));
        QVERIFY(!fresh.Exists());
        // An empty list succeeds and does not create the file.
        QVERIFY(fresh.WriteSections({}));
        QVERIFY(!fresh.Exists());

        QVERIFY(QFile::setPermissions(ini.Path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(!ini.WriteSections({{"s", {{"k", "2"}}}}));
        QCOMPARE(ReadBytes(ini.Path), before);
        CIniFile folder(Dir.path());
        QVERIFY(!folder.WriteSections({{"s", {{"k", "2"}}}}));
        CIniFile noFolder(Dir.filePath("no/such/folder/x.ini"));
        QVERIFY(!noFolder.WriteSections({{"s", {{"k", "2"}}}}));
        QVERIFY(!QDir(Dir.filePath("no")).exists());
    }

    // A Batch that goes out of scope without Commit discards its writes; only Commit touches the
    // file.
    void batchWithoutCommitChangesNothing() {
        const QByteArray before("[s]\nk=1\n");
        CIniFile ini(FileWith(before));
        {
            CIniFile::Batch batch(ini);
            batch.WriteInt("s", "k", 2);
            batch.WriteInt("t", "j", 3);
        }
        QCOMPARE(ReadBytes(ini.Path), before);
        CIniFile::Batch batch(ini);
        batch.WriteInt("s", "k", 2);
        QVERIFY(batch.Commit());
        QCOMPARE(ReadBytes(ini.Path), QByteArray("[s]\nk=2\n"));
    }
};

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"

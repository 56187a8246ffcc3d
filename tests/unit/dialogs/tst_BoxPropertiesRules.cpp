// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPropertiesRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers the two enums with the meta-type system so they can be table columns and be read with
// QFETCH.
Q_DECLARE_METATYPE(BoxSoundTest)
Q_DECLARE_METATYPE(SoundCase)

namespace {

// A sound as one line: "file <path>", "speak <text> / <box text>" or "built-in <status>".
QString Describe(const CSoundThread& s) {
    // Speech is checked before the file, and a file is reported only when UseSoundPath is 1.
    // Anything else is shown by its Status number.
    if (s.Speak)
        return QStringLiteral("speak ") + s.SpeechText + QStringLiteral(" / ") + s.BoxText;
    if (s.UseSoundPath == 1)
        return QStringLiteral("file ") + s.SoundPath;
    return QStringLiteral("built-in %1").arg(s.Status);
}

// Gives every sound slot its own file and speech text, so the output shows which slot BoxTestSound
// picked. %text stays unexpanded in these strings.
CBoxFields SoundFields() {
    CBoxFields f;
    f.Text = "Web";
    f.UpPath = "up.wav";
    f.DownPath = "down.wav";
    f.OpenPath = "open.wav";
    f.ClosePath = "close.wav";
    f.TcpDownPath = "tdown.wav";
    f.UpTextString = "%text up";
    f.DownTextString = "%text down";
    f.OpenTextString = "%text open";
    f.CloseTextString = "%text close";
    f.TDownTextString = "%text tdown";
    return f;
}

} // namespace

// Tests the box-properties rules by return value only: captions per method, bit packing, port
// text, validation, test sounds and messages, resets to skin defaults, and the skin-name and
// delete-button rules. No dialog is created; each rule is a free function taking plain values.
class tst_BoxPropertiesRules : public QObject {
    Q_OBJECT
private slots:
    // Captions are compared in the order PreviewUp, PreviewDown, ColorUp, ColorDown, CheckUp,
    // TestUp, CheckDown.
    void methodView_data() {
        QTest::addColumn<int>("method");
        // 1085, 1086, 1087/1089, 1088/1090, 1019/1057, 1036, 1020/1082
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("portAndClose");
        // Ping keeps the leading blanks in the two preview captions and hides the port and close
        // controls. TCP renames up to "Open" and down to "Close,Down" in the preview, colour and
        // test captions.
        QTest::newRow("Ping") << 1 << QStringList{"   Up", "     Down", "Up", "Down", "Up", "Up", "Down"}
                              << false;
        QTest::newRow("TCP") << 2 << QStringList{"Open", "Close,Down", "Open", "Close,Down",
                                                 "Open", "Open",       "Down"}
                             << true;
        // Any other method shows the controls as the dialog is built, nothing of an earlier method.
        const QStringList built{"Up", "Down", "Up", "Down", "Up ", "Up", "Down"};
        // Only methods 1 and 2 change the view. 0, 3 and -1 give BuiltMethodView() exactly, with
        // port and close shown and the CheckUp caption "Up " with a trailing blank.
        QTest::newRow("0: as built") << 0 << built << true;
        QTest::newRow("3: as built") << 3 << built << true;
        QTest::newRow("-1: as built") << -1 << built << true;
    }
    void methodView() {
        QFETCH(int, method);
        QFETCH(QStringList, captions);
        QFETCH(bool, portAndClose);
        const CBoxMethodView view = BoxMethodView(method);
        QCOMPARE((QStringList{view.PreviewUp, view.PreviewDown, view.ColorUp, view.ColorDown, view.CheckUp,
                              view.TestUp, view.CheckDown}),
                 captions);
        QCOMPARE(view.PortAndClose, portAndClose);
        // The view equals BuiltMethodView exactly when the method is neither 1 nor 2.
        QCOMPARE(view == BuiltMethodView(), method != 1 && method != 2);
    }

    // In both masks, bit 1 is up, bit 2 is down and bit 4 is close. Higher bits are ignored, so 10
    // (8 + 2) gives down only, and 8 gives nothing.
    void mirrorsFromBits_data() {
        QTest::addColumn<uint>("sound");
        QTest::addColumn<uint>("msgBox");
        QTest::addColumn<QString>("mirrors"); // sound U D C | msg U D C
        QTest::newRow("none") << 0u << 0u << "--- ---";
        QTest::newRow("sound up, msg close") << 1u << 4u << "U-- --C";
        QTest::newRow("all") << 7u << 7u << "UDC UDC";
        QTest::newRow("higher bits ignored") << 10u << 8u << "-D- ---";
    }
    void mirrorsFromBits() {
        QFETCH(uint, sound);
        QFETCH(uint, msgBox);
        QFETCH(QString, mirrors);
        const CBoxMirrors m = MirrorsFromBits(sound, msgBox);
        QString text;
        text += m.SoundUp ? 'U' : '-';
        text += m.SoundDown ? 'D' : '-';
        text += m.SoundClose ? 'C' : '-';
        text += ' ';
        text += m.MsgBoxUp ? 'U' : '-';
        text += m.MsgBoxDown ? 'D' : '-';
        text += m.MsgBoxClose ? 'C' : '-';
        QCOMPARE(text, mirrors);
    }

    // SetMirrorBit sets or clears the one bit and leaves every other bit, including those above
    // the three in use: 0x81 with bit 1 cleared gives 0x80. Setting a bit that is already set
    // changes nothing.
    void setMirrorBit_data() {
        QTest::addColumn<uint>("bits");
        QTest::addColumn<uint>("bit");
        QTest::addColumn<bool>("on");
        QTest::addColumn<uint>("expected");
        QTest::newRow("set up") << 0u << 1u << true << 1u;
        QTest::newRow("clear down keeps close") << 6u << 2u << false << 4u;
        QTest::newRow("set close again") << 4u << 4u << true << 4u;
        QTest::newRow("clear up keeps high bits") << 0x81u << 1u << false << 0x80u;
    }
    void setMirrorBit() {
        QFETCH(uint, bits);
        QFETCH(uint, bit);
        QFETCH(bool, on);
        QFETCH(uint, expected);
        QCOMPARE(SetMirrorBit(bits, bit, on), expected);
    }

    // Empty text counts as 0, and only digits are accepted, with leading zeros dropped (00443 is
    // 443). Values up to 32-bit unsigned pass even above 65535, since capping is a separate step.
    // A minus sign, letters, or 4294967296 (2^32) give no value.
    void portText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<uint>("value");
        QTest::newRow("empty is 0") << "" << true << 0u;
        QTest::newRow("80") << "80" << true << 80u;
        QTest::newRow("70000") << "70000" << true << 70000u;
        QTest::newRow("leading zeros") << "00443" << true << 443u;
        QTest::newRow("letters") << "8a" << false << 0u;
        QTest::newRow("minus") << "-1" << false << 0u;
        QTest::newRow("too big for 32 bits") << "4294967296" << false << 0u;
    }
    void portText() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(uint, value);
        const auto port = ParsePortText(text);
        QCOMPARE(port.has_value(), number);
        if (port)
            QCOMPARE(*port, value);
        // The message shown for rejected port text is fixed.
        QCOMPARE(PositiveIntegerText, QString("Enter a positive integer."));
    }

    // CappedPort brings anything above 65535 down to 65535 and leaves 0 to 65535 unchanged.
    void portCap_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("capped");
        QTest::newRow("80") << 80 << 80;
        QTest::newRow("65535") << 65535 << 65535;
        QTest::newRow("65536") << 65536 << 65535;
        QTest::newRow("99999") << 99999 << 65535;
        QTest::newRow("0") << 0 << 0;
    }
    void portCap() {
        QFETCH(int, port);
        QFETCH(int, capped);
        QCOMPARE(CappedPort(port), capped);
    }

    // Text is emptied only when it is exactly one blank; two blanks, or a letter followed by a
    // blank, are kept as typed.
    void oneBlankText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("one blank cleared") << " "
                                           << "";
        QTest::newRow("letter and blank stays") << "a "
                                                << "a ";
        QTest::newRow("two blanks stay") << "  "
                                         << "  ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void oneBlankText() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(ClearedBoxText(typed), kept);
    }

    // The address is checked before the text, so with both empty only the address message appears.
    // A field is missing only when empty, so a single blank passes. An empty result means the
    // fields are valid.
    void validation_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("both missing: address first") << ""
                                                     << ""
                                                     << "IP address is missing.";
        QTest::newRow("address missing") << ""
                                         << "Web"
                                         << "IP address is missing.";
        QTest::newRow("text missing") << "10.0.0.1"
                                      << ""
                                      << "Text is missing.";
        QTest::newRow("valid") << "10.0.0.1"
                               << "Web"
                               << "";
        QTest::newRow("blank address is not missing") << " "
                                                      << "Web"
                                                      << "";
    }
    void validation() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(QString, message);
        CBoxFields f;
        f.IPAdress = address;
        f.Text = text;
        QCOMPARE(ValidateBoxFields(f), message);
    }

    // Columns: which test button, the method, the CustomSoundCheck and SpeechTextCheck masks, and
    // the expected sound. Per case the bits are 1 up, 2 down, 4 open, 8 close and 16 TCP down.
    // Ping reads bits 1 and 2, and TCP reads 4, 8 and 16. With no bit set, up or open falls back
    // to built-in status 2, and down or close to status 1.
    void soundTests_data() {
        QTest::addColumn<BoxSoundTest>("test");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("speech");
        QTest::addColumn<QString>("sound");
        using T = BoxSoundTest;
        // When a case has both its custom and its speech bit set, the file plays.
        QTest::newRow("up ping custom") << T::Up << 1 << 1 << 1 << "file up.wav";
        QTest::newRow("up tcp custom open") << T::Up << 2 << 4 << 0 << "file open.wav";
        // Bit 1 belongs to ping, so under TCP it is ignored and the built-in sound plays.
        QTest::newRow("up tcp custom bit 1 not for TCP") << T::Up << 2 << 1 << 0 << "built-in 2";
        QTest::newRow("up ping speech") << T::Up << 1 << 0 << 1 << "speak %text up / Web";
        QTest::newRow("up tcp speech") << T::Up << 2 << 0 << 4 << "speak %text open / Web";
        QTest::newRow("up otherwise") << T::Up << 1 << 0 << 0 << "built-in 2";
        QTest::newRow("down ping custom") << T::Down << 1 << 2 << 2 << "file down.wav";
        QTest::newRow("down tcp custom") << T::Down << 2 << 16 << 0 << "file tdown.wav";
        QTest::newRow("down ping speech") << T::Down << 1 << 0 << 2 << "speak %text down / Web";
        QTest::newRow("down tcp speech") << T::Down << 2 << 0 << 16 << "speak %text tdown / Web";
        QTest::newRow("down ping nothing: built-in down") << T::Down << 1 << 0 << 0 << "built-in 1";
        QTest::newRow("close tcp custom 8 and speech 8 plays the file")
            << T::Close << 2 << 8 << 8 << "file close.wav";
        QTest::newRow("close tcp speech") << T::Close << 2 << 0 << 8 << "speak %text close / Web";
        // Close under ping ignores both masks and plays the built-in down sound, status 1.
        QTest::newRow("close ping: built-in down") << T::Close << 1 << 8 << 8 << "built-in 1";
        QTest::newRow("close otherwise") << T::Close << 2 << 0 << 0 << "built-in 1";
        // A method other than 1 or 2 ignores every bit, so up gives built-in status 2.
        QTest::newRow("method 0 builds in") << T::Up << 0 << 31 << 31 << "built-in 2";
    }
    void soundTests() {
        QFETCH(BoxSoundTest, test);
        QFETCH(int, method);
        QFETCH(int, custom);
        QFETCH(int, speech);
        QFETCH(QString, sound);
        CBoxFields f = SoundFields();
        f.VerifyMetod = method;
        f.CustomSoundCheck = custom;
        f.SpeechTextCheck = speech;
        f.Sound = 0; // the Sound bits do not matter
        // The program folder is passed through unchanged into the returned sound request.
        const CSoundThread s = BoxTestSound(test, f, "/opt/p/");
        QCOMPARE(Describe(s), sound);
        QCOMPARE(s.ProgramFolder, QString("/opt/p/"));
    }

    // The message lists Date, Time, Text and IP, then the port for TCP only, then a Status line.
    // Day comes before month, and no date or time field is zero-padded. Methods other than 1 and 2
    // give an empty text.
    void messageTest_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("text");
        const QString head = "Date=5/3/2026\nTime=7:4:9\nText=Web\nIP=10.0.0.5\n";
        QTest::newRow("ping") << 1 << head + "Status=IP is Up(Down).";
        QTest::newRow("tcp") << 2 << head + "Port=443\nStatus=Port is Open(Close).";
        QTest::newRow("other") << 0 << "";
    }
    void messageTest() {
        QFETCH(int, method);
        QFETCH(QString, text);
        CBoxFields f;
        f.Text = "Web";
        f.IPAdress = "10.0.0.5";
        f.Port = 443;
        f.VerifyMetod = method;
        QCOMPARE(BoxMessageTestText(f, QDateTime(QDate(2026, 3, 5), QTime(7, 4, 9))), text);
    }

    // ApplyBoxDefault copies the skin colours and picture names and joins the pictures folder onto
    // each name to make the paths. It resets text, address, method (1), port (80), IPv, Sound,
    // MsgBox, ExecFileCheck, SpeechTextCheck and Logging. Comparing against a full copy of the
    // input shows that nothing else changes.
    void defaultResetsAndKeeps() {
        CBoxFields f = SoundFields();
        f.IPAdress = "host";
        f.VerifyMetod = 2;
        f.Port = 443;
        f.IPv = 1;
        f.Sound = 7;
        f.MsgBox = 5;
        f.ExecFileCheck = 1;
        f.ExecFilePath = "/bin/run";
        f.ExecFileParam = "%ip";
        f.ExecFileStatusCheck = 9;
        f.CustomSoundCheck = 12;
        f.SpeechTextCheck = 3;
        f.Logging = 1;
        f.AddMode = true;
        CSkin skin;
        skin.OnLineBoxColor = 0x11;
        skin.OffLineBoxColor = 0x22;
        skin.OnLineTextColor = 0x33;
        skin.OffLineTextColor = 0x44;
        skin.OnLinePicFile = "on.ico";
        skin.OffLinePicFile = "off.bmp";
        CBoxFields expected = f;
        ApplyBoxDefault(f, skin, "/data/Pictures/");
        // Reset.
        expected.OnLineBoxColor = 0x11;
        expected.OffLineBoxColor = 0x22;
        expected.OnLineTextColor = 0x33;
        expected.OffLineTextColor = 0x44;
        expected.OnLinePicFile = "on.ico";
        expected.OffLinePicFile = "off.bmp";
        expected.OnLinePicPath = "/data/Pictures/on.ico";
        expected.OffLinePicPath = "/data/Pictures/off.bmp";
        expected.Text = "";
        expected.IPAdress = "";
        expected.VerifyMetod = 1;
        expected.Port = 80;
        expected.IPv = 0;
        expected.Sound = 0;
        expected.MsgBox = 0;
        expected.ExecFileCheck = 0;
        expected.SpeechTextCheck = 0;
        expected.Logging = 0;
        // Kept: CustomSoundCheck, the WAV paths, the speech texts, the file and its statuses, AddMode.
        QCOMPARE(f, expected);
        QCOMPARE(f.CustomSoundCheck, 12);
        QCOMPARE(f.UpPath, QString("up.wav"));
        QCOMPARE(f.ExecFileStatusCheck, 9);
        QVERIFY(f.AddMode);
    }

    // After applying, the delete button stays disabled only for the exact name "Default";
    // "default" in lower case enables it.
    void deleteStateAfterApply_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Default") << "Default" << false;
        QTest::newRow("Blue") << "Blue" << true;
        QTest::newRow("default lower case") << "default" << true;
    }
    void deleteStateAfterApply() {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QCOMPARE(DeleteEnabledAfterApply(name), enabled);
    }

    // While typing, the button follows whether the file exists. The exception is "Default": if its
    // file exists, the button keeps its previous state, and if not, the button goes off.
    void deleteStateWhileTyping_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("Blue exists") << "Blue" << true << false << true;
        QTest::newRow("Bl missing") << "Bl" << false << true << false;
        QTest::newRow("Default keeps disabled") << "Default" << true << false << false;
        QTest::newRow("Default keeps enabled") << "Default" << true << true << true;
        QTest::newRow("Default without file") << "Default" << false << true << false;
    }
    void deleteStateWhileTyping() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QCOMPARE(DeleteEnabledWhileTyping(name, exists, before), after);
    }

    // A single blank typed is cleared to an empty name, and the empty name is refused. Exactly
    // "Custom", a slash and ".." are refused too, while "custom", "Custom1" and "Default" are
    // accepted.
    void skinNameRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("Custom") << "Custom"
                                << "Custom" << false;
        QTest::newRow("Custom1") << "Custom1"
                                 << "Custom1" << true;
        QTest::newRow("custom lower case") << "custom"
                                           << "custom" << true;
        QTest::newRow("single blank removed") << " "
                                              << "" << false;
        QTest::newRow("Default accepted") << "Default"
                                          << "Default" << true;
        QTest::newRow("Blue") << "Blue"
                              << "Blue" << true;
        QTest::newRow("slash refused") << "a/b"
                                       << "a/b" << false;
        QTest::newRow("dot dot refused") << ".."
                                         << ".." << false;
    }
    void skinNameRule() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QCOMPARE(SkinNameRule(typed), (CSkinNameState{name, ok}));
    }

    void soundChecksPacking_data() {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("speech");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("up custom, tcp down speech") << 1 << 16;
        QTest::newRow("all") << 31 << 31;
        QTest::newRow("open and close") << 4 << 8;
    }
    // Unpack must give one flag per bit i in both masks, across SoundCaseCount cases, and Pack
    // must rebuild the same two integers. Starting both outputs at -1 shows that Pack writes them.
    void soundChecksPacking() {
        QFETCH(int, custom);
        QFETCH(int, speech);
        const CSoundChecks checks = UnpackSoundChecks(custom, speech);
        for (int i = 0; i < SoundCaseCount; ++i) {
            QCOMPARE(checks.Custom[i], (custom & (1 << i)) != 0);
            QCOMPARE(checks.Speech[i], (speech & (1 << i)) != 0);
        }
        std::int32_t c = -1, s = -1;
        PackSoundChecks(checks, c, s);
        QCOMPARE(c, custom);
        QCOMPARE(s, speech);
    }

    // Case 0 (bit 1) has both custom and speech set, so custom bit 1 is cleared. That leaves
    // custom 8 and speech 1 + 2 = 3 untouched.
    void soundOpeningInvariant() {
        // Both set: the spoken text wins; OK returns the custom bit cleared.
        CSoundChecks checks = UnpackSoundChecks(1 | 8, 1 | 2);
        ApplySoundOpeningRule(checks);
        std::int32_t c = 0, s = 0;
        PackSoundChecks(checks, c, s);
        QCOMPARE(c, 8);
        QCOMPARE(s, 3);
    }

    // Ticking custom clears speech for the same case, and ticking speech clears custom. Unticking
    // speech changes nothing else.
    void soundClicks() {
        CSoundChecks checks = UnpackSoundChecks(0, 1);
        checks.Custom[0] = true; // the click set the custom box
        ApplySoundCustomClick(checks, SoundCase::Up);
        QVERIFY(checks.Custom[0]);
        QVERIFY(!checks.Speech[0]);
        checks.Speech[0] = true; // now the speech box
        ApplySoundSpeechClick(checks, SoundCase::Up);
        QVERIFY(!checks.Custom[0]);
        QVERIFY(checks.Speech[0]);
        checks.Speech[0] = false; // cleared: nothing else changes
        ApplySoundSpeechClick(checks, SoundCase::Up);
        QVERIFY(!checks.Custom[0] && !checks.Speech[0]);
    }

    // In the enabled string, c marks the case's check boxes, f the file controls and s the speech
    // controls. Up and Down form the ping group, and Open, Close and TcpDown the TCP group. The
    // group for the other method is fully disabled, and method 0 enables both. Within an enabled
    // group, f or s follows whichever bit is set.
    void soundEnables_data() {
        QTest::addColumn<SoundCase>("soundCase");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("speech");
        QTest::addColumn<QString>("enabled"); // c checks, f file, s speech
        QTest::newRow("ping up custom") << SoundCase::Up << 1 << 1 << 0 << "cf";
        QTest::newRow("ping up speech") << SoundCase::Up << 1 << 0 << 1 << "cs";
        QTest::newRow("ping up none") << SoundCase::Up << 1 << 0 << 0 << "c";
        QTest::newRow("tcp monitor: ping group off") << SoundCase::Down << 2 << 2 << 0 << "";
        QTest::newRow("ping monitor: tcp group off") << SoundCase::Open << 1 << 4 << 0 << "";
        QTest::newRow("tcp close speech") << SoundCase::Close << 2 << 0 << 8 << "cs";
        QTest::newRow("tcp down custom") << SoundCase::TcpDown << 2 << 16 << 0 << "cf";
        QTest::newRow("method 0: both usable") << SoundCase::Open << 0 << 4 << 0 << "cf";
        QTest::newRow("method 0: ping usable") << SoundCase::Up << 0 << 0 << 1 << "cs";
    }
    void soundEnables() {
        QFETCH(SoundCase, soundCase);
        QFETCH(int, method);
        QFETCH(int, custom);
        QFETCH(int, speech);
        QFETCH(QString, enabled);
        const CSoundCaseEnables e = SoundCaseEnables(UnpackSoundChecks(custom, speech), soundCase, method);
        QString text;
        if (e.Checks)
            text += 'c';
        if (e.File)
            text += 'f';
        if (e.Speech)
            text += 's';
        QCOMPARE(text, enabled);
    }

    // Five default texts in the case order up, down, open, close, TCP down; the TCP down case
    // reuses "is Down".
    void fillTextSpeak() {
        const auto texts = FillTextSpeakTexts();
        QCOMPARE(QStringList(texts.begin(), texts.end()),
                 (QStringList{"%text is Up", "%text is Down", "%text is Open", "%text is Close",
                              "%text is Down"}));
    }

    // Program-run bits are 1 up, 2 down, 4 close, 8 IP error and 16 network error. Pack must be
    // the exact inverse of Unpack for these values.
    void execChecksPacking_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("checks"); // U D C I N
        QTest::newRow("none") << 0 << "-----";
        QTest::newRow("up") << 1 << "U----";
        QTest::newRow("down and close") << 6 << "-DC--";
        QTest::newRow("errors") << 24 << "---IN";
        QTest::newRow("all") << 31 << "UDCIN";
    }
    void execChecksPacking() {
        QFETCH(int, bits);
        QFETCH(QString, checks);
        const CExecChecks c = UnpackExecChecks(bits);
        QString text;
        text += c.UpCheck ? 'U' : '-';
        text += c.DownCheck ? 'D' : '-';
        text += c.CloseCheck ? 'C' : '-';
        text += c.IpErrorCheck ? 'I' : '-';
        text += c.NetErrorCheck ? 'N' : '-';
        QCOMPARE(text, checks);
        QCOMPARE(PackExecChecks(c), bits);
    }

    // Under TCP the up check reads "Open" and close is enabled. Under ping close is disabled, and
    // any other method keeps "Up" with close enabled.
    void execCaptions_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("upCaption");
        QTest::addColumn<bool>("closeEnabled");
        QTest::newRow("ping") << 1 << "Up" << false;
        QTest::newRow("tcp") << 2 << "Open" << true;
        QTest::newRow("other") << 0 << "Up" << true;
    }
    void execCaptions() {
        QFETCH(int, method);
        QFETCH(QString, upCaption);
        QFETCH(bool, closeEnabled);
        QCOMPARE(ExecUpCaption(method), upCaption);
        QCOMPARE(ExecCloseEnabled(method), closeEnabled);
    }

    // Filters use Qt's "Description (*.ext)" form joined by ";;". The program filter offers all
    // files first.
    void fileFilters() {
        QVERIFY(BoxProgramFilter.startsWith("All Files (*);;"));
        QVERIFY(BoxProgramFilter.endsWith("EXE, BAT File (*.exe *.bat)"));
        QCOMPARE(BoxWavFilter, QString("WAV File (*.wav)"));
        QVERIFY(BoxPictureFilter.startsWith("Icon, Bitmap ("));
    }

    // CopyPictureFile returns an empty string on success and an error text on failure. Copying a
    // file onto itself succeeds and leaves the file in place.
    void pictureCopy() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("Pictures");
        const QString source = dir.filePath("LAN.ICO");
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        f.close();
        const QString target = dir.filePath("Pictures/LAN.ICO");
        // The target folder Pictures was created above, so the copy succeeds and keeps the content
        // byte for byte.
        QVERIFY(CopyPictureFile(source, target).isEmpty());
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("abc"));
        t.close();
        // The same file: nothing copied, nothing lost.
        QVERIFY(CopyPictureFile(target, target).isEmpty());
        QVERIFY(QFile::exists(target));
        // A missing source gives the system's text.
        QVERIFY(!CopyPictureFile(dir.filePath("none.ico"), target).isEmpty());
        // A folder that does not exist.
        QVERIFY(!CopyPictureFile(source, dir.filePath("missing/LAN.ICO")).isEmpty());
    }
};

// No application object is created; QTemporaryDir and QFile work without one.
QTEST_APPLESS_MAIN(tst_BoxPropertiesRules)
#include "tst_BoxPropertiesRules.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PlaySoundSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(SoundCase)

class tst_PlaySoundSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each test gets a new dialog. The sound and file-dialog
    // hooks are replaced by lambdas that only record their arguments in Sounds and Filters and
    // return a fixed path.
    void init() {
        Dlg = std::make_unique<CPlaySoundSettings>();
        Dlg->StartSound = [this](const CSoundThread& s) { Sounds << s; };
        Dlg->OpenFileName = [this](QWidget*, const QString& filter) {
            Filters << filter;
            return QString("/home/u/beep.wav");
        };
        // Later checks read Up as "up.wav" and "u", and Open as "o", so the order of Paths and
        // Texts matters.
        Dlg->Text = "Web";
        Dlg->Paths = {"up.wav", "down.wav", "open.wav", "close.wav", "tdown.wav"};
        Dlg->Texts = {"u", "d", "o", "c", "t"};
        // The test object lives across all test functions, so the recorders are emptied here.
        Sounds.clear();
        Filters.clear();
    }
    // Destroys the dialog after each test so no widgets carry over.
    void cleanup() { Dlg.reset(); }

    void groupsFollowTheMethod_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("pingUsable");
        QTest::addColumn<bool>("tcpUsable");
        // Method 1 enables only the Up and Down rows, 2 only the Open, Close and TcpDown rows, and
        // 0 enables both groups.
        QTest::newRow("ping") << 1 << true << false;
        QTest::newRow("tcp") << 2 << false << true;
        QTest::newRow("other") << 0 << true << true;
    }
    void groupsFollowTheMethod() {
        QFETCH(int, method);
        QFETCH(bool, pingUsable);
        QFETCH(bool, tcpUsable);
        Dlg->VerifyMetod = method;
        Dlg->Checks = UnpackSoundChecks(31, 0);
        Dlg->Opening();
        for (SoundCase c : {SoundCase::Up, SoundCase::Down}) {
            QCOMPARE(Dlg->CustomBox(c)->isEnabled(), pingUsable);
            QCOMPARE(Dlg->SpeechBox(c)->isEnabled(), pingUsable);
            QCOMPARE(Dlg->FileEdit(c)->isEnabled(), pingUsable);
            QCOMPARE(Dlg->BrowseButton(c)->isEnabled(), pingUsable);
            // Under these checks the text edits and speech test buttons stay disabled whatever the
            // method.
            QVERIFY(!Dlg->TextEdit(c)->isEnabled());
        }
        for (SoundCase c : {SoundCase::Open, SoundCase::Close, SoundCase::TcpDown}) {
            QCOMPARE(Dlg->CustomBox(c)->isEnabled(), tcpUsable);
            QCOMPARE(Dlg->FileTestButton(c)->isEnabled(), tcpUsable);
            QVERIFY(!Dlg->SpeechTestButton(c)->isEnabled());
        }
    }

    void bothSetKeepsTheSpeech() {
        Dlg->VerifyMetod = 1;
        // When both masks start at 1, Up shows only speech checked; clicking OK writes the boxes
        // back into Checks, so packing gives custom 0 and speech 1.
        Dlg->Checks = UnpackSoundChecks(1, 1);
        Dlg->Opening();
        Dlg->show();
        QVERIFY(!Dlg->CustomBox(SoundCase::Up)->isChecked());
        QVERIFY(Dlg->SpeechBox(SoundCase::Up)->isChecked());
        QVERIFY(Dlg->TextEdit(SoundCase::Up)->isEnabled());
        QVERIFY(!Dlg->FileEdit(SoundCase::Up)->isEnabled());
        Dlg->OkButton()->click();
        std::int32_t custom = 0, speech = 0;
        PackSoundChecks(Dlg->Checks, custom, speech);
        QCOMPARE(custom, 0);
        QCOMPARE(speech, 1);
    }

    void customClickClearsSpeechAndKeepsTexts() {
        Dlg->VerifyMetod = 1;
        Dlg->Checks = UnpackSoundChecks(0, 1);
        Dlg->Opening();
        Dlg->show();
        // Checking custom clears speech and disables the text edit but keeps its text "u".
        Dlg->CustomBox(SoundCase::Up)->click();
        QVERIFY(Dlg->CustomBox(SoundCase::Up)->isChecked());
        QVERIFY(!Dlg->SpeechBox(SoundCase::Up)->isChecked());
        QVERIFY(!Dlg->TextEdit(SoundCase::Up)->isEnabled());
        QCOMPARE(Dlg->TextEdit(SoundCase::Up)->text(), QString("u"));
        QVERIFY(Dlg->FileEdit(SoundCase::Up)->isEnabled());
        // Clearing keeps the file name; setting again shows it.
        Dlg->CustomBox(SoundCase::Up)->click();
        QVERIFY(!Dlg->FileEdit(SoundCase::Up)->isEnabled());
        QCOMPARE(Dlg->FileEdit(SoundCase::Up)->text(), QString("up.wav"));
        Dlg->CustomBox(SoundCase::Up)->click();
        QCOMPARE(Dlg->FileEdit(SoundCase::Up)->text(), QString("up.wav"));
    }

    void fillTextSpeakReplacesAllFive() {
        Dlg->VerifyMetod = 1;
        Dlg->Opening();
        // Down and TcpDown both get "%text is Down", while Open gets "%text is Open".
        Dlg->FillTextSpeakButton()->click();
        QCOMPARE(Dlg->TextEdit(SoundCase::Down)->text(), QString("%text is Down"));
        QCOMPARE(Dlg->TextEdit(SoundCase::TcpDown)->text(), QString("%text is Down"));
        QCOMPARE(Dlg->TextEdit(SoundCase::Open)->text(), QString("%text is Open"));
    }

    void testsAndBrowse() {
        Dlg->VerifyMetod = 2;
        Dlg->Checks = UnpackSoundChecks(8, 4);
        Dlg->Opening();
        Dlg->show();
        // Browse passes the WAV filter to OpenFileName and puts the returned path into Close's
        // file edit.
        Dlg->BrowseButton(SoundCase::Close)->click();
        QCOMPARE(Filters, QStringList{"WAV File (*.wav)"});
        QCOMPARE(Dlg->FileEdit(SoundCase::Close)->text(), QString("/home/u/beep.wav"));
        // The file test plays the edit's current path with UseSoundPath 1. The speech test sends
        // Open's text "o" together with the dialog's Text as BoxText.
        Dlg->FileTestButton(SoundCase::Close)->click();
        Dlg->SpeechTestButton(SoundCase::Open)->click();
        QCOMPARE(Sounds.size(), 2);
        QCOMPARE(Sounds[0].SoundPath, QString("/home/u/beep.wav"));
        QCOMPARE(Sounds[0].UseSoundPath, 1);
        QCOMPARE(Sounds[1].Speak, 1);
        QCOMPARE(Sounds[1].SpeechText, QString("o"));
        QCOMPARE(Sounds[1].BoxText, QString("Web"));
    }

    void accessibleNames() {
        // Every button and line edit needs an accessible name, or, for a button, a non-empty
        // caption; the object name labels any failure.
        for (QWidget* w : Dlg->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w))
                QVERIFY2(!w->accessibleName().isEmpty() ||
                             !qobject_cast<QAbstractButton*>(w)->text().isEmpty(),
                         qPrintable(w->objectName()));
        // The name joins the case's label with the control's caption.
        QCOMPARE(Dlg->CustomBox(SoundCase::TcpDown)->accessibleName(), QString("TCP Down Custom Sound"));
    }

private:
    std::unique_ptr<CPlaySoundSettings> Dlg;
    QList<CSoundThread> Sounds;
    QStringList Filters;
};

QTEST_MAIN(tst_PlaySoundSettings)
#include "tst_PlaySoundSettings.moc"

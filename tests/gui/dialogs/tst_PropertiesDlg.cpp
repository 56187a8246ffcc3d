// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ControlNames.h"
#include "support/RecordingAudioOutput.h"

#include "config/Autostart.h"
#include "dialogs/PropertiesDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

// Registers PropertiesSpin with Qt's meta-type system so the data-driven tests can put it in a
// QTest column and read it back with QFETCH.
Q_DECLARE_METATYPE(PropertiesSpin)

class tst_PropertiesDlg : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so every test gets a new temporary directory, audio recorder
    // and dialog. The autostart entry path is built inside the temporary directory. The dialog's
    // sound, message and opacity callbacks are swapped for lambdas that only append to the lists
    // below, so tests check what the dialog asked for rather than what it caused.
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        // Created before the dialog opens; the volume tests read from it the volumes the dialog
        // set.
        Audio = std::make_unique<RecordingAudioOutput>();
        Dlg = std::make_unique<CPropertiesDlg>();
        Dlg->AutostartEntryPath = AutostartEntryPathIn(Dir->filePath("config"));
        Dlg->ProgramFilePath = "/opt/Pylarix/pylarix";
        Dlg->StartSound = [this](const CSoundThread& s) { Sounds << s; };
        Dlg->ShowMessageText = [this](const QString& t) { Messages << t; };
        Dlg->OpacityChanged = [this](int alpha) { Opacities << alpha; };
        // The lists are members of the one test object that QtTest reuses for every test function,
        // so they must be emptied here.
        Sounds.clear();
        Messages.clear();
        Opacities.clear();
    }
    void cleanup() {
        // Reset in the reverse order of creation: the dialog goes before the audio recorder it
        // reported to, and before the directory that holds its autostart path.
        Dlg.reset();
        Audio.reset();
        Dir.reset();
    }

    // Each row stores a value, opens the dialog, presses one arrow key and expects the new text.
    // The time-out rows show that the step is 500 and is added to the value as it stands: 3200
    // goes up to 3700, not to a multiple of 500, and 4700 would reach 5200 but is capped at 5000.
    void spinsMoveByClicks_data() {
        QTest::addColumn<PropertiesSpin>("spin");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("width 90 up") << PropertiesSpin::XBox << 90u << int(Qt::Key_Up) << 91u;
        QTest::newRow("width 300 up stays") << PropertiesSpin::XBox << 300u << int(Qt::Key_Up) << 300u;
        QTest::newRow("height 60 down stays") << PropertiesSpin::YBox << 60u << int(Qt::Key_Down) << 60u;
        QTest::newRow("interval 3 down") << PropertiesSpin::VerifyTime << 3u << int(Qt::Key_Down) << 2u;
        QTest::newRow("time-out 3200 up") << PropertiesSpin::TimeOut << 3200u << int(Qt::Key_Up) << 3700u;
        QTest::newRow("time-out 4700 up capped")
            << PropertiesSpin::TimeOut << 4700u << int(Qt::Key_Up) << 5000u;
        // A hand-edited value outside the range comes back into it by either arrow.
        QTest::newRow("width 500 up") << PropertiesSpin::XBox << 500u << int(Qt::Key_Up) << 300u;
        // 500 going down gives 300, not 299: a value above the range is pulled to the maximum by
        // either arrow, and one below it is pulled to the minimum.
        QTest::newRow("width 500 down") << PropertiesSpin::XBox << 500u << int(Qt::Key_Down) << 300u;
        QTest::newRow("height 20 down") << PropertiesSpin::YBox << 20u << int(Qt::Key_Down) << 60u;
        QTest::newRow("interval 0 down") << PropertiesSpin::VerifyTime << 0u << int(Qt::Key_Down) << 1u;
        QTest::newRow("time-out 200 down") << PropertiesSpin::TimeOut << 200u << int(Qt::Key_Down) << 1000u;
        QTest::newRow("time-out 9000 up") << PropertiesSpin::TimeOut << 9000u << int(Qt::Key_Up) << 5000u;
    }
    // Opening loads the field into the spin, and the first comparison shows the text is the raw
    // stored value even when it is out of range. After the key, ReadControls copies the spins back
    // into Fields, so the expected number must reach the field as well as the text.
    void spinsMoveByClicks() {
        QFETCH(PropertiesSpin, spin);
        QFETCH(quint32, value);
        QFETCH(int, key);
        QFETCH(quint32, expected);
        SetSpinField(spin, value);
        Dlg->Opening();
        Dlg->show();
        CNumberSpin* box = Dlg->Spin(spin);
        QCOMPARE(box->text(), QString::number(value));
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(box->text(), QString::number(expected));
        Dlg->ReadControls();
        QCOMPARE(SpinField(spin), expected);
    }

    // A screen reader reads the number through the value interface, with the spin's range.
    void spinsTellTheirValue_data() {
        QTest::addColumn<PropertiesSpin>("spin");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint32>("low");
        QTest::addColumn<quint32>("high");
        QTest::addColumn<quint32>("afterUp");
        // Each row also gives the range the spin reports. In the last row the value lies above the
        // range, and the step after Up is 300, the maximum.
        QTest::newRow("width 90") << PropertiesSpin::XBox << 90u << 60u << 300u << 91u;
        QTest::newRow("height 80") << PropertiesSpin::YBox << 80u << 60u << 100u << 81u;
        QTest::newRow("interval 3") << PropertiesSpin::VerifyTime << 3u << 1u << 20u << 4u;
        QTest::newRow("time-out 3000") << PropertiesSpin::TimeOut << 3000u << 1000u << 5000u << 3500u;
        QTest::newRow("width 500 hand-edited") << PropertiesSpin::XBox << 500u << 60u << 300u << 300u;
    }
    // The spin must expose a QAccessibleInterface with the SpinBox role and a value interface. Its
    // current value, minimum, maximum and Value text are compared before and after one Up key.
    void spinsTellTheirValue() {
        QFETCH(PropertiesSpin, spin);
        QFETCH(quint32, value);
        QFETCH(quint32, low);
        QFETCH(quint32, high);
        QFETCH(quint32, afterUp);
        SetSpinField(spin, value);
        Dlg->Opening();
        Dlg->show();
        CNumberSpin* box = Dlg->Spin(spin);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* v = a->valueInterface();
        QVERIFY(v);
        // For the hand-edited row this reports 500 while the maximum reads 300, so the value
        // interface reports the text as it stands and does not clamp it.
        QCOMPARE(v->currentValue().toUInt(), value);
        QCOMPARE(v->minimumValue().toUInt(), low);
        QCOMPARE(v->maximumValue().toUInt(), high);
        QCOMPARE(a->text(QAccessible::Value), QString::number(value));

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        // Read again after the key press, so the interface must follow the spin's text and not
        // keep the value it had when it was opened.
        QCOMPARE(v->currentValue().toUInt(), afterUp);
        QCOMPARE(a->text(QAccessible::Value), QString::number(afterUp));
    }

    // The value a screen reader sets goes through the same range as a click.
    void screenReaderSetsTheValue() {
        Dlg->Fields.XBox = 90;
        Dlg->Opening();
        CNumberSpin* box = Dlg->Spin(PropertiesSpin::XBox);
        QAccessibleValueInterface* v = QAccessible::queryAccessibleInterface(box)->valueInterface();
        QVERIFY(v);
        // 120 lies inside 60..300 and is taken as given. 1000 is clamped to 300. A negative int is
        // clamped to the minimum of 60. ReadControls then shows that the clamped text reaches the
        // field.
        v->setCurrentValue(120u);
        QCOMPARE(box->text(), QString("120"));
        v->setCurrentValue(1000u);
        QCOMPARE(box->text(), QString("300"));
        v->setCurrentValue(-5);
        QCOMPARE(box->text(), QString("60"));
        Dlg->ReadControls();
        QCOMPARE(Dlg->Fields.XBox, 60u);
    }

    void numberEditsTakeNoTyping() {
        Dlg->Fields.XBox = 90;
        Dlg->Opening();
        Dlg->show();
        CNumberSpin* box = Dlg->Spin(PropertiesSpin::XBox);
        box->setFocus();
        // Neither a typed digit nor Backspace changes the text, so the value can only be changed
        // by steps or through the value interface.
        QTest::keyClicks(box, "5");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("90"));
    }

    void handEditedValueKeptUntilClicked() {
        // 500 lies above the maximum of 300. It survives both Opening and ReadControls unchanged,
        // so loading and reading never clamp. Only a step moves it, and stepBy(1) gives 300, not
        // 501.
        Dlg->Fields.XBox = 500;
        Dlg->Opening();
        Dlg->ReadControls();
        QCOMPARE(Dlg->Fields.XBox, 500u);
        QCOMPARE(Dlg->Spin(PropertiesSpin::XBox)->text(), QString("500"));
        Dlg->Spin(PropertiesSpin::XBox)->stepBy(1);
        QCOMPARE(Dlg->Spin(PropertiesSpin::XBox)->text(), QString("300"));
    }

    void showReplyTimeStacksTheLines() {
        // All three display boxes start unchecked, so the checks and enabled states that follow
        // come only from the clicks.
        Dlg->Fields.ShowReplyTime = Dlg->Fields.ShowStatus = Dlg->Fields.ShowIPandMethod = 0;
        Dlg->Opening();
        Dlg->show();
        QVERIFY(Dlg->ShowStatusBox()->isEnabled());
        QVERIFY(Dlg->ShowIPandMethodBox()->isEnabled());
        // Checking reply time also checks status and IP-and-method and disables both.
        Dlg->ShowReplyTimeBox()->click();
        QVERIFY(Dlg->ShowStatusBox()->isChecked());
        QVERIFY(Dlg->ShowIPandMethodBox()->isChecked());
        QVERIFY(!Dlg->ShowStatusBox()->isEnabled());
        QVERIFY(!Dlg->ShowIPandMethodBox()->isEnabled());
        // Unchecking reply time re-enables status, which stays checked, and IP-and-method stays
        // disabled while status is checked. Only unchecking status enables IP-and-method, which
        // keeps the check it was given.
        Dlg->ShowReplyTimeBox()->click();
        QVERIFY(Dlg->ShowStatusBox()->isEnabled());
        QVERIFY(!Dlg->ShowIPandMethodBox()->isEnabled());
        Dlg->ShowStatusBox()->click();
        QVERIFY(!Dlg->ShowStatusBox()->isChecked());
        QVERIFY(Dlg->ShowIPandMethodBox()->isEnabled());
        QVERIFY(Dlg->ShowIPandMethodBox()->isChecked());
    }

    void errorSoundsExcludeEachOther() {
        // Both sound flags are stored as set. Opening shows speech chosen and custom sound not, so
        // when both are stored, speech wins.
        Dlg->Fields.ErrorDefaultSound = 1;
        Dlg->Fields.ErrorTextSpeechSound = 1;
        Dlg->Fields.ErrorTextSpeechText = "%text down";
        Dlg->Opening();
        Dlg->show();
        QVERIFY(!Dlg->CustomSoundBox()->isChecked());
        QVERIFY(Dlg->TextSpeakBox()->isChecked());
        QVERIFY(!Dlg->SoundPathEdit()->isEnabled());
        QVERIFY(Dlg->SpeechTextEdit()->isEnabled());
        // Choosing the custom sound unchecks speech, enables the sound path and its browse button,
        // and disables the speech text.
        Dlg->CustomSoundBox()->click();
        QVERIFY(Dlg->CustomSoundBox()->isChecked());
        QVERIFY(!Dlg->TextSpeakBox()->isChecked());
        QVERIFY(Dlg->SoundPathEdit()->isEnabled());
        QVERIFY(Dlg->SoundBrowseButton()->isEnabled());
        QVERIFY(!Dlg->SpeechTextEdit()->isEnabled());
        // The typed text survives the rule's showing of the fields.
        QCOMPARE(Dlg->SpeechTextEdit()->text(), QString("%text down"));
    }

    void doubleClickCommandFollowsEnable() {
        // With DCOBEFE cleared, the application edit, its browse button and the parameters edit
        // all open disabled; checking EnableBox enables all three.
        Dlg->Fields.DCOBEFE = 0;
        Dlg->Opening();
        Dlg->show();
        QVERIFY(!Dlg->ApplicationEdit()->isEnabled());
        QVERIFY(!Dlg->ApplicationBrowseButton()->isEnabled());
        QVERIFY(!Dlg->ParametersEdit()->isEnabled());
        Dlg->EnableBox()->click();
        QVERIFY(Dlg->ApplicationEdit()->isEnabled());
        QVERIFY(Dlg->ApplicationBrowseButton()->isEnabled());
        QVERIFY(Dlg->ParametersEdit()->isEnabled());
    }

    void fileChoices() {
        Dlg->Fields.DCOBEFE = 1;
        Dlg->Fields.ErrorDefaultSound = 1;
        Dlg->Opening();
        Dlg->show();
        QStringList filters;
        QString answer = "/usr/bin/xterm";
        // The fake file chooser records each filter it is given. It returns the answer only when
        // the owner is the dialog itself, so a chooser opened with the wrong owner would leave the
        // edit unchanged. An empty answer stands for a cancelled choice.
        Dlg->OpenFileName = [&](QWidget* owner, const QString& filter) {
            filters << filter;
            return owner == Dlg.get() ? answer : QString();
        };
        QTest::mouseClick(Dlg->ApplicationBrowseButton(), Qt::LeftButton);
        QCOMPARE(Dlg->ApplicationEdit()->text(), QString("/usr/bin/xterm"));
        // answer is captured by reference, so each assignment changes the next reply.
        answer = "/snd/e.wav";
        QTest::mouseClick(Dlg->SoundBrowseButton(), Qt::LeftButton);
        QCOMPARE(Dlg->SoundPathEdit()->text(), QString("/snd/e.wav"));
        answer.clear();
        QTest::mouseClick(Dlg->SoundBrowseButton(), Qt::LeftButton);
        QCOMPARE(Dlg->SoundPathEdit()->text(), QString("/snd/e.wav")); // cancelled
        // The filters are recorded in click order: the application browse first, then the sound
        // browse.
        QCOMPARE(filters.value(0), QString("All Files (*);;EXE, BAT File (*.exe *.bat)"));
        QCOMPARE(filters.value(1), QString("WAV File (*.wav)"));
    }

    void testButtons() {
        // The stored sound path differs from the one typed next, so the test can tell which one
        // the sound test used.
        Dlg->Fields.PlayErrorDefSoundPath = "/old.wav";
        Dlg->ProgramFolder = "/opt/p";
        Dlg->Opening();
        Dlg->show();
        // The sound tests read what is typed, not what was opened.
        Dlg->SoundPathEdit()->setText("/new.wav");
        QTest::mouseClick(Dlg->SoundTestButton(PropertiesSoundTest::ErrorSoundFile), Qt::LeftButton);
        QTest::mouseClick(Dlg->SoundTestButton(PropertiesSoundTest::Volume), Qt::LeftButton);
        // One CSoundThread per click: the file test carries the typed path with UseSoundPath set,
        // and the volume test carries VolumeTestSound and the program folder.
        QCOMPARE(Sounds.size(), 2);
        QCOMPARE(Sounds[0].SoundPath, QString("/new.wav"));
        QCOMPARE(Sounds[0].UseSoundPath, 1);
        QCOMPARE(Sounds[1].Status, VolumeTestSound);
        QCOMPARE(Sounds[1].ProgramFolder, QString("/opt/p"));
        QTest::mouseClick(Dlg->MessageTestButton(), Qt::LeftButton);
        QCOMPARE(Messages.size(), 1);
        // Only the start and the end are compared because the date between them depends on the
        // clock.
        QVERIFY(Messages[0].startsWith("Date="));
        QVERIFY(Messages[0].endsWith("\nText=localhost\nIP=127.0.0.1\nStatus=IP ERROR."));
        // Every sound test button and every main button must carry an icon.
        for (PropertiesSoundTest t : {PropertiesSoundTest::ErrorSoundFile, PropertiesSoundTest::ErrorSpeech,
                                      PropertiesSoundTest::ErrorNotification, PropertiesSoundTest::Volume})
            QVERIFY(!Dlg->SoundTestButton(t)->icon().isNull());
        for (QPushButton* b :
             {Dlg->OkButton(), Dlg->CancelButton(), Dlg->ApplyButton(), Dlg->MessageTestButton()})
            QVERIFY(!b->icon().isNull());
    }

    void volumeWhileMuted() {
        // Muted at volume 1000: opening sends exactly one (1000, muted) pair, and the recorder's
        // effective volume is 0.
        Dlg->Fields.Volume = 1000;
        Dlg->Fields.VolumeMute = 1;
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Audio->Volumes, (QList<QPair<std::uint32_t, bool>>{{1000, true}}));
        QCOMPARE(Audio->EffectiveProcessVolume(), 0u);
        // The field follows the slider at once, but while muted nothing new is sent, so the list
        // still holds one entry and nothing is heard.
        Dlg->VolumeSlider()->setValue(30000);
        QCOMPARE(Dlg->Fields.Volume, 30000u);
        QCOMPARE(Audio->EffectiveProcessVolume(), 0u);
        QCOMPARE(Audio->Volumes.size(), 1);
        // Unmuting sends the slider's current volume with the mute flag cleared, so 30000 is
        // heard.
        Dlg->MuteBox()->click();
        QCOMPARE(Audio->Volumes.last(), (QPair<std::uint32_t, bool>{30000, false}));
        QCOMPARE(Audio->EffectiveProcessVolume(), 30000u);
        // Not muted, the slider is heard at once.
        Dlg->VolumeSlider()->setValue(20000);
        QCOMPARE(Audio->EffectiveProcessVolume(), 20000u);
    }

    void opacitySliderIsLive() {
        // The range is 160..255. Placing the thumb at 220 during Opening must not call
        // OpacityChanged.
        Dlg->Fields.Transparent = 220;
        Dlg->Opening();
        Dlg->show();
        QVERIFY(Opacities.isEmpty()); // placing the thumb changes nothing
        QCOMPARE(Dlg->OpacitySlider()->minimum(), 160);
        QCOMPARE(Dlg->OpacitySlider()->maximum(), 255);
        Dlg->OpacitySlider()->setFocus();
        // Home moves the slider to its minimum, and the live callback gets 160 exactly once.
        QTest::keyClick(Dlg->OpacitySlider(), Qt::Key_Home);
        QCOMPARE(Opacities, QList<int>{160});
        // The field takes the slider's position only at OK or Apply.
        Dlg->ReadControls();
        // ReadControls leaves Transparent at 220: only OK or Apply copies the slider into the
        // field.
        QCOMPARE(Dlg->Fields.Transparent, std::uint8_t{220});
        bool applied = false;
        // The hook checks the field at the moment Apply runs, proving the slider position is
        // copied before ApplyProperties is called.
        Dlg->ApplyProperties = [&] {
            applied = true;
            QCOMPARE(Dlg->Fields.Transparent, std::uint8_t{160});
        };
        QTest::mouseClick(Dlg->ApplyButton(), Qt::LeftButton);
        QVERIFY(applied);
        // Apply keeps the dialog open, unlike OK.
        QVERIFY(Dlg->isVisible());
    }

    void defaultButton() {
        // Every field set here differs from its default, so each check after the Default click
        // shows a reset.
        Dlg->Fields.XBox = 200;
        Dlg->Fields.TimeOut = 4500;
        Dlg->Fields.Transparent = 170;
        Dlg->Fields.DCOBEFE = 1;
        Dlg->Fields.DCOBEFPath = "/usr/bin/xterm";
        Dlg->Fields.Volume = 10;
        Dlg->Fields.VolumeMute = 1;
        Dlg->Fields.HideTaskBarButton = 1;
        Dlg->Opening();
        Dlg->show();
        // Clears the volumes sent while opening.
        Audio->Volumes.clear();
        QTest::mouseClick(Dlg->DefaultButton(), Qt::LeftButton);
        QCOMPARE(Dlg->Spin(PropertiesSpin::XBox)->text(), QString("90"));
        QCOMPARE(Dlg->Spin(PropertiesSpin::TimeOut)->text(), QString("3000"));
        // The default opacity of 255 is also reported once through the live callback, and the
        // default volume of 65535 is heard at once because the mute box is cleared.
        QCOMPARE(Dlg->OpacitySlider()->value(), 255);
        QCOMPARE(Opacities, QList<int>{255});
        QCOMPARE(Dlg->VolumeSlider()->value(), 65535);
        QCOMPARE(Audio->EffectiveProcessVolume(), 65535u);
        QVERIFY(!Dlg->MuteBox()->isChecked());
        QVERIFY(!Dlg->EnableBox()->isChecked());
        QVERIFY(!Dlg->ApplicationEdit()->isEnabled());
        // Default unchecks EnableBox and disables the application edit, but keeps the path typed
        // in it.
        QCOMPARE(Dlg->ApplicationEdit()->text(), QString("/usr/bin/xterm"));
        QVERIFY(Dlg->StartAtLoginBox()->isChecked());
        QVERIFY(!Dlg->HideTaskBarButtonBox()->isChecked());
        // Default checks reply time, so by the display rule above the status box is disabled.
        QVERIFY(Dlg->ShowReplyTimeBox()->isChecked());
        QVERIFY(!Dlg->ShowStatusBox()->isEnabled());
        QCOMPARE(Dlg->SpeechTextEdit()->text(), QString("%text Error"));
    }

    void startAtLogin_data() {
        // An empty entry means no file is written; opensSet is the state the box should have after
        // Opening.
        QTest::addColumn<QByteArray>("entry"); // empty: none
        QTest::addColumn<bool>("opensSet");
        QTest::newRow("no entry") << QByteArray() << false;
        QTest::newRow("this program") << AutostartEntryText("/opt/Pylarix/pylarix") << true;
        // A path that differs only in letter case still counts as this program, so the path is
        // compared without regard to case.
        QTest::newRow("this program, other case") << AutostartEntryText("/OPT/pylarix/pylarix") << true;
        QTest::newRow("program moved since") << AutostartEntryText("/usr/bin/pylarix") << false;
    }
    void startAtLogin() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, opensSet);
        // The stored field is set to the opposite of the expected state, so the box can only be
        // right if Opening reads the entry. In the no-entry row the field says 1 but the box opens
        // unchecked.
        Dlg->Fields.StartWithWindows = opensSet ? 0 : 1; // what the entry says wins
        if (!entry.isEmpty())
            QVERIFY(QDir().mkpath(QFileInfo(Dlg->AutostartEntryPath).absolutePath()) && WriteEntry(entry));
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Dlg->StartAtLoginBox()->isChecked(), opensSet);
        // OK writes what the box says, for this program's path.
        Dlg->StartAtLoginBox()->setChecked(!opensSet);
        QTest::mouseClick(Dlg->OkButton(), Qt::LeftButton);
        QCOMPARE(Dlg->result(), int(QDialog::Accepted));
        // Reading back against ProgramFilePath gives the new state. In the moved-program row, the
        // entry for the other path is replaced by one for this program. The file exists only while
        // the box is checked, so unchecking removes the entry.
        QCOMPARE(ReadStartAtLogin(Dlg->AutostartEntryPath, Dlg->ProgramFilePath),
                 std::optional<bool>(!opensSet));
        QCOMPARE(QFile::exists(Dlg->AutostartEntryPath), !opensSet);
    }

    void unreadableEntryKeepsTheBox() {
        // A folder sits where the entry file should be, so it can be neither read nor written as a
        // file.
        QVERIFY(QDir().mkpath(Dlg->AutostartEntryPath)); // a folder in the entry's place
        Dlg->Fields.StartWithWindows = 1;
        Dlg->Opening();
        // With the entry unreadable, the box follows the stored field.
        QVERIFY(Dlg->StartAtLoginBox()->isChecked());
        QTest::mouseClick(Dlg->ApplyButton(), Qt::LeftButton); // quietly writes nothing
        // Apply leaves the folder in place.
        QVERIFY(QFileInfo(Dlg->AutostartEntryPath).isDir());
    }

    // The dialog must be a plain Qt::Window with a minimize button and without the Tool flag.
    void windowOfItsOwn() {
        // An application window with a taskbar button of its own, not a tool window.
        QCOMPARE(Dlg->windowType(), Qt::Window);
        QVERIFY(Dlg->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Dlg->windowFlags().testFlag(Qt::Tool));
    }

    void everyControlHasItsOwnName() {
        Dlg->Opening();
        Dlg->show();
        // ControlAccessibleNames lists one name per control; this dialog has 33.
        const QStringList names = ControlAccessibleNames(*Dlg);
        QCOMPARE(names.size(), 33);
        {
            // NamesLackingCaption must be empty; the joined list is printed when it is not.
            const QStringList lacking = NamesLackingCaption(*Dlg);
            QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join("; ")));
        }
        // Each name must be a real name, not a placeholder beginning with "<unnamed", and must
        // appear once.
        for (const QString& name : names)
            QVERIFY2(!name.startsWith("<unnamed") && names.count(name) == 1, qPrintable(name));
        // These captions must appear exactly as written, spelling included.
        for (const char* name : {"With[pixel]", "Time Out[ms]", "Transparent Window",
                                 "Start Pylarix at login", "Hide Taskbar Button", "Default", "OK", "Apply"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
    }

private:
    // Maps each PropertiesSpin row to the matching field, so one data-driven test can cover all
    // four spins.
    void SetSpinField(PropertiesSpin spin, std::uint32_t value) {
        switch (spin) {
        case PropertiesSpin::XBox:
            Dlg->Fields.XBox = value;
            break;
        case PropertiesSpin::YBox:
            Dlg->Fields.YBox = value;
            break;
        case PropertiesSpin::VerifyTime:
            Dlg->Fields.VerifyTime = value;
            break;
        case PropertiesSpin::TimeOut:
            Dlg->Fields.TimeOut = value;
            break;
        }
    }
    std::uint32_t SpinField(PropertiesSpin spin) const {
        switch (spin) {
        case PropertiesSpin::XBox:
            return Dlg->Fields.XBox;
        case PropertiesSpin::YBox:
            return Dlg->Fields.YBox;
        case PropertiesSpin::VerifyTime:
            return Dlg->Fields.VerifyTime;
        case PropertiesSpin::TimeOut:
            return Dlg->Fields.TimeOut;
        }
        // Reached only for a value outside the four enumerators.
        return 0;
    }
    bool WriteEntry(const QByteArray& text) {
        QFile f(Dlg->AutostartEntryPath);
        // Succeeds only when the file opens, truncated, and every byte is written, so a short
        // write counts as failure.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

    // Declared in this order, so the dialog is destroyed before the recorder and the directory
    // even without cleanup.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<RecordingAudioOutput> Audio;
    std::unique_ptr<CPropertiesDlg> Dlg;
    // Appended to by the callbacks installed in init, in call order.
    QList<CSoundThread> Sounds;
    QStringList Messages;
    QList<int> Opacities;
};

QTEST_MAIN(tst_PropertiesDlg)
#include "tst_PropertiesDlg.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ControlNames.h"
#include "support/PlainText.h"
#include "support/TestFiles.h"

#include "config/DataPaths.h"
#include "config/IniFile.h"
#include "dialogs/BoxPreview.h"
#include "dialogs/BoxPropertiesDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ExecFile.h"
#include "dialogs/PlaySoundSettings.h"
#include "dialogs/SkinName.h"
#include "pictures/IconFile.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace {

// Builds a w × h ARGB32 image filled with one colour, so icons and bitmaps made from it have a
// known colour at every pixel that the preview tests can sample.
QImage Solid(int w, int h, QRgb c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Saves a single-image icon file of one solid colour. A failed save marks the test failed but
// returns only from this helper, so the calling test goes on and fails at its own later checks.
void WriteIcon(const QString& path, int w, int h, QRgb c) {
    const CBoxIcon icon{Solid(w, h, c), w, h};
    QVERIFY(SaveIconFile(path, &icon, 1));
}

// Writes a skin file with the six keys the dialog reads. The two box colours and the on-line
// picture come from the arguments; text colours are fixed at 0 and 16777215 and the off-line
// picture is left empty. Colours are written as decimal numbers.
void WriteSkin(const QString& path, std::uint32_t onBox, std::uint32_t offBox, const QString& onPic) {
    WriteBytes(path, QStringLiteral("[skin]\nOnLineBoxColor=%1\nOffLineBoxColor=%2\nOnLineTextColor=0\n"
                                    "OffLineTextColor=16777215\nOnLinePicFile=%3\nOffLinePicFile=\n")
                         .arg(onBox)
                         .arg(offBox)
                         .arg(onPic)
                         .toUtf8());
}

// The TCP monitor most tests start from. VerifyMetod 2 checks the TCP radio and port 443 fills the
// port edit.
CBoxFields TcpFields() {
    CBoxFields f;
    f.Text = "Web";
    f.IPAdress = "10.0.0.5";
    f.VerifyMetod = 2;
    f.Port = 443;
    // Sound bits as the click tests trace them: 1 is Up (Open), 2 is Down and 4 is Close. So 4 | 1
    // = 5 checks the Up and Close sound boxes. MsgBox 2 checks only the Down message box.
    f.Sound = 4 | 1;
    f.MsgBox = 2;
    // Colours are kept as 0x00BBGGRR: 0x0000FF00 is drawn as green and 0x000000FF as red, as the
    // colour and pixel tests show.
    f.OnLineBoxColor = 0x0000FF00;
    f.OffLineBoxColor = 0x000000FF;
    f.OnLineTextColor = 0;
    f.OffLineTextColor = 0x00FFFFFF;
    return f;
}

// Collects the strings of every Text draw operation in the dialog's preview, so tests can check
// the preview's captions without reading pixels.
QStringList PreviewTexts(CBoxPropertiesDlg& dlg) {
    QStringList texts;
    for (const StripDrawOp& op : dlg.PreviewOps())
        if (op.Type == StripDrawOp::Kind::Text)
            texts << op.Text;
    return texts;
}

// The controls whose captions, names or enabled states follow the method.
std::vector<QWidget*> MethodControls(CBoxPropertiesDlg& dlg) {
    // The order matters: otherMethodStartsAsBuilt pairs two dialogs' lists index by index, so both
    // calls must return the same controls in the same positions.
    return {dlg.PreviewUpLabel(),
            dlg.PreviewDownLabel(),
            dlg.BackColorUpLabel(),
            dlg.BackColorDownLabel(),
            dlg.TextColorUpLabel(),
            dlg.TextColorDownLabel(),
            dlg.SoundUpBox(),
            dlg.SoundDownBox(),
            dlg.SoundCloseBox(),
            dlg.MsgBoxUpBox(),
            dlg.MsgBoxDownBox(),
            dlg.MsgBoxCloseBox(),
            dlg.OnLineBoxColorButton(),
            dlg.OffLineBoxColorButton(),
            dlg.OnLineTextColorButton(),
            dlg.OffLineTextColorButton(),
            dlg.SoundTestButton(BoxSoundTest::Up),
            dlg.SoundTestButton(BoxSoundTest::Down),
            dlg.SoundTestButton(BoxSoundTest::Close),
            dlg.PortEdit()};
}

} // namespace

// Every slot gets a fresh dialog from init(). The dialog's hooks for sounds, messages, questions,
// file choice, applying and running programs only record their arguments here, so no real window,
// sound or process is started.
class tst_BoxPropertiesDlg : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and before each data row. Every case therefore
    // starts with an empty temporary tree holding its own data and program folders.
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        // The program path gets a trailing slash because folders from the data paths are joined to
        // file names by plain concatenation, such as SkinsFolder + "Default.ini".
        Paths = MakeDataPaths(Dir->filePath("data"), Dir->filePath("program") + "/");
        CreateDataFolders(Paths);
        // The dialog is built first and its DataPaths set afterwards; Opening() is what later uses
        // them, so tests may still change DataPaths before opening.
        Dlg = std::make_unique<CBoxPropertiesDlg>();
        Dlg->DataPaths = Paths;
        Dlg->StartSound = [this](const CSoundThread& s) { Sounds << s; };
        Dlg->ShowMessageText = [this](const QString& t) { MessageTexts << t; };
        Dlg->ShowMessage = [this](const QString& t) { Messages << t; };
        // Returns Answer, which a test sets to false to decline a question such as a skin
        // deletion.
        Dlg->AskYesNo = [this](const QString& t) {
            Questions << t;
            return Answer;
        };
        // The filter is recorded so tests can check which kind of file was asked for. Returning an
        // empty ChosenFile leaves the picture as it was, as pictureChosenFromOutside checks.
        Dlg->OpenFileName = [this](QWidget*, const QString& filter) {
            Filters << filter;
            return ChosenFile;
        };
        // Copies Fields at the moment Apply is pressed. Applied therefore holds what the dialog
        // handed out, even if the dialog changes Fields afterwards (for example, its title change
        // in add mode).
        Dlg->ApplyBox = [this] { Applied << Dlg->Fields; };
        Dlg->RunFile = [this](const CShellCommand& c) { Commands << c; };
        // The recording lists are members that outlive each test, because the hooks capture this,
        // so they are emptied here along with the answer and the chosen file.
        Sounds.clear();
        MessageTexts.clear();
        Messages.clear();
        Questions.clear();
        Filters.clear();
        Applied.clear();
        Commands.clear();
        Answer = true;
        ChosenFile.clear();
    }
    // The dialog is destroyed before the temporary directory, whose destructor removes every file
    // the test wrote.
    void cleanup() {
        Dlg.reset();
        Dir.reset();
    }

    // With AddMode unset the title reads Edit Monitor. A TCP method gives the Open and Close,Down
    // captions and enables the port and every Close control.
    void opensForEditOfTcp() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Dlg->windowTitle(), QString("Edit Monitor"));
        QCOMPARE(Dlg->PreviewUpLabel()->text(), QString("Open"));
        QCOMPARE(Dlg->PreviewDownLabel()->text(), QString("Close,Down"));
        QCOMPARE(Dlg->BackColorUpLabel()->text(), QString("Open"));
        QCOMPARE(Dlg->TextColorDownLabel()->text(), QString("Close,Down"));
        QCOMPARE(Dlg->SoundUpBox()->text(), QString("Open"));
        QCOMPARE(Dlg->MsgBoxUpBox()->text(), QString("Open"));
        QCOMPARE(Dlg->SoundTestButton(BoxSoundTest::Up)->text(), QString("Open"));
        QVERIFY(Dlg->PortEdit()->isEnabled());
        QVERIFY(Dlg->SoundCloseBox()->isEnabled());
        QVERIFY(Dlg->MsgBoxCloseBox()->isEnabled());
        QVERIFY(Dlg->SoundTestButton(BoxSoundTest::Close)->isEnabled());
        QVERIFY(Dlg->TcpRadio()->isChecked());
        QVERIFY(!Dlg->PingRadio()->isChecked());
        QVERIFY(Dlg->IPv4Radio()->isChecked());
        QVERIFY(Dlg->SoundUpBox()->isChecked());
        QVERIFY(!Dlg->SoundDownBox()->isChecked());
        QVERIFY(Dlg->SoundCloseBox()->isChecked());
        QVERIFY(Dlg->MsgBoxDownBox()->isChecked());
        QCOMPARE(Dlg->PortEdit()->text(), QString("443"));
        // With SkinIsDefault unset and no skin loaded, the skin field shows Custom, and Custom
        // cannot be deleted.
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Custom"));
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled());
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x0000FF00u);
        // With no on-line picture file, the picture path is just the pictures folder, because the
        // path is folder plus file name.
        QCOMPARE(Dlg->Fields.OnLinePicPath, Paths.PicturesFolder);
    }

    // A Ping monitor in add mode: captions are padded with leading spaces on the preview labels.
    // The port edit and every Close control are disabled.
    void opensForAddWithPingCaptions() {
        CBoxFields f;
        f.AddMode = true;
        f.SkinIsDefault = true;
        f.VerifyMetod = 1;
        Dlg->Fields = f;
        Dlg->Opening();
        QCOMPARE(Dlg->windowTitle(), QString("Add Monitor"));
        QCOMPARE(Dlg->PreviewUpLabel()->text(), QString("   Up"));
        QCOMPARE(Dlg->PreviewDownLabel()->text(), QString("     Down"));
        QCOMPARE(Dlg->SoundUpBox()->text(), QString("Up"));
        QCOMPARE(Dlg->SoundDownBox()->text(), QString("Down"));
        QVERIFY(!Dlg->PortEdit()->isEnabled());
        QVERIFY(!Dlg->SoundCloseBox()->isEnabled());
        QVERIFY(!Dlg->MsgBoxCloseBox()->isEnabled());
        QVERIFY(!Dlg->SoundTestButton(BoxSoundTest::Close)->isEnabled());
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Default"));
    }

    // A method other than Ping or TCP shows the controls as the dialog builds them, whatever the
    // previous opening showed.
    void otherMethodStartsAsBuilt_data() {
        // Each row opens the same dialog twice, first with the before method and then with the
        // method under test, to prove the second opening undoes the captions and enabled states
        // the first one set.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("method");
        QTest::newRow("TCP, then 0") << 2 << 0;
        QTest::newRow("TCP, then 3") << 2 << 3;
        QTest::newRow("Ping, then 0") << 1 << 0;
    }
    void otherMethodStartsAsBuilt() {
        QFETCH(int, before);
        QFETCH(int, method);
        Dlg->Fields = TcpFields();
        Dlg->Fields.VerifyMetod = before;
        Dlg->Opening();
        // A second dialog opened once with the method under test. It is the reference for the
        // state the dialog has as built.
        CBoxPropertiesDlg built;
        built.Fields = TcpFields();
        built.Fields.VerifyMetod = method;
        built.Opening();
        Dlg->Fields = TcpFields();
        Dlg->Fields.VerifyMetod = method;
        Dlg->Opening();
        QCOMPARE(Dlg->PreviewUpLabel()->text(), QString("Up"));
        QCOMPARE(Dlg->PreviewDownLabel()->text(), QString("Down"));
        QCOMPARE(Dlg->BackColorUpLabel()->text(), QString("Up"));
        QCOMPARE(Dlg->TextColorDownLabel()->text(), QString("Down"));
        // The sound and message check boxes carry "Up " with a trailing space, unlike the labels
        // and the test button, which read "Up".
        QCOMPARE(Dlg->SoundUpBox()->text(), QString("Up "));
        QCOMPARE(Dlg->MsgBoxUpBox()->text(), QString("Up "));
        QCOMPARE(Dlg->SoundTestButton(BoxSoundTest::Up)->text(), QString("Up"));
        QCOMPARE(Dlg->SoundDownBox()->text(), QString("Down"));
        QCOMPARE(Dlg->SoundUpBox()->accessibleName(), QString("Play Sound Up"));
        QCOMPARE(Dlg->PreviewUpLabel()->accessibleName(), QString("Preview Up"));
        QVERIFY(!Dlg->PingRadio()->isChecked());
        QVERIFY(!Dlg->TcpRadio()->isChecked());
        const std::vector<QWidget*> mine = MethodControls(*Dlg);
        const std::vector<QWidget*> fresh = MethodControls(built);
        // Index i names the same control in both dialogs. Each must be enabled and show the same
        // accessible name and caption as in the dialog opened only once.
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const QString what = mine[i]->accessibleName();
            QCOMPARE(what, fresh[i]->accessibleName());
            QVERIFY2(mine[i]->isEnabled(), qPrintable(what));
            QVERIFY2(fresh[i]->isEnabled(), qPrintable(what));
            // Casting the reference control to the same type is enough here, because both vectors
            // come from MethodControls and so hold the same kind of widget at each index.
            if (auto* label = qobject_cast<QLabel*>(mine[i]))
                QCOMPARE(label->text(), qobject_cast<QLabel*>(fresh[i])->text());
            if (auto* button = qobject_cast<QAbstractButton*>(mine[i]))
                QCOMPARE(button->text(), qobject_cast<QAbstractButton*>(fresh[i])->text());
        }
    }

    // What a screen reader reads for the controls whose captions follow the method.
    void accessibleNamesFollowTheCaptions_data() {
        // upDown holds the expected Up and Down captions. Rows open with one method and then
        // either click a radio, press Default (which switches to Ping), reopen with method 0, or
        // do nothing.
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("upDown");
        const QStringList tcp{"Open", "Close,Down"};
        const QStringList ping{"Up", "Down"};
        QTest::newRow("TCP at opening") << 2 << QString() << tcp;
        QTest::newRow("Ping at opening") << 1 << QString() << ping;
        QTest::newRow("TCP chosen") << 1 << QString("TCP") << tcp;
        QTest::newRow("Ping chosen") << 2 << QString("Ping") << ping;
        QTest::newRow("Default") << 2 << QString("Default") << ping;
        QTest::newRow("other method after TCP") << 2 << QString("reopen 0") << ping;
    }
    void accessibleNamesFollowTheCaptions() {
        QFETCH(int, opened);
        QFETCH(QString, then);
        QFETCH(QStringList, upDown);
        const QString& up = upDown[0];
        const QString& down = upDown[1];
        Dlg->Fields = TcpFields();
        Dlg->Fields.VerifyMetod = opened;
        Dlg->Opening();
        Dlg->show();
        // Clicks go through the real buttons, so the dialog's own handlers update the captions
        // before the names are read.
        if (then == "TCP")
            Dlg->TcpRadio()->click();
        else if (then == "Ping")
            Dlg->PingRadio()->click();
        else if (then == "Default")
            Dlg->DefaultButton()->click();
        else if (then == "reopen 0") {
            Dlg->Fields.VerifyMetod = 0;
            Dlg->Opening();
        }
        // Reads the name through the accessibility interface, which is what a screen reader
        // receives, rather than the widget's accessibleName property. It is empty when there is no
        // interface.
        const auto nameOf = [](QWidget* w) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Name) : QString();
        };
        // Only the Up names and the preview and colour Down names follow the method. The Down
        // sound and message boxes are named "…Down" in every row.
        const QList<std::pair<QWidget*, QString>> expected{
            {Dlg->SoundUpBox(), "Play Sound " + up},
            {Dlg->SoundDownBox(), "Play Sound Down"},
            {Dlg->MsgBoxUpBox(), "Show Message Box " + up},
            {Dlg->MsgBoxDownBox(), "Show Message Box Down"},
            {Dlg->PreviewUpLabel(), "Preview " + up},
            {Dlg->PreviewDownLabel(), "Preview " + down},
            {Dlg->OnLineBoxColorButton(), "Background Color " + up},
            {Dlg->OffLineBoxColorButton(), "Background Color " + down},
            {Dlg->OnLineTextColorButton(), "Text Color " + up},
            {Dlg->OffLineTextColorButton(), "Text Color " + down},
        };
        for (const auto& [widget, name] : expected)
            QCOMPARE(nameOf(widget), name);
        // Each name holds the caption on screen: the control's own, or its label's.
        const QList<std::pair<QWidget*, QString>> captions{
            {Dlg->SoundUpBox(), Dlg->SoundUpBox()->text()},
            {Dlg->MsgBoxUpBox(), Dlg->MsgBoxUpBox()->text()},
            {Dlg->SoundTestButton(BoxSoundTest::Up), Dlg->SoundTestButton(BoxSoundTest::Up)->text()},
            {Dlg->PreviewUpLabel(), Dlg->PreviewUpLabel()->text()},
            {Dlg->PreviewDownLabel(), Dlg->PreviewDownLabel()->text()},
            {Dlg->OnLineBoxColorButton(), Dlg->BackColorUpLabel()->text()},
            {Dlg->OffLineTextColorButton(), Dlg->TextColorDownLabel()->text()},
        };
        // Captions are trimmed because the Ping preview captions carry leading spaces that the
        // accessible names do not.
        for (const auto& [widget, caption] : captions)
            QVERIFY2(nameOf(widget).contains(caption.trimmed()),
                     qPrintable(nameOf(widget) + " / " + caption));
    }

    // Switching from TCP to Ping disables the Close sound box but leaves it checked and keeps bit
    // 4 in Sound. Switching back therefore restores the Close sound unchanged.
    void tcpToPingKeepsSoundBit4() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        Dlg->PingRadio()->click();
        QCOMPARE(Dlg->Fields.VerifyMetod, 1);
        QVERIFY(!Dlg->SoundCloseBox()->isEnabled());
        QVERIFY(Dlg->SoundCloseBox()->isChecked());
        QCOMPARE(Dlg->Fields.Sound & 4, 4);
        QCOMPARE(Dlg->PreviewUpLabel()->text(), QString("   Up"));
        // The preview text names the method; for TCP it also carries the port, as "Method: TCP
        // 443".
        QVERIFY(PreviewTexts(*Dlg).contains("Method: Ping"));
        Dlg->TcpRadio()->click();
        QVERIFY(Dlg->SoundCloseBox()->isEnabled());
        QCOMPARE(Dlg->Fields.VerifyMetod, 2);
    }

    // Each click toggles one bit: Sound 5 plus Down (2) gives 7, then clearing Up (1) gives 6;
    // MsgBox 2 plus Close (4) gives 6, then clearing Down (2) gives 4.
    void mirrorClicksSetAndClearBits() {
        Dlg->Fields = TcpFields(); // Sound 5, MsgBox 2
        Dlg->Opening();
        Dlg->show();
        Dlg->SoundDownBox()->click();
        QCOMPARE(int(Dlg->Fields.Sound), 7);
        Dlg->SoundUpBox()->click();
        QCOMPARE(int(Dlg->Fields.Sound), 6);
        Dlg->MsgBoxCloseBox()->click();
        QCOMPARE(Dlg->Fields.MsgBox, 6);
        Dlg->MsgBoxDownBox()->click();
        QCOMPARE(Dlg->Fields.MsgBox, 4);
    }

    void screenReaderActionsChangeTheFields() {
        // A screen reader toggles check boxes and radio buttons by their accessible action, which
        // changes the state without a click.
        Dlg->Fields = TcpFields(); // Sound 5
        Dlg->Opening();
        Dlg->show();
        // Check boxes offer a toggle action and radio buttons a press action; the lambda takes
        // toggle when it is listed and press otherwise. A failing QVERIFY returns from the lambda
        // only.
        const auto act = [](QWidget* w) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a && a->actionInterface());
            const QStringList names = a->actionInterface()->actionNames();
            a->actionInterface()->doAction(names.contains(QAccessibleActionInterface::toggleAction())
                                               ? QAccessibleActionInterface::toggleAction()
                                               : QAccessibleActionInterface::pressAction());
        };
        act(Dlg->SoundDownBox());
        // QTRY_COMPARE waits for the field, since the state change from an accessible action can
        // be handled after doAction returns.
        QTRY_COMPARE(int(Dlg->Fields.Sound), 7);
        act(Dlg->PingRadio());
        QTRY_COMPARE(Dlg->Fields.VerifyMetod, 1);
        QVERIFY(!Dlg->PortEdit()->isEnabled());
        act(Dlg->IPv6Radio());
        // IPv 1 is the IPv6 choice; defaultResetsAndKeeps shows IPv 0 with the IPv4 radio checked.
        QTRY_COMPARE(Dlg->Fields.IPv, 1);
    }

    // A single space typed into an empty text edit is removed at once from both the edit and
    // Fields.Text. A space after other characters, as in "a ", is kept and reaches the preview.
    void singleBlankTextCleared() {
        Dlg->Fields = TcpFields();
        Dlg->Fields.Text.clear();
        Dlg->Opening();
        Dlg->show();
        Dlg->TextEdit()->setFocus();
        QTest::keyClick(Dlg->TextEdit(), Qt::Key_Space);
        QCOMPARE(Dlg->TextEdit()->text(), QString());
        QCOMPARE(Dlg->Fields.Text, QString());
        QTest::keyClicks(Dlg->TextEdit(), "a ");
        QCOMPARE(Dlg->TextEdit()->text(), QString("a "));
        QCOMPARE(Dlg->Fields.Text, QString("a "));
        QVERIFY(PreviewTexts(*Dlg).contains("a "));
    }

    // Fields.Port follows the edit on every change. "80x801234" keeps the digits up to five,
    // giving 80801. That is above 65535 but stored as typed; the cap is applied only on Apply or
    // OK.
    void portExchange() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        // Typing takes digits only, at most five.
        Dlg->PortEdit()->clear();
        QCOMPARE(Dlg->Fields.Port, 0); // an empty port reads 0
        Dlg->PortEdit()->setFocus();
        QTest::keyClicks(Dlg->PortEdit(), "80x801234");
        QCOMPARE(Dlg->PortEdit()->text(), QString("80801"));
        QCOMPARE(Dlg->Fields.Port, 80801);
        QVERIFY(PreviewTexts(*Dlg).contains("Method: TCP 80801"));
        QVERIFY(Messages.isEmpty());
        // Text that is not a number (put in by hand): the message, the port kept.
        Dlg->PortEdit()->setText("8a");
        QCOMPARE(Messages, QStringList{"Enter a positive integer."});
        QCOMPARE(Dlg->Fields.Port, 80801);
    }

    // Values from the configuration are shown whole, however long; the limits are for typing.
    void storedValuesShownWhole_data() {
        // portAfterApply is the port after Apply and OK: values above 65535 are capped to 65535,
        // and values in range pass unchanged.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("portAfterApply");
        // 116 characters plus ".lan" make 120, past the 99 characters allowed when typing.
        QTest::newRow("address of 120 characters") << QString(116, u'h') + ".lan" << 443 << 443;
        QTest::newRow("port of 6 digits") << "10.0.0.5" << 123456 << 65535;
        QTest::newRow("port of 5 digits above the range") << "10.0.0.5" << 70000 << 65535;
    }
    void storedValuesShownWhole() {
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(int, portAfterApply);
        Dlg->Fields = TcpFields();
        Dlg->Fields.IPAdress = address;
        Dlg->Fields.Port = port;
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Dlg->AddressEdit()->text(), address);
        QCOMPARE(Dlg->PortEdit()->text(), QString::number(port));
        QCOMPARE(Dlg->Fields.IPAdress, address);
        QCOMPARE(Dlg->Fields.Port, port);
        // Only a colour changed, then Apply and OK: the target is the stored one.
        Dlg->OnLineBoxColorButton()->SetColor(0x00123456);
        Dlg->ApplyButton()->click();
        QCOMPARE(Applied.size(), 1);
        QCOMPARE(Applied[0].IPAdress, address);
        QCOMPARE(Applied[0].Port, portAfterApply);
        QCOMPARE(Dlg->AddressEdit()->text(), address);
        Dlg->OkButton()->click();
        QCOMPARE(Dlg->result(), int(QDialog::Accepted));
        QCOMPARE(Dlg->Fields.IPAdress, address);
        QCOMPARE(Dlg->Fields.Port, portAfterApply);
        QVERIFY(Messages.isEmpty());
    }

    // Typing stops at 99 characters in the address and 5 in the port; a longer text shown from
    // the configuration can be shortened by typing but not lengthened.
    void typingLimits_data() {
        // Each row starts an edit at shown, moves to its end, presses Backspace the given number
        // of times, types typed, and expects result in both the edit and Fields.
        QTest::addColumn<bool>("portEdit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        const QString long120 = QString(120, u'a');
        QTest::newRow("address typed past 99")
            << false << QString() << 0 << QString(120, u'b') << QString(99, u'b');
        QTest::newRow("address of 120, one more") << false << long120 << 0 << "b" << long120;
        QTest::newRow("address of 120, shortened")
            << false << long120 << 2 << QString() << QString(118, u'a');
        // 120 characters less one is 119, still above 99, so the typed "b" is refused.
        QTest::newRow("address of 120, shortened, then one more")
            << false << long120 << 1 << "b" << QString(119, u'a');
        QTest::newRow("address of 99, one more")
            << false << QString(99, u'a') << 0 << "b" << QString(99, u'a');
        // 98 plus "b" reaches 99, so the "c" is refused.
        QTest::newRow("address of 98, two more")
            << false << QString(98, u'a') << 0 << "bc" << QString(98, u'a') + "b";
        QTest::newRow("port typed past 5") << true << QString() << 0 << "8080123" << QString("80801");
        QTest::newRow("port of 6, one more") << true << "123456" << 0 << "7" << QString("123456");
        // 123456 less one digit is 12345, already five digits, so the "7" is refused.
        QTest::newRow("port of 6, shortened, then one more")
            << true << "123456" << 1 << "7" << QString("12345");
        // Two backspaces leave 1234. The "x" is refused because only digits are taken, although a
        // fifth character would fit.
        QTest::newRow("port takes digits only") << true << "123456" << 2 << "x" << QString("1234");
    }
    void typingLimits() {
        QFETCH(bool, portEdit);
        QFETCH(QString, shown);
        QFETCH(int, backspaces);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        Dlg->Fields = TcpFields();
        if (portEdit)
            Dlg->Fields.Port = shown.isEmpty() ? 0 : shown.toInt();
        else
            Dlg->Fields.IPAdress = shown;
        Dlg->Opening();
        Dlg->show();
        QLineEdit* edit = portEdit ? Dlg->PortEdit() : Dlg->AddressEdit();
        if (shown.isEmpty())
            edit->clear();
        QCOMPARE(edit->text(), shown);
        edit->setFocus();
        // end(false) moves the cursor to the end without selecting, so backspaces delete the last
        // characters and typing appends.
        edit->end(false);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), result);
        if (portEdit)
            QCOMPARE(Dlg->Fields.Port, result.toInt());
        else
            QCOMPARE(Dlg->Fields.IPAdress, result);
    }

    // OK caps 70000 to 65535 without a message and accepts. OK alone does not call ApplyBox.
    void okCapsThePortAndCloses() {
        Dlg->Fields = TcpFields();
        Dlg->Fields.Port = 70000;
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Dlg->PortEdit()->text(), QString("70000"));
        Dlg->OkButton()->click();
        QCOMPARE(Dlg->result(), int(QDialog::Accepted));
        QCOMPARE(Dlg->Fields.Port, 65535);
        QVERIFY(Messages.isEmpty());
        QVERIFY(Applied.isEmpty());
    }

    // The address is checked before the text, so with both empty only the address message appears.
    void validationOrder_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "IP address is missing.";
        QTest::newRow("address empty") << ""
                                       << "Web"
                                       << "IP address is missing.";
        QTest::newRow("text empty") << "host"
                                    << ""
                                    << "Text is missing.";
    }
    void validationOrder() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Dlg->Fields = TcpFields();
        Dlg->Fields.IPAdress = address;
        Dlg->Fields.Text = text;
        Dlg->Opening();
        Dlg->show();
        // When the check fails, OK leaves the dialog open and Apply shows the same message again.
        // ApplyBox is never called and an edit dialog keeps its title.
        Dlg->OkButton()->click();
        QCOMPARE(Messages, QStringList{message});
        QVERIFY(Dlg->isVisible());
        Dlg->ApplyButton()->click();
        QCOMPARE(Messages, (QStringList{message, message}));
        QVERIFY(Applied.isEmpty());
        QCOMPARE(Dlg->windowTitle(), QString("Edit Monitor"));
    }

    // In add mode, Apply hands out the fields with the port capped from 99999 to 65535. It then
    // retitles the dialog to Edit Monitor, stays open, and shows the capped port in the edit.
    void applyInAddMode() {
        CBoxFields f = TcpFields();
        f.AddMode = true;
        f.Port = 99999;
        Dlg->Fields = f;
        Dlg->Opening();
        Dlg->show();
        QCOMPARE(Dlg->windowTitle(), QString("Add Monitor"));
        Dlg->ApplyButton()->click();
        QCOMPARE(Applied.size(), 1);
        QCOMPARE(Applied[0].Port, 65535);
        QCOMPARE(Applied[0].IPAdress, QString("10.0.0.5"));
        QCOMPARE(Dlg->windowTitle(), QString("Edit Monitor"));
        QVERIFY(Dlg->isVisible());
        QCOMPARE(Dlg->PortEdit()->text(), QString("65535"));
    }

    void cancelRejects() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        Dlg->CancelButton()->click();
        QCOMPARE(Dlg->result(), int(QDialog::Rejected));
        QVERIFY(Applied.isEmpty());
    }

    // Test buttons play even with every Sound bit clear. With bit 8 set in both CustomSoundCheck
    // and SpeechTextCheck, the Close test sends the Close file path with UseSoundPath 1 and Speak
    // 0, together with the program folder.
    void soundTests() {
        CBoxFields f = TcpFields();
        f.CustomSoundCheck = 8;
        f.SpeechTextCheck = 8;
        f.ClosePath = "/s/close.wav";
        f.Sound = 0;
        Dlg->Fields = f;
        Dlg->Opening();
        Dlg->show();
        Dlg->SoundTestButton(BoxSoundTest::Close)->click();
        QCOMPARE(Sounds.size(), 1);
        QCOMPARE(Sounds[0].SoundPath, QString("/s/close.wav"));
        QCOMPARE(Sounds[0].UseSoundPath, 1);
        QCOMPARE(Sounds[0].Speak, 0);
        QCOMPARE(Sounds[0].ProgramFolder, Paths.ProgramFolder);
        // After switching to Ping, the Down test sends Status 1 and no sound path; the only custom
        // bit set here is the Close one.
        Dlg->PingRadio()->click();
        Dlg->SoundTestButton(BoxSoundTest::Down)->click();
        QCOMPARE(Sounds.size(), 2);
        QCOMPARE(Sounds[1].Status, 1);
        QCOMPARE(Sounds[1].UseSoundPath, 0);
    }

    // The message test works on an unshown dialog. The text starts with a Date= line, then the
    // monitor's text, address, port and a TCP status line.
    void messageTest() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->MessageTestButton()->click();
        QCOMPARE(MessageTexts.size(), 1);
        QVERIFY(MessageTexts[0].startsWith("Date="));
        QVERIFY(MessageTexts[0].endsWith("\nText=Web\nIP=10.0.0.5\nPort=443\nStatus=Port is Open(Close)."));
    }

    // Default loads the colours and on-line picture from Default.ini and resets the monitor to
    // Ping on port 80, IPv4, with blank text and address and every sound, message, speech, program
    // and logging flag cleared. The custom sound flags and paths, the program path and AddMode are
    // kept.
    void defaultResetsAndKeeps() {
        WriteSkin(Paths.SkinsFolder + "Default.ini", 0x00112233, 0x00445566, "lan.ico");
        CBoxFields f = TcpFields();
        f.IPv = 1;
        f.CustomSoundCheck = 3;
        f.UpPath = "/s/up.wav";
        f.SpeechTextCheck = 7;
        f.ExecFileCheck = 1;
        f.ExecFilePath = "/bin/x";
        f.Logging = 1;
        f.AddMode = true;
        Dlg->Fields = f;
        Dlg->Opening();
        Dlg->show();
        Dlg->DefaultButton()->click();
        const CBoxFields& d = Dlg->Fields;
        QCOMPARE(d.OnLineBoxColor, 0x00112233u);
        QCOMPARE(Dlg->OffLineBoxColorButton()->Color(), 0x00445566u);
        QCOMPARE(d.OnLinePicFile, QString("lan.ico"));
        // The picture path is the pictures folder joined to the file name from the skin.
        QCOMPARE(d.OnLinePicPath, Paths.PicturesFolder + "lan.ico");
        QCOMPARE(d.Text, QString());
        QCOMPARE(d.IPAdress, QString());
        QCOMPARE(d.VerifyMetod, 1);
        QCOMPARE(d.Port, 80);
        QCOMPARE(d.IPv, 0);
        QCOMPARE(int(d.Sound), 0);
        QCOMPARE(d.MsgBox, 0);
        QCOMPARE(d.SpeechTextCheck, 0);
        QCOMPARE(d.ExecFileCheck, 0);
        QCOMPARE(d.Logging, 0);
        QCOMPARE(d.CustomSoundCheck, 3);
        QCOMPARE(d.UpPath, QString("/s/up.wav"));
        QCOMPARE(d.ExecFilePath, QString("/bin/x"));
        QVERIFY(d.AddMode);
        QVERIFY(Dlg->PingRadio()->isChecked());
        QVERIFY(!Dlg->TcpRadio()->isChecked());
        QVERIFY(Dlg->IPv4Radio()->isChecked());
        QVERIFY(!Dlg->IPv6Radio()->isChecked());
        QVERIFY(!Dlg->PortEdit()->isEnabled());
        QVERIFY(!Dlg->SoundUpBox()->isChecked());
        QVERIFY(!Dlg->SoundCloseBox()->isChecked());
        QCOMPARE(Dlg->PortEdit()->text(), QString("80"));
        QCOMPARE(Dlg->TextEdit()->text(), QString());
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Default"));
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled());
        QCOMPARE(Dlg->PreviewUpLabel()->text(), QString("   Up"));
    }

    // RunDialog receives the sound settings dialog instead of showing it. The lambda rejects when
    // a precondition fails, so a broken precondition shows up in the field checks that follow.
    void soundSettingsRoundTrip() {
        CBoxFields f = TcpFields();
        f.CustomSoundCheck = 4 | 1;
        f.SpeechTextCheck = 4; // Open: both set, the speech wins
        f.OpenPath = "/s/open.wav";
        Dlg->Fields = f;
        Dlg->Opening();
        bool ran = false;
        Dlg->RunDialog = [&](QDialog& d) {
            auto* s = dynamic_cast<CPlaySoundSettings*>(&d);
            if (!s)
                return int(QDialog::Rejected);
            ran = true;
            // A TCP monitor: the Ping group is disabled.
            if (s->CustomBox(SoundCase::Up)->isEnabled() || !s->CustomBox(SoundCase::Open)->isEnabled())
                return int(QDialog::Rejected);
            // With bit 4 set in both flags, the dialog shows Open as speech only: the custom box
            // unchecked and the speech box checked.
            if (s->CustomBox(SoundCase::Open)->isChecked() || !s->SpeechBox(SoundCase::Open)->isChecked())
                return int(QDialog::Rejected);
            // Checking the custom Close box sets bit 8 in CustomSoundCheck. The fill button fills
            // the spoken texts, giving "%text is Open" and "%text is Down" below.
            s->CustomBox(SoundCase::Close)->click();
            s->FileEdit(SoundCase::Close)->setText("/s/close.wav");
            s->FillTextSpeakButton()->click();
            s->FileEdit(SoundCase::Close)->setText("/s/close.wav");
            s->OkButton()->click();
            return s->result();
        };
        Dlg->SoundSettingsButton()->click();
        QVERIFY(ran);
        QCOMPARE(Dlg->Fields.CustomSoundCheck, 1 | 8); // the Up bit stays, the Open bit is cleared
        QCOMPARE(Dlg->Fields.SpeechTextCheck, 4);
        QCOMPARE(Dlg->Fields.ClosePath, QString("/s/close.wav"));
        QCOMPARE(Dlg->Fields.OpenTextString, QString("%text is Open"));
        QCOMPARE(Dlg->Fields.TDownTextString, QString("%text is Down"));
        // Cancel changes nothing.
        const CBoxFields before = Dlg->Fields;
        Dlg->RunDialog = [](QDialog& d) {
            if (auto* s = dynamic_cast<CPlaySoundSettings*>(&d))
                s->FillTextSpeakButton()->click();
            return int(QDialog::Rejected);
        };
        Dlg->SoundSettingsButton()->click();
        QCOMPARE(Dlg->Fields, before);
    }

    // ExecFileStatusCheck 8 | 2 shows the IP error and Down boxes checked. Clicking Up (1) and the
    // network error box (16) makes 1 | 2 | 8 | 16.
    void fileSettingsRoundTrip() {
        CBoxFields f = TcpFields();
        f.ExecFilePath = "/bin/run";
        f.ExecFileParam = "%ip %status %method %port %text";
        f.ExecFileStatusCheck = 8 | 2;
        f.Text = "Web Server";
        Dlg->Fields = f;
        Dlg->Opening();
        ChosenFile = "/usr/bin/notify";
        Dlg->RunDialog = [&](QDialog& d) {
            auto* e = dynamic_cast<CExecFile*>(&d);
            if (!e)
                return int(QDialog::Rejected);
            if (e->UpBox()->text() != "Open" || !e->CloseBox()->isEnabled() ||
                !e->IpErrorBox()->isChecked() || !e->DownBox()->isChecked() ||
                e->FileEdit()->text() != "/bin/run")
                return int(QDialog::Rejected);
            // Test runs the program through RunFile with %ip, %method, %port and %text replaced;
            // the space in "Web Server" becomes "-", and %status stays as written. Browse asks
            // with the program filter and puts the chosen file in the path.
            e->TestButton()->click();
            e->BrowseButton()->click();
            e->UpBox()->click();
            e->NetErrorBox()->click();
            e->OkButton()->click();
            return e->result();
        };
        Dlg->FileSettingsButton()->click();
        QCOMPARE(Commands.size(), 1);
        QCOMPARE(Commands[0].File, QString("/bin/run"));
        QCOMPARE(Commands[0].Parameters, QString("10.0.0.5 %status TCP 443 Web-Server"));
        QCOMPARE(Filters, QStringList{BoxProgramFilter});
        QCOMPARE(Dlg->Fields.ExecFilePath, QString("/usr/bin/notify"));
        QCOMPARE(Dlg->Fields.ExecFileStatusCheck, 1 | 2 | 8 | 16);
    }

    // Only .ini files in the skins folder are listed, by name without extension and in sorted
    // order; readme.txt is left out. Listing does not change the current Custom entry.
    void skinsListed() {
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        WriteSkin(Paths.SkinsFolder + "Blue.ini", 0x00FF0000, 0x00800000, "");
        WriteBytes(Paths.SkinsFolder + "readme.txt", "not a skin");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->ListSkins();
        QStringList items;
        for (int i = 0; i < Dlg->SkinField()->count(); ++i)
            items << Dlg->SkinField()->itemText(i);
        QCOMPARE(items, (QStringList{"Blue", "Default"}));
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Custom"));
    }

    // ApplySkin loads the colours and pictures of the named skin, and Delete is enabled only for a
    // deletable skin. Typing only re-checks the name: "Blue" enables Delete, "Bl" disables it, and
    // "Default" leaves it disabled.
    void skinChosenAndTyped() {
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        WriteSkin(Paths.SkinsFolder + "Blue.ini", 0x00FF0000, 0x00800000, "blue.ico");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        Dlg->ApplySkin("Blue");
        QVERIFY(Dlg->DeleteSkinButton()->isEnabled());
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x00FF0000u);
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString("blue.ico"));
        QCOMPARE(Dlg->Fields.OnLinePicPath, Paths.PicturesFolder + "blue.ico");
        Dlg->ApplySkin("Default");
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled());
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 1u);
        // Typing.
        QLineEdit* edit = Dlg->SkinField()->lineEdit();
        edit->selectAll();
        edit->setFocus();
        QTest::keyClicks(edit, "Blue");
        QVERIFY(Dlg->DeleteSkinButton()->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled()); // "Bl"
        edit->selectAll();
        QTest::keyClicks(edit, "Default");
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled()); // left as it was
    }

    // Only a name chosen in the list loads a skin. Typing, Enter and leaving the field check the
    // name and nothing else, even once the list has been dropped down and holds the name.
    void typedSkinNameLoadsNothing_data() {
        // Each row types a name into the skin field and then ends with Enter, leaving the field,
        // or a declined Delete. Every row must leave the look and the fields of TcpFields
        // untouched.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then");
        QTest::newRow("Blue, Enter") << "Blue" << QString("Enter");
        QTest::newRow("blue, Enter") << "blue" << QString("Enter");
        QTest::newRow("bl, leaving the field") << "bl" << QString("leave");
        QTest::newRow("Blue, leaving the field") << "Blue" << QString("leave");
        QTest::newRow("Blue, Delete answered No") << "Blue" << QString("Delete");
    }
    void typedSkinNameLoadsNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        WriteSkin(Paths.SkinsFolder + "Blue.ini", 0x00FF0000, 0x00800000, "blue.ico");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        // The window must be active so that focus and key events reach the skin field's edit.
        QVERIFY(QTest::qWaitForWindowActive(Dlg.get()));
        // The list is dropped down and closed once first, so it already holds the skin names when
        // the typing starts.
        Dlg->SkinField()->showPopup();
        QTRY_VERIFY(Dlg->SkinField()->view()->isVisible());
        Dlg->SkinField()->hidePopup();
        QTRY_VERIFY(!Dlg->SkinField()->view()->isVisible());
        QCOMPARE(Dlg->SkinField()->count(), 2);

        // The keys go where the keyboard sends them: to the focus widget.
        QLineEdit* edit = Dlg->SkinField()->lineEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        edit->selectAll();
        QTest::keyClicks(focused, typed);
        if (then == "Enter") {
            QTest::keyClick(focused, Qt::Key_Return);
        } else if (then == "leave") {
            Dlg->TextEdit()->setFocus();
            QTRY_VERIFY(!edit->hasFocus());
        } else {
            // Answer false declines the deletion. The question names the typed skin and the file
            // stays.
            Answer = false;
            QTest::mouseClick(Dlg->DeleteSkinButton(), Qt::LeftButton);
            QCOMPARE(Questions, QStringList{"Do you want to delete Skin: Blue?"});
            QVERIFY(QFile::exists(Paths.SkinsFolder + "Blue.ini"));
        }
        QVERIFY(Dlg->isVisible());
        // Rejected with the dialog still open means Enter did not accept the dialog.
        QCOMPARE(Dlg->result(), int(QDialog::Rejected));
        QCOMPARE(Dlg->SkinField()->currentText(), typed);
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x0000FF00u);
        QCOMPARE(Dlg->OffLineBoxColorButton()->Color(), 0x000000FFu);
        QCOMPARE(Dlg->Fields.OnLineBoxColor, 0x0000FF00u);
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString());
        // The name must match exactly: "Blue" enables Delete but "blue" and "bl" do not.
        QCOMPARE(Dlg->DeleteSkinButton()->isEnabled(), typed == "Blue");
        QVERIFY(Applied.isEmpty());
    }

    void skinChosenInTheListIsLoaded() {
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        WriteSkin(Paths.SkinsFolder + "Blue.ini", 0x00FF0000, 0x00800000, "blue.ico");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(Dlg.get()));
        CSkinCombo* combo = Dlg->SkinField();
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        const int row = combo->findText("Blue");
        QVERIFY(row >= 0);
        // Making a row current in the open list and pressing Return there picks it as a user
        // would. The tests show that picking from the list is the only way that loads a skin.
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x00FF0000u);
        QCOMPARE(Dlg->OffLineBoxColorButton()->Color(), 0x00800000u);
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString("blue.ico"));
        QCOMPARE(combo->currentText(), QString("Blue"));
        QVERIFY(Dlg->DeleteSkinButton()->isEnabled());
        QVERIFY(Dlg->isVisible());
    }

    // The first Delete is declined and the second accepted. Only Blue.ini goes; the field falls
    // back to Custom, Delete is disabled, and the loaded colours stay.
    void deleteSkin() {
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        WriteSkin(Paths.SkinsFolder + "Blue.ini", 3, 4, "");
        WriteBytes(Paths.SkinsFolder + "readme.txt", "x");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->ApplySkin("Blue");
        Answer = false;
        Dlg->DeleteSkinButton()->click();
        QCOMPARE(Questions, QStringList{"Do you want to delete Skin: Blue?"});
        QVERIFY(QFile::exists(Paths.SkinsFolder + "Blue.ini"));
        Answer = true;
        Dlg->DeleteSkinButton()->click();
        QVERIFY(!QFile::exists(Paths.SkinsFolder + "Blue.ini"));
        QVERIFY(QFile::exists(Paths.SkinsFolder + "Default.ini"));
        QVERIFY(QFile::exists(Paths.SkinsFolder + "readme.txt"));
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Custom"));
        QVERIFY(!Dlg->DeleteSkinButton()->isEnabled());
        // The look stays.
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 3u);
    }

    // Default, Custom and an empty name can never be deleted.
    void deleteProtectedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Default") << "Default";
        QTest::newRow("Custom") << "Custom";
        QTest::newRow("empty") << "";
    }
    void deleteProtectedNames() {
        QFETCH(QString, name);
        WriteSkin(Paths.SkinsFolder + "Default.ini", 1, 2, "");
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        // OnDeleteSkin is called directly because the Delete button is disabled for these names.
        // The refusal is a message, asked before any question.
        Dlg->SkinField()->setEditText(name);
        Dlg->OnDeleteSkin();
        QCOMPARE(Messages, QStringList{"Is impossible delete this Skin!"});
        QVERIFY(Questions.isEmpty());
        QVERIFY(QFile::exists(Paths.SkinsFolder + "Default.ini"));
    }

    // Blue.ini already holds an extra key, to check that adding a skin rewrites only the six skin
    // keys.
    void addSkinOverwritesSixKeys() {
        WriteBytes(Paths.SkinsFolder + "Blue.ini",
                   "[skin]\nOnLineBoxColor=1\nOffLineBoxColor=2\nOnLineTextColor=3\nOffLineTextColor=4\n"
                   "OnLinePicFile=a.ico\nOffLinePicFile=b.ico\nOther=kept\n");
        CBoxFields f = TcpFields();
        f.OnLinePicFile = "on.ico";
        f.OffLinePicFile = "off.bmp";
        Dlg->Fields = f;
        Dlg->Opening();
        QStringList okStates;
        Dlg->RunDialog = [&](QDialog& d) {
            auto* s = dynamic_cast<CSkinName*>(&d);
            if (!s)
                return int(QDialog::Rejected);
            s->show();
            // The name dialog's OK is off while the name is empty and while it reads Custom, and
            // on for Blue.
            okStates << (s->OkButton()->isEnabled() ? "on" : "off");
            QTest::keyClicks(s->NameEdit(), "Custom");
            okStates << (s->OkButton()->isEnabled() ? "on" : "off");
            s->NameEdit()->setText("Blue");
            okStates << (s->OkButton()->isEnabled() ? "on" : "off");
            s->OkButton()->click();
            return s->result();
        };
        Dlg->AddSkinButton()->click();
        QCOMPARE(okStates, (QStringList{"off", "off", "on"}));
        // Adding the skin wrote the dialog's current colours and picture names over the old ones,
        // kept the unrelated key, and selected the new name with Delete enabled.
        CIniFile blue(Paths.SkinsFolder + "Blue.ini");
        QCOMPARE(blue.ReadUIntDefault("skin", "OnLineBoxColor", 9), 0x0000FF00u);
        QCOMPARE(blue.ReadUIntDefault("skin", "OffLineBoxColor", 9), 0x000000FFu);
        QCOMPARE(blue.ReadUIntDefault("skin", "OnLineTextColor", 9), 0u);
        QCOMPARE(blue.ReadUIntDefault("skin", "OffLineTextColor", 9), 0x00FFFFFFu);
        QCOMPARE(blue.ReadString("skin", "OnLinePicFile"), QString("on.ico"));
        QCOMPARE(blue.ReadString("skin", "OffLinePicFile"), QString("off.bmp"));
        QCOMPARE(blue.ReadString("skin", "Other"), QString("kept"));
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Blue"));
        QVERIFY(Dlg->DeleteSkinButton()->isEnabled());
    }

    // A picture outside the pictures folder is copied into it under the same name, case kept, and
    // loaded as an icon. The skin field becomes Custom because the look no longer matches a skin.
    void pictureChosenFromOutside() {
        const QString outside = Dir->filePath("LAN.ICO");
        WriteIcon(outside, 32, 32, qRgb(0, 0, 255));
        Dlg->Fields = TcpFields();
        Dlg->Fields.SkinIsDefault = true;
        Dlg->Opening();
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Default"));
        ChosenFile = outside;
        Dlg->OnLinePictureButton()->click();
        QCOMPARE(Filters, QStringList{BoxPictureFilter});
        QVERIFY(QFile::exists(Paths.PicturesFolder + "LAN.ICO"));
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString("LAN.ICO"));
        QCOMPARE(Dlg->Fields.OnLinePicPath, Paths.PicturesFolder + "LAN.ICO");
        QCOMPARE(Dlg->OnLinePicture.Type, PicTypeIcon);
        QVERIFY(!Dlg->OnLinePicture.Icon.IsNull());
        QCOMPARE(Dlg->OnLinePicture.Icon.Width, 32);
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Custom"));
        QVERIFY(Messages.isEmpty());
        // Drawn 25 x 25 in the picture area.
        bool drawn = false;
        // StripRect reads left, top, right, bottom: 47 to 72 and 55 to 80 give the 25 × 25 area
        // the 32 × 32 icon is stretched into.
        for (const StripDrawOp& op : Dlg->PreviewOps())
            if (op.Type == StripDrawOp::Kind::IconStretched && op.Rect == StripRect{47, 55, 72, 80})
                drawn = true;
        QVERIFY(drawn);
        // Cancel changes nothing.
        ChosenFile.clear();
        Dlg->OnLinePictureButton()->click();
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString("LAN.ICO"));
    }

    // The pictures folder does not exist, so copying fails. The system's error text is shown; the
    // file name is still recorded but no icon is loaded.
    void pictureCopyFailureShowsTheSystemText() {
        const QString outside = Dir->filePath("lan.ico");
        WriteIcon(outside, 32, 32, qRgb(0, 0, 255));
        Dlg->DataPaths.PicturesFolder = Dir->filePath("missing") + "/";
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        ChosenFile = outside;
        Dlg->OnLinePictureButton()->click();
        QCOMPARE(Messages.size(), 1);
        QVERIFY(!Messages[0].isEmpty());
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString("lan.ico"));
        QVERIFY(Dlg->OnLinePicture.Icon.IsNull());
    }

    // A 100 × 40 bitmap for the off-line box is copied into 109…189 by 55…80. The source size
    // equals that 80 × 25 area, so part of the image is copied without scaling.
    void bitmapChosen() {
        const QString outside = Dir->filePath("wide.bmp");
        QVERIFY(Solid(100, 40, qRgb(200, 0, 0)).convertToFormat(QImage::Format_RGB32).save(outside, "BMP"));
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        ChosenFile = outside;
        Dlg->OffLinePictureButton()->click();
        QCOMPARE(Dlg->OffLinePicture.Type, PicTypeBitmap);
        bool drawn = false;
        for (const StripDrawOp& op : Dlg->PreviewOps())
            if (op.Type == StripDrawOp::Kind::BitmapCopy && op.Rect == StripRect{109, 55, 189, 80} &&
                op.SourceSize == QSize(80, 25))
                drawn = true;
        QVERIFY(drawn);
    }

    // Emptying the Up picture clears its file, path and icon and sets the skin to Custom. A gray
    // copy of an empty Up picture then empties the Down picture too, dropping off.ico.
    void emptyThenGrayCopyLeavesBothEmpty() {
        WriteIcon(Paths.PicturesFolder + "on.ico", 32, 32, qRgb(0, 200, 0));
        WriteIcon(Paths.PicturesFolder + "off.ico", 32, 32, qRgb(200, 0, 0));
        CBoxFields f = TcpFields();
        f.OnLinePicFile = "on.ico";
        f.OffLinePicFile = "off.ico";
        Dlg->Fields = f;
        Dlg->Opening();
        QVERIFY(!Dlg->OnLinePicture.Icon.IsNull());
        QVERIFY(!Dlg->OffLinePicture.Icon.IsNull());
        Dlg->OnLineEmptyButton()->click();
        QCOMPARE(Dlg->Fields.OnLinePicFile, QString());
        QCOMPARE(Dlg->Fields.OnLinePicPath, QString());
        QVERIFY(Dlg->OnLinePicture.Icon.IsNull());
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Custom"));
        Dlg->GrayCopyButton()->click();
        QCOMPARE(Dlg->Fields.OffLinePicFile, QString());
        QVERIFY(Dlg->OffLinePicture.Icon.IsNull());
    }

    // The gray copy of on.ico is written as on_GSC.ico in the pictures folder and loaded as the
    // Down picture. Unlike Empty, it leaves the skin text alone.
    void grayCopyOfAnIcon() {
        WriteIcon(Paths.PicturesFolder + "on.ico", 32, 32, qRgb(0, 200, 0));
        CBoxFields f = TcpFields();
        f.OnLinePicFile = "on.ico";
        Dlg->Fields = f;
        Dlg->Opening();
        Dlg->SkinField()->setEditText("Blue");
        Dlg->GrayCopyButton()->click();
        QCOMPARE(Dlg->Fields.OffLinePicFile, QString("on_GSC.ico"));
        QVERIFY(QFile::exists(Paths.PicturesFolder + "on_GSC.ico"));
        QVERIFY(!Dlg->OffLinePicture.Icon.IsNull());
        QCOMPARE(Dlg->SkinField()->currentText(), QString("Blue")); // not changed by the gray copy
    }

    // The window must be exposed so grab() paints the real preview.
    void colourButtons() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        QColor started;
        // ChooseColor receives the current colour: 0x0000FF00 arrives as QColor(0, 255, 0). The
        // returned QColor(0x12, 0x34, 0x56) is stored red-lowest as 0x00563412.
        Dlg->OnLineBoxColorButton()->ChooseColor = [&](QWidget*,
                                                       const QColor& start) -> std::optional<QColor> {
            started = start;
            return QColor(0x12, 0x34, 0x56);
        };
        Dlg->OnLineBoxColorButton()->click();
        QCOMPARE(started, QColor(0, 255, 0));
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x00563412u);
        QCOMPARE(Dlg->Fields.OnLineBoxColor, 0x00563412u);
        QImage shot = Dlg->Preview()->grab().toImage();
        // Pixel (22, 58) lies in the on-line box's fill, so it proves the preview repainted with
        // the new colour.
        QCOMPARE(shot.pixelColor(22, 58), QColor(0x12, 0x34, 0x56));
        // Cancel changes nothing.
        Dlg->OnLineBoxColorButton()->ChooseColor = [](QWidget*, const QColor&) -> std::optional<QColor> {
            return std::nullopt;
        };
        Dlg->OnLineBoxColorButton()->click();
        QCOMPARE(Dlg->OnLineBoxColorButton()->Color(), 0x00563412u);
        shot = Dlg->Preview()->grab().toImage();
        QCOMPARE(shot.pixelColor(22, 58), QColor(0x12, 0x34, 0x56));
    }

    // With text and address cleared and method 0, the pixel checks look at the boxes' frames and
    // fills and at the icon.
    void previewPixelsOfBothBoxes() {
        WriteIcon(Paths.PicturesFolder + "on.ico", 32, 32, qRgb(0, 0, 255));
        CBoxFields f = TcpFields();
        f.OnLinePicFile = "on.ico";
        f.Text.clear();
        f.IPAdress.clear();
        f.VerifyMetod = 0;
        Dlg->Fields = f;
        Dlg->Opening();
        Dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        const QImage shot = Dlg->Preview()->grab().toImage();
        // Frames black, fills in the box colours, the icon in the middle of the picture area.
        QCOMPARE(shot.pixelColor(18, 40), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(99, 40), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(108, 40), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(189, 93), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(19, 33), QColor(0, 255, 0));
        QCOMPARE(shot.pixelColor(98, 92), QColor(0, 255, 0));
        QCOMPARE(shot.pixelColor(109, 33), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(188, 92), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(59, 67), QColor(0, 0, 255));
        QCOMPARE(shot.pixelColor(46, 67), QColor(0, 255, 0));  // left of the 25 x 25 icon
        QCOMPARE(shot.pixelColor(149, 67), QColor(255, 0, 0)); // no off-line picture
    }

    // Typing updates the preview at once. Backspace turns port 443 into 44, and the count of 2
    // means both drawn copies of the method text follow the edit.
    void previewFollowsTyping() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        Dlg->AddressEdit()->setFocus();
        QTest::keyClicks(Dlg->AddressEdit(), ".9");
        QVERIFY(PreviewTexts(*Dlg).contains("10.0.0.5.9"));
        Dlg->PortEdit()->setFocus();
        QTest::keyClick(Dlg->PortEdit(), Qt::Key_Backspace);
        const QStringList texts = PreviewTexts(*Dlg);
        QCOMPARE(texts.count("Method: TCP 44"), 2);
    }

    // The dialog is a top-level window with a minimize button, not a tool window. It and its OK,
    // Cancel and Apply buttons carry icons.
    void windowOfItsOwnWithIcons() {
        QCOMPARE(Dlg->windowType(), Qt::Window);
        QVERIFY(Dlg->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Dlg->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!Dlg->OkButton()->icon().isNull());
        QVERIFY(!Dlg->CancelButton()->icon().isNull());
        QVERIFY(!Dlg->ApplyButton()->icon().isNull());
        QVERIFY(!Dlg->windowIcon().isNull());
        QCOMPARE(Dlg->OnLineEmptyButton()->toolTip(), QString("Empty Picture"));
        QCOMPARE(Dlg->GrayCopyButton()->toolTip(), QString("Copy grayscale Up Picture to Down Picture"));
        QCOMPARE(Dlg->SoundTestButton(BoxSoundTest::Up)->toolTip(), QString("Test Up(Open)"));
    }

    // The dialog's own messages and questions carry a monitor's text, address or a skin name: each
    // is shown as it stands.
    void ownMessagesShowTextAsItStands_data() {
        // One row for each pairing of a kind with each entry of MarkupTexts, named after both.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        for (const char* kind : {"message", "message test", "question"})
            for (const QString& text : MarkupTexts)
                QTest::newRow(qPrintable(QString("%1 %2").arg(kind, text))) << QString(kind) << text;
    }
    void ownMessagesShowTextAsItStands() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // A local dialog is used instead of Dlg, so its own message and question hooks run rather
        // than the recorders set in init().
        CBoxPropertiesDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The watcher is set up before the call so it sees the box the call opens, and it reports
        // what is shown and read aloud.
        const auto seen = WatchNextModalMessage(text);
        if (kind == "message")
            dlg.ShowMessage(text);
        else if (kind == "message test")
            dlg.ShowMessageText(text);
        else
            dlg.AskYesNo(text);
        QVERIFY2(seen->Seen, "no message box was open");
        QVERIFY(seen->AsItStands);
        QCOMPARE(seen->ReadAloud, text);
    }

    // Every button, line edit and combo box must have a non-empty accessible name, and no two may
    // share one.
    void everyControlHasAnAccessibleName() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        QSet<QString> names;
        for (QWidget* w : Dlg->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QComboBox*>(w))
                continue;
            // Widgets inside a combo box are skipped here; the combo's own case below checks its
            // edit.
            if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget()))
                continue; // the skin field's own edit
            // On Linux an editable combo box's accessible name is its text; its edit carries the
            // name, as the combo box's widget does.
            QWidget* named = w;
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                QCOMPARE(combo->accessibleName(), QString("Skin"));
                named = combo->lineEdit();
            }
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(named);
            QVERIFY(a);
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(w->metaObject()->className()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
        // A screen reader user hears what a sighted user reads on each button.
        {
            // The list of buttons whose names lack their on-screen caption must be empty; it is
            // joined into the failure text.
            const QStringList lacking = NamesLackingCaption(*Dlg);
            QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join("; ")));
        }
        // Names that must be present, with the TCP captions, because the dialog was opened with
        // TcpFields.
        for (const char* n : {"Background Color Open",
                              "Background Color Close,Down",
                              "Text Color Open",
                              "Text Color Close,Down",
                              "Play Sound Open",
                              "Text",
                              "IPv4, IPv6, Host or Comp.",
                              "Port:",
                              "Ping",
                              "TCP Connect",
                              "IPv4",
                              "IPv6",
                              "Skin",
                              "Add Skin",
                              "Delete Skin",
                              "Picture Up",
                              "Picture Down",
                              "OK",
                              "Cancel",
                              "Apply",
                              "Default",
                              "Play Sound Close",
                              "File Settings...",
                              "Play Sound Settings",
                              "Logging",
                              "File",
                              "Show Message Box Open"})
            QVERIFY2(names.contains(QString::fromLatin1(n)), n);
    }

    // Tab walks the design column, the right column top down, then the button row.
    void tabOrderFollowsTheColumns() {
        Dlg->Fields = TcpFields();
        Dlg->Opening();
        Dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        QStringList order;
        // Walks the focus chain from the dialog back to itself and keeps only visible widgets that
        // Tab can reach.
        for (QWidget* w = Dlg->nextInFocusChain(); w != Dlg.get(); w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
                continue;
            // The skin list's own name is its text; its edit carries "Skin".
            const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // The combo box is entered as a fixed marker because its name is its current text,
            // which is not fixed.
            order << (qobject_cast<QComboBox*>(w) ? QString("<skin list>") : a->text(QAccessible::Name));
        }
        const QStringList expected = {"Picture Up",
                                      "Picture Down",
                                      "Empty Picture Up",
                                      "Empty Picture Down",
                                      "Copy grayscale Up Picture to Down Picture -Gs->",
                                      "Background Color Open",
                                      "Background Color Close,Down",
                                      "Text Color Open",
                                      "Text Color Close,Down",
                                      "<skin list>",
                                      "Skin",
                                      "Add Skin",
                                      "Delete Skin",
                                      "Text",
                                      "Ping",
                                      "TCP Connect",
                                      "Port:",
                                      "IPv4",
                                      "IPv6",
                                      "IPv4, IPv6, Host or Comp.",
                                      "Play Sound Open",
                                      "Play Sound Down",
                                      "Play Sound Close",
                                      "Play Sound Settings",
                                      "Test Up(Open)",
                                      "Test Down",
                                      "Test Close",
                                      "Show Message Box Open",
                                      "Show Message Box Down",
                                      "Show Message Box Close",
                                      "Test Message Box",
                                      "File",
                                      "File Settings...",
                                      "Logging",
                                      "Default",
                                      "OK",
                                      "Cancel",
                                      "Apply"};
        QCOMPARE(order, expected);
    }

private:
    // Owns the temporary tree; it is destroyed in cleanup() after the dialog.
    std::unique_ptr<QTemporaryDir> Dir;
    CDataPaths Paths;
    std::unique_ptr<CBoxPropertiesDlg> Dlg;
    // These lists record each hook call in order; init() clears them before every test.
    QList<CSoundThread> Sounds;
    QStringList MessageTexts;
    QStringList Messages;
    QStringList Questions;
    QStringList Filters;
    QList<CBoxFields> Applied;
    QList<CShellCommand> Commands;
    // The reply AskYesNo gives. It is reset to true for each test.
    bool Answer = true;
    // The file OpenFileName returns; it is empty unless a test sets it.
    QString ChosenFile;
};

// QTEST_MAIN builds the application and runs every private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_BoxPropertiesDlg)
#include "tst_BoxPropertiesDlg.moc"

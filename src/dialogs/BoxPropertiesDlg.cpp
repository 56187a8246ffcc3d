// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPropertiesDlg.h"

#include "dialogs/DialogControls.h"

#include "config/Skins.h"
#include "dialogs/BoxPreview.h"
#include "dialogs/BoxPreviewOps.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ExecFile.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/PlaySoundSettings.h"
#include "dialogs/TypingLimit.h"
#include "strip/ProgramArt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Check boxes get an accessible name that can differ from their caption, such as "Play Sound
// Close" for the caption "Close".
QCheckBox* Check(const QString& caption, const QString& accessibleName, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(accessibleName);
    return box;
}

// Every plain message carries the program's title and a single OK button. onTop is passed straight
// through.
void ShowPlainMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon, bool onTop) {
    ExecPlainMessageBox(owner, icon, QStringLiteral("Pylarix"), text, QMessageBox::Ok, QMessageBox::NoButton,
                        onTop);
}

} // namespace

CBoxPropertiesDlg::CBoxPropertiesDlg(QWidget* parent) : QDialog(parent) {
    GiveOwnTaskbarButton(*this);
    setWindowTitle(QStringLiteral("Box Properties"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    TitleFont.setPixelSize(11);
    TitleFont.setWeight(QFont::DemiBold);
    SmallFont.setPixelSize(10);
    // Default hooks are installed before the widgets are built. The owner or a test may replace
    // any of them later.
    SetDefaultHooks();

    // The controls are made in tab order: the design column, the right column top down, the buttons.
    QGroupBox* design = MakeDesignGroup();
    auto* right = new QVBoxLayout;
    right->addWidget(MakeNetGroup());
    right->addWidget(MakeSoundGroup());
    right->addWidget(MakeMessageGroup());
    right->addLayout(MakeFileRow());
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(design, 0, Qt::AlignTop);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(MakeButtonRow());

    // Wiring waits until every control exists, since handlers reach across groups.
    WireDesign();
    WireNet();
    WireNotifications();
    WireButtons();
    // The last step gives the Up and Down controls their captions for the built-in method view, so
    // they are never empty before Opening.
    ApplyMethodView(BuiltMethodView());
}

void CBoxPropertiesDlg::SetDefaultHooks() {
    StartSound = [](const CSoundThread& sound) { StartSoundThread(sound); };
    // The test message uses an information icon and stays on top. Other messages use no icon and
    // are not on top.
    ShowMessageText = [this](const QString& text) {
        ShowPlainMessage(this, text, QMessageBox::Information, true);
    };
    ShowMessage = [this](const QString& text) { ShowPlainMessage(this, text, QMessageBox::NoIcon, false); };
    // Only an explicit Yes counts. No, or closing the box, answers false.
    AskYesNo = [this](const QString& text) {
        return ExecPlainMessageBox(this, QMessageBox::Question, QStringLiteral("Pylarix"), text,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    RunDialog = [](QDialog& dialog) { return ExecModalToOwner(dialog); };
    RunFile = [](const CShellCommand& command) { RunStatusFile(command); };
}

// Box Design: the preview, the picture buttons, the colours and the skin.
QGroupBox* CBoxPropertiesDlg::MakeDesignGroup() {
    auto* group = new QGroupBox(QStringLiteral("Box Design"), this);
    m_Preview = new CBoxPreview(this);
    // The preview builds its operations from this dialog's Fields and pictures on every paint, so
    // it always shows the current state.
    m_Preview->BuildOps = [this] { return PreviewOps(); };
    m_Pictures = new CPictureControls(Fields, DataPaths, OnLinePicture, OffLinePicture, this);
    auto* colours = new QHBoxLayout;
    colours->addWidget(MakeColourGroup(QStringLiteral("Background Color"), m_OnLineBoxColor,
                                       m_OffLineBoxColor, m_BackUpLabel, m_BackDownLabel));
    colours->addWidget(MakeColourGroup(QStringLiteral("Text Color"), m_OnLineTextColor, m_OffLineTextColor,
                                       m_TextUpLabel, m_TextDownLabel));
    m_Skins = new CSkinControls(DataPaths, this);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_Preview, 0, Qt::AlignHCenter);
    layout->addWidget(m_Pictures);
    layout->addLayout(colours);
    layout->addWidget(m_Skins);
    return group;
}

// A colour group: an up and a down colour button, each after its label.
QGroupBox* CBoxPropertiesDlg::MakeColourGroup(const QString& title, CColorButton*& up, CColorButton*& down,
                                              QLabel*& upLabel, QLabel*& downLabel) {
    auto* group = new QGroupBox(title, this);
    upLabel = new QLabel(this);
    downLabel = new QLabel(this);
    up = new CColorButton(this);
    down = new CColorButton(this);
    // Each label is its button's buddy. Both the label texts and the buttons' accessible names are
    // set later by ApplyMethodView.
    upLabel->setBuddy(up);
    downLabel->setBuddy(down);
    auto* grid = new QGridLayout(group);
    grid->addWidget(upLabel, 0, 0);
    grid->addWidget(up, 0, 1);
    grid->addWidget(downLabel, 1, 0);
    grid->addWidget(down, 1, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// Net Configuration: the text, the check method, the IP version and the address.
QGroupBox* CBoxPropertiesDlg::MakeNetGroup() {
    auto* group = new QGroupBox(QStringLiteral("Net Configuration"), this);
    auto* textLabel = new QLabel(QStringLiteral("Text"), this);
    m_Text = NamedEdit(QStringLiteral("Text"), this);
    textLabel->setBuddy(m_Text);
    QGroupBox* methodGroup = MakeMethodGroup();
    m_IPv4 = new QRadioButton(QStringLiteral("IPv4"), this);
    m_IPv4->setAccessibleName(QStringLiteral("IPv4"));
    m_IPv6 = new QRadioButton(QStringLiteral("IPv6"), this);
    m_IPv6->setAccessibleName(QStringLiteral("IPv6"));
    m_IPvGroup = new QButtonGroup(this);
    m_IPvGroup->addButton(m_IPv4);
    m_IPvGroup->addButton(m_IPv6);
    auto* addressLabel = new QLabel(QStringLiteral("IPv4, IPv6, Host or Comp. "), this);
    // The address is limited to 99 typed characters. The limit object is kept so ShowFields can
    // put text in through it.
    m_Address = NamedEdit(QStringLiteral("IPv4, IPv6, Host or Comp."), this, {.TypingLimit = 99});
    m_AddressLimit = TypingLimitOf(m_Address);
    addressLabel->setBuddy(m_Address);
    auto* ipvRow = new QHBoxLayout;
    ipvRow->addWidget(m_IPv4);
    ipvRow->addWidget(m_IPv6);
    ipvRow->addStretch(1);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(textLabel);
    layout->addWidget(m_Text);
    layout->addWidget(methodGroup);
    layout->addLayout(ipvRow);
    layout->addWidget(addressLabel);
    layout->addWidget(m_Address);
    return group;
}

// Check Method: Ping, or TCP Connect to the port.
QGroupBox* CBoxPropertiesDlg::MakeMethodGroup() {
    auto* group = new QGroupBox(QStringLiteral("Check Method"), this);
    m_Ping = new QRadioButton(QStringLiteral("Ping"), this);
    m_Ping->setAccessibleName(QStringLiteral("Ping"));
    m_Tcp = new QRadioButton(QStringLiteral("TCP Connect"), this);
    m_Tcp->setAccessibleName(QStringLiteral("TCP Connect"));
    m_MethodGroup = new QButtonGroup(this);
    m_MethodGroup->addButton(m_Ping);
    m_MethodGroup->addButton(m_Tcp);
    auto* portLabel = new QLabel(QStringLiteral("Port:"), this);
    // The port takes up to five typed characters, and only digits are accepted.
    m_Port = NamedEdit(QStringLiteral("Port:"), this,
                       {.TypingLimit = 5, .Accepted = QRegularExpression(QStringLiteral("[0-9]*"))});
    m_PortLimit = TypingLimitOf(m_Port);
    portLabel->setBuddy(m_Port);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_Ping, 0, 0);
    layout->addWidget(m_Tcp, 1, 0);
    layout->addWidget(portLabel, 1, 1);
    layout->addWidget(m_Port, 1, 2);
    return group;
}

// Play Sound: the three mirrors, the settings and the three tests.
QGroupBox* CBoxPropertiesDlg::MakeSoundGroup() {
    auto* group = new QGroupBox(QStringLiteral("Play Sound"), this);
    // The captions and names that follow the method come from ApplyMethodView.
    m_SoundUp = Check(QString(), QString(), this);
    m_SoundDown = Check(QString(), QString(), this);
    m_SoundClose = Check(QStringLiteral("Close"), QStringLiteral("Play Sound Close"), this);
    m_SoundSettings =
        IconButton(QStringLiteral("Settings"), ArtPicture::None, QStringLiteral("Play Sound Settings"), this);
    // Each test button is recorded under its kind in m_SoundTests, where WireNotifications and
    // ApplyMethodView look it up.
    const auto test = [this](BoxSoundTest which, const QString& caption, const QString& name) {
        QPushButton* button = IconButton(caption, ArtPicture::None, name, this);
        button->setToolTip(name);
        m_SoundTests[which] = button;
        return button;
    };
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_SoundUp, 0, 0);
    grid->addWidget(m_SoundDown, 0, 1);
    grid->addWidget(m_SoundClose, 0, 2);
    grid->addWidget(m_SoundSettings, 0, 3);
    // The Up test starts without a caption, which ApplyMethodView sets from TestUp. The Down
    // test's caption is set from CheckDown.
    grid->addWidget(test(BoxSoundTest::Up, QString(), QStringLiteral("Test Up(Open)")), 1, 0);
    grid->addWidget(test(BoxSoundTest::Down, QString(), QStringLiteral("Test Down")), 1, 1);
    grid->addWidget(test(BoxSoundTest::Close, QStringLiteral("Close"), QStringLiteral("Test Close")), 1, 2);
    return group;
}

// Show Message Box: the three mirrors and the test.
QGroupBox* CBoxPropertiesDlg::MakeMessageGroup() {
    auto* group = new QGroupBox(QStringLiteral("Show Message Box"), this);
    // The Up caption comes from ApplyMethodView, while Down and Close keep fixed captions.
    m_MsgUp = Check(QString(), QString(), this);
    m_MsgDown = Check(QStringLiteral("Down"), QStringLiteral("Show Message Box Down"), this);
    m_MsgClose = Check(QStringLiteral("Close"), QStringLiteral("Show Message Box Close"), this);
    m_MessageTest =
        IconButton(QStringLiteral("Test"), ArtPicture::None, QStringLiteral("Test Message Box"), this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(m_MsgUp);
    layout->addWidget(m_MsgDown);
    layout->addWidget(m_MsgClose);
    layout->addWidget(m_MessageTest);
    return group;
}

// The status file with its settings, and logging.
QLayout* CBoxPropertiesDlg::MakeFileRow() {
    m_File = Check(QStringLiteral("File"), QStringLiteral("File"), this);
    m_FileSettings =
        IconButton(QStringLiteral("Settings..."), ArtPicture::None, QStringLiteral("File Settings..."), this);
    m_Logging = Check(QStringLiteral("Logging"), QStringLiteral("Logging"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_File);
    row->addWidget(m_FileSettings);
    row->addStretch(1);
    row->addWidget(m_Logging);
    return row;
}

// Default on the left; OK, Cancel and Apply on the right.
QLayout* CBoxPropertiesDlg::MakeButtonRow() {
    m_Buttons = ButtonRow(this, {.Default = true, .Apply = true});
    return m_Buttons.Layout;
}

void CBoxPropertiesDlg::WireDesign() {
    for (CColorButton* b : {m_OnLineBoxColor, m_OffLineBoxColor, m_OnLineTextColor, m_OffLineTextColor}) {
        // The colour lives only in the button, so ReadControls is how Fields learns a new choice
        // before the repaint.
        connect(b, &CColorButton::ColorChosen, this, [this] {
            ReadControls();
            RepaintPreview();
        });
    }
    // The widgets ask through the hooks as they stand when asked: the owner may set them after construction.
    const auto message = [this](const QString& text) {
        if (ShowMessage)
            ShowMessage(text);
    };
    // Without an OpenFileName hook, the picture controls get an empty file name.
    m_Pictures->OpenFileName = [this](const QString& filter) {
        return OpenFileName ? OpenFileName(this, filter) : QString();
    };
    m_Pictures->ShowMessage = message;
    connect(m_Pictures, &CPictureControls::PictureChosen, this, [this] {
        // Choosing a picture by hand means the look no longer matches a stored skin, so the skin
        // name shows Custom.
        m_Skins->ShowName(CustomSkinName, false);
        RepaintPreview();
    });
    connect(m_Pictures, &CPictureControls::PicturesLoaded, this, &CBoxPropertiesDlg::RepaintPreview);
    m_Skins->CurrentLook = [this] { return CurrentLook(); };
    // Without a RunDialog hook, skin dialogs count as rejected; without AskYesNo, every question
    // is answered no.
    m_Skins->RunDialog = [this](QDialog& dialog) {
        return RunDialog ? RunDialog(dialog) : int(QDialog::Rejected);
    };
    m_Skins->ShowMessage = message;
    m_Skins->AskYesNo = [this](const QString& text) { return AskYesNo && AskYesNo(text); };
    connect(m_Skins, &CSkinControls::SkinChosen, this, &CBoxPropertiesDlg::ApplySkin);
}

void CBoxPropertiesDlg::WireNet() {
    // Edits to the text, address and port all re-read the controls and repaint. Only the text edit
    // also cleans its text.
    connect(m_Text, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTextChanged);
    connect(m_Address, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTargetTextChanged);
    connect(m_Port, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTargetTextChanged);
    // Toggled rather than clicked: a screen reader's toggle action changes the state without a
    // click, and must change the fields all the same.
    const auto onChecked = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [this, handler](bool on) {
            // Only the button that becomes checked acts, not the one it unchecks. m_Showing mutes
            // changes made while ShowFields fills the controls.
            if (on && !m_Showing)
                handler();
        });
    };
    onChecked(m_Ping, [this] { OnMethod(MethodPing); });
    onChecked(m_Tcp, [this] { OnMethod(MethodTcp); });
    // The IP version is stored as 0 for IPv4 and 1 for IPv6.
    onChecked(m_IPv4, [this] { OnIPv(0); });
    onChecked(m_IPv6, [this] { OnIPv(1); });
}

void CBoxPropertiesDlg::WireNotifications() {
    for (QCheckBox* box : {m_SoundUp, m_SoundDown, m_SoundClose, m_MsgUp, m_MsgDown, m_MsgClose}) {
        // A mirror change updates only that box's bit in Sound or MsgBox. Changes made by
        // ShowFields are ignored.
        connect(box, &QCheckBox::toggled, this, [this, box] {
            if (!m_Showing)
                OnMirrorClicked(box);
        });
    }
    for (const auto& [test, button] : m_SoundTests)
        connect(button, &QPushButton::clicked, this, [this, test = test] { OnSoundTest(test); });
    connect(m_MessageTest, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnMessageTest);
    connect(m_SoundSettings, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnSoundSettings);
    connect(m_FileSettings, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnFileSettings);
}

void CBoxPropertiesDlg::WireButtons() {
    connect(m_Buttons.Default, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnDefaultSkin);
    connect(m_Buttons.Ok, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnOk);
    connect(m_Buttons.Apply, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnApply);
}

CBoxPropertiesDlg::~CBoxPropertiesDlg() = default;

QLabel* CBoxPropertiesDlg::PreviewUpLabel() const {
    return m_Preview->UpLabel();
}

QLabel* CBoxPropertiesDlg::PreviewDownLabel() const {
    return m_Preview->DownLabel();
}

// Fields and DataPaths must be filled before this runs, and it must run before the dialog is
// shown. It fills every control from Fields and leaves Fields matching them.
void CBoxPropertiesDlg::Opening() {
    // 1-2. Limits are set once; the caption by mode.
    setWindowTitle(Fields.AddMode ? QStringLiteral("Add Monitor") : QStringLiteral("Edit Monitor"));
    // 3. The preview's fonts, copies of the strip's.
    m_Preview->TitleFont = TitleFont;
    m_Preview->SmallFont = SmallFont;
    // 4-5. Delete stays disabled until a skin is chosen or typed (10).
    PreviewWidth = PreviewDefaultWidth;
    PreviewHeight = PreviewDefaultHeight;
    // 6-7. Method and IP version; any other value checks neither button.
    {
        // Signals are blocked so checking these buttons does not run OnMethod or OnIPv.
        // Exclusivity is lifted for a moment so a stored value that matches neither button can
        // leave both unchecked.
        const QSignalBlocker ping(m_Ping), tcp(m_Tcp), v4(m_IPv4), v6(m_IPv6);
        m_MethodGroup->setExclusive(false);
        m_Ping->setChecked(Fields.VerifyMetod == MethodPing);
        m_Tcp->setChecked(Fields.VerifyMetod == MethodTcp);
        m_MethodGroup->setExclusive(true);
        m_IPvGroup->setExclusive(false);
        m_IPv4->setChecked(Fields.IPv == 0);
        m_IPv6->setChecked(Fields.IPv == 1);
        m_IPvGroup->setExclusive(true);
    }
    // Any other method shows the controls as built, nothing of an earlier opening.
    ApplyMethodView(BoxMethodView(Fields.VerifyMetod));
    // The colours must be in the buttons before the ReadControls at the end, which takes Fields'
    // colours back from them.
    ShowColours();
    // 10. Skin name and picture paths.
    m_Skins->ShowName(Fields.SkinIsDefault ? DefaultSkinName : CustomSkinName, false);
    // The picture paths are rebuilt by plain joining, so PicturesFolder must end in a separator.
    Fields.OnLinePicPath = DataPaths.PicturesFolder + Fields.OnLinePicFile;
    Fields.OffLinePicPath = DataPaths.PicturesFolder + Fields.OffLinePicFile;
    // 11-12.
    LoadPreviewPictures();
    // The mirrors come from the stored bits, ShowFields puts them and the texts into the controls,
    // and ReadControls reads the shown values back. After that, Fields and the controls agree.
    SetMirrorsFromBits();
    ShowFields();
    ReadControls();
}

void CBoxPropertiesDlg::ApplyMethodView(const CBoxMethodView& view) {
    // A screen reader hears the caption on screen, after its group's name.
    const auto caption = [](auto* control, const QString& text, const QString& group) {
        control->setText(text);
        control->setAccessibleName(CaptionedName(group, text));
    };
    const auto colour = [](QLabel* label, CColorButton* button, const QString& text, const QString& group) {
        label->setText(text);
        button->setAccessibleName(CaptionedName(group, text));
    };
    const QString background = QStringLiteral("Background Color");
    const QString textColour = QStringLiteral("Text Color");
    caption(m_Preview->UpLabel(), view.PreviewUp, QStringLiteral("Preview"));
    caption(m_Preview->DownLabel(), view.PreviewDown, QStringLiteral("Preview"));
    colour(m_BackUpLabel, m_OnLineBoxColor, view.ColorUp, background);
    colour(m_TextUpLabel, m_OnLineTextColor, view.ColorUp, textColour);
    colour(m_BackDownLabel, m_OffLineBoxColor, view.ColorDown, background);
    colour(m_TextDownLabel, m_OffLineTextColor, view.ColorDown, textColour);
    caption(m_SoundUp, view.CheckUp, QStringLiteral("Play Sound"));
    caption(m_MsgUp, view.CheckUp, QStringLiteral("Show Message Box"));
    caption(m_SoundDown, view.CheckDown, QStringLiteral("Play Sound"));
    // The Down test button reuses the Down check's caption.
    m_SoundTests[BoxSoundTest::Up]->setText(view.TestUp);
    m_SoundTests[BoxSoundTest::Down]->setText(view.CheckDown);
    // One flag enables or disables the port and all three Close controls together.
    m_Port->setEnabled(view.PortAndClose);
    m_MsgClose->setEnabled(view.PortAndClose);
    m_SoundClose->setEnabled(view.PortAndClose);
    m_SoundTests[BoxSoundTest::Close]->setEnabled(view.PortAndClose);
}

void CBoxPropertiesDlg::SetMirrorsFromBits() {
    // Sound is held in eight bits and MsgBox as a signed 32-bit value. Both are widened to
    // unsigned before their bits are read.
    Mirrors = MirrorsFromBits(Fields.Sound, static_cast<std::uint32_t>(Fields.MsgBox));
}

void CBoxPropertiesDlg::ReadControls() {
    Fields.Text = m_Text->text();
    Fields.IPAdress = m_Address->text();
    // A port that does not parse keeps the previous Fields.Port, shows the positive-integer
    // message and puts focus back on the port. The other controls are still read.
    if (const std::optional<std::uint32_t> port = ParsePortText(m_Port->text())) {
        Fields.Port = static_cast<std::int32_t>(*port);
    } else {
        if (ShowMessage)
            ShowMessage(PositiveIntegerText);
        m_Port->setFocus();
    }
    Mirrors.SoundUp = m_SoundUp->isChecked();
    Mirrors.SoundDown = m_SoundDown->isChecked();
    Mirrors.SoundClose = m_SoundClose->isChecked();
    Mirrors.MsgBoxUp = m_MsgUp->isChecked();
    Mirrors.MsgBoxDown = m_MsgDown->isChecked();
    Mirrors.MsgBoxClose = m_MsgClose->isChecked();
    // Check boxes are stored as 0 or 1.
    Fields.ExecFileCheck = m_File->isChecked() ? 1 : 0;
    Fields.Logging = m_Logging->isChecked() ? 1 : 0;
    // Fields' colours are refreshed from the buttons on every read.
    Fields.OnLineBoxColor = m_OnLineBoxColor->Color();
    Fields.OffLineBoxColor = m_OffLineBoxColor->Color();
    Fields.OnLineTextColor = m_OnLineTextColor->Color();
    Fields.OffLineTextColor = m_OffLineTextColor->Color();
}

void CBoxPropertiesDlg::ShowFields() {
    // While m_Showing is set, the textChanged and toggled handlers return early, so filling the
    // controls does not feed back into Fields.
    m_Showing = true;
    // Unchanged texts are left alone, so the cursor stays where the user types.
    if (m_Text->text() != Fields.Text)
        m_Text->setText(Fields.Text);
    // The address and port are shown through their typing-limit objects, not set on the edits
    // directly.
    m_AddressLimit->ShowText(Fields.IPAdress);
    m_PortLimit->ShowText(QString::number(static_cast<std::uint32_t>(Fields.Port)));
    m_SoundUp->setChecked(Mirrors.SoundUp);
    m_SoundDown->setChecked(Mirrors.SoundDown);
    m_SoundClose->setChecked(Mirrors.SoundClose);
    m_MsgUp->setChecked(Mirrors.MsgBoxUp);
    m_MsgDown->setChecked(Mirrors.MsgBoxDown);
    m_MsgClose->setChecked(Mirrors.MsgBoxClose);
    m_File->setChecked(Fields.ExecFileCheck != 0);
    m_Logging->setChecked(Fields.Logging != 0);
    m_Showing = false;
}

void CBoxPropertiesDlg::RepaintPreview() {
    // update only schedules a paint, and each paint rebuilds the operations from Fields. No cached
    // image needs to be invalidated.
    m_Preview->update();
}

std::vector<StripDrawOp> CBoxPropertiesDlg::PreviewOps() {
    CSunkenEdgeColours edge;
    // The edge colours follow the current palette instead of the fixed defaults in
    // CSunkenEdgeColours.
    edge.Shadow = palette().color(QPalette::Dark);
    edge.Highlight = palette().color(QPalette::Light);
    // The pictures are passed so fitted icon sizes can be written back into them.
    return BuildPreviewOps(Fields, OnLinePicture, OffLinePicture, PreviewWidth, PreviewHeight,
                           m_Preview->Measure(), edge);
}

void CBoxPropertiesDlg::LoadPreviewPictures() {
    // Loading happens before the repaint so the next paint sees the new pictures.
    m_Pictures->LoadPictures();
    RepaintPreview();
}

void CBoxPropertiesDlg::OnMethod(std::int32_t verifyMetod) {
    // The method is stored before anything else so that ReadControls, the captions and the
    // preview's method line all see it.
    Fields.VerifyMetod = verifyMetod;
    ReadControls();
    ApplyMethodView(BoxMethodView(Fields.VerifyMetod));
    RepaintPreview();
}

void CBoxPropertiesDlg::OnIPv(std::int32_t ipv) {
    // The IP version does not appear in the preview, so there is no repaint.
    Fields.IPv = ipv;
    ReadControls();
}

void CBoxPropertiesDlg::OnMirrorClicked(QCheckBox* box) {
    // Reading first puts the clicked box's new state into Mirrors.
    ReadControls();
    // Only the clicked box's bit changes. Every other bit, including bits no box maps to, keeps
    // its stored value.
    auto sound = static_cast<std::uint32_t>(Fields.Sound);
    auto msgBox = static_cast<std::uint32_t>(Fields.MsgBox);
    if (box == m_SoundUp)
        sound = SetMirrorBit(sound, BoxBitUp, Mirrors.SoundUp);
    else if (box == m_SoundDown)
        sound = SetMirrorBit(sound, BoxBitDown, Mirrors.SoundDown);
    else if (box == m_SoundClose)
        sound = SetMirrorBit(sound, BoxBitClose, Mirrors.SoundClose);
    else if (box == m_MsgUp)
        msgBox = SetMirrorBit(msgBox, BoxBitUp, Mirrors.MsgBoxUp);
    else if (box == m_MsgDown)
        msgBox = SetMirrorBit(msgBox, BoxBitDown, Mirrors.MsgBoxDown);
    else if (box == m_MsgClose)
        msgBox = SetMirrorBit(msgBox, BoxBitClose, Mirrors.MsgBoxClose);
    // Sound is written back narrowed to eight bits, and MsgBox as a signed value.
    Fields.Sound = static_cast<std::uint8_t>(sound);
    Fields.MsgBox = static_cast<std::int32_t>(msgBox);
}

void CBoxPropertiesDlg::OnTextChanged() {
    if (m_Showing)
        return;
    ReadControls();
    // The cleaned text is pushed back through ShowFields. The edit is only rewritten when cleaning
    // changed the text, so the cursor stays put otherwise.
    Fields.Text = ClearedBoxText(Fields.Text);
    ShowFields();
    RepaintPreview();
}

void CBoxPropertiesDlg::OnTargetTextChanged() {
    if (m_Showing)
        return;
    ReadControls();
    RepaintPreview();
}

void CBoxPropertiesDlg::OnSoundTest(BoxSoundTest test) {
    // Reading first makes the test use what the controls show now, not the last saved values.
    ReadControls();
    if (StartSound)
        StartSound(BoxTestSound(test, Fields, DataPaths.ProgramFolder));
}

void CBoxPropertiesDlg::OnMessageTest() {
    ReadControls();
    if (ShowMessageText)
        ShowMessageText(BoxMessageTestText(Fields, QDateTime::currentDateTime()));
}

void CBoxPropertiesDlg::OnSoundSettings() {
    ReadControls();
    // The sound dialog works on copies of the five paths, the five texts and the unpacked checks.
    // Only an accepted dialog writes them back.
    CPlaySoundSettings dlg(this);
    dlg.Text = Fields.Text;
    dlg.VerifyMetod = Fields.VerifyMetod;
    dlg.Paths = {Fields.UpPath, Fields.DownPath, Fields.OpenPath, Fields.ClosePath, Fields.TcpDownPath};
    dlg.Texts = {Fields.UpTextString, Fields.DownTextString, Fields.OpenTextString, Fields.CloseTextString,
                 Fields.TDownTextString};
    // CustomSoundCheck and SpeechTextCheck are unpacked into one set of checks, and are packed
    // back the same way after OK.
    dlg.Checks = UnpackSoundChecks(Fields.CustomSoundCheck, Fields.SpeechTextCheck);
    dlg.ProgramFolder = DataPaths.ProgramFolder;
    dlg.StartSound = StartSound;
    dlg.OpenFileName = OpenFileName;
    dlg.Opening();
    // Without a RunDialog hook, the dialog counts as cancelled and nothing changes.
    if (!RunDialog || RunDialog(dlg) != QDialog::Accepted)
        return;
    // Indexes 0 to 4 are Up, Down, Open, Close and TcpDown, in the same order the arrays were
    // filled.
    Fields.UpPath = dlg.Paths[0];
    Fields.DownPath = dlg.Paths[1];
    Fields.OpenPath = dlg.Paths[2];
    Fields.ClosePath = dlg.Paths[3];
    Fields.TcpDownPath = dlg.Paths[4];
    Fields.UpTextString = dlg.Texts[0];
    Fields.DownTextString = dlg.Texts[1];
    Fields.OpenTextString = dlg.Texts[2];
    Fields.CloseTextString = dlg.Texts[3];
    Fields.TDownTextString = dlg.Texts[4];
    PackSoundChecks(dlg.Checks, Fields.CustomSoundCheck, Fields.SpeechTextCheck);
}

void CBoxPropertiesDlg::OnFileSettings() {
    // The controls are not read first: the monitor's values are those of the last reading.
    CExecFile dlg(this);
    dlg.ExecFilePath = Fields.ExecFilePath;
    dlg.ExecFileParam = Fields.ExecFileParam;
    // The packed status value is split into five separate checks for the dialog.
    const CExecChecks checks = UnpackExecChecks(Fields.ExecFileStatusCheck);
    dlg.UpCheck = checks.UpCheck;
    dlg.DownCheck = checks.DownCheck;
    dlg.CloseCheck = checks.CloseCheck;
    dlg.IpErrorCheck = checks.IpErrorCheck;
    dlg.NetErrorCheck = checks.NetErrorCheck;
    dlg.VerifyMetod = Fields.VerifyMetod;
    dlg.Text = Fields.Text;
    dlg.Port = Fields.Port;
    dlg.IPAdress = Fields.IPAdress;
    dlg.OpenFileName = OpenFileName;
    dlg.RunFile = RunFile;
    dlg.Opening();
    if (!RunDialog || RunDialog(dlg) != QDialog::Accepted)
        return;
    Fields.ExecFilePath = dlg.ExecFilePath;
    Fields.ExecFileParam = dlg.ExecFileParam;
    // The checks are packed back in the same order they were unpacked.
    Fields.ExecFileStatusCheck = PackExecChecks(
        CExecChecks{dlg.UpCheck, dlg.DownCheck, dlg.CloseCheck, dlg.IpErrorCheck, dlg.NetErrorCheck});
}

// The colours live in the buttons.
void CBoxPropertiesDlg::ShowColours() {
    m_OnLineBoxColor->SetColor(Fields.OnLineBoxColor);
    m_OffLineBoxColor->SetColor(Fields.OffLineBoxColor);
    m_OnLineTextColor->SetColor(Fields.OnLineTextColor);
    m_OffLineTextColor->SetColor(Fields.OffLineTextColor);
}

// The colours of the colour buttons, the current picture names.
CSkin CBoxPropertiesDlg::CurrentLook() const {
    // Picture names come from Fields and colours from the buttons, so a colour chosen but not yet
    // read is still included.
    CSkin skin = SkinFromFields(Fields);
    skin.OnLineBoxColor = m_OnLineBoxColor->Color();
    skin.OffLineBoxColor = m_OffLineBoxColor->Color();
    skin.OnLineTextColor = m_OnLineTextColor->Color();
    skin.OffLineTextColor = m_OffLineTextColor->Color();
    return skin;
}

void CBoxPropertiesDlg::ListSkins() {
    m_Skins->ListSkins();
}

void CBoxPropertiesDlg::ApplySkin(const QString& name) {
    // The loaded look goes into Fields first. ShowColours then carries it into the buttons, which
    // ReadControls takes colours from.
    ApplySkinToFields(m_Skins->Load(name), DataPaths.PicturesFolder, Fields);
    ShowColours();
    m_Skins->ShowChosen(name);
    LoadPreviewPictures();
}

void CBoxPropertiesDlg::CheckSkinName() {
    m_Skins->CheckName();
}

void CBoxPropertiesDlg::OnDefaultSkin() {
    // Ping and IPv4 are checked with signals blocked, so OnMethod and OnIPv do not run. Fields'
    // method and IP version stay as ApplyBoxDefault set them.
    ApplyBoxDefault(Fields, m_Skins->Load(DefaultSkinName), DataPaths.PicturesFolder);
    ShowColours();
    m_Skins->ShowName(DefaultSkinName, false);
    // The mirrors are recomputed from the reset bits before ShowFields shows them.
    SetMirrorsFromBits();
    {
        const QSignalBlocker ping(m_Ping), tcp(m_Tcp), v4(m_IPv4), v6(m_IPv6);
        m_Ping->setChecked(true);
        m_IPv4->setChecked(true);
    }
    ApplyMethodView(BoxMethodView(Fields.VerifyMetod));
    LoadPreviewPictures();
    ShowFields();
}

void CBoxPropertiesDlg::OnAddSkin() {
    m_Skins->OnAdd();
}

void CBoxPropertiesDlg::OnDeleteSkin() {
    m_Skins->OnDelete();
}

bool CBoxPropertiesDlg::ReadAndValidate() {
    // An invalid set shows its message and keeps the dialog open. Fields holds whatever was read.
    ReadControls();
    const QString message = ValidateBoxFields(Fields);
    if (!message.isEmpty()) {
        if (ShowMessage)
            ShowMessage(message);
        return false;
    }
    // The port is capped only after validation passes.
    Fields.Port = CappedPort(Fields.Port);
    return true;
}

void CBoxPropertiesDlg::OnOk() {
    if (!ReadAndValidate())
        return;
    // Showing and then reading again leaves Fields holding exactly what the controls show,
    // including the capped port.
    ShowFields();
    ReadControls();
    // The framework's OK reads the controls once more.
    ReadControls();
    accept();
}

void CBoxPropertiesDlg::OnApply() {
    if (!ReadAndValidate())
        return;
    // After a successful Apply the caption becomes Edit Monitor, even if the dialog opened in add
    // mode.
    setWindowTitle(QStringLiteral("Edit Monitor"));
    ShowFields();
    ReadControls();
    // ApplyBox is the owner's hook, and it sees the validated Fields.
    if (ApplyBox)
        ApplyBox();
    // Once the owner's hook has run, the dialog is raised and activated again, but only if it is
    // visible.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

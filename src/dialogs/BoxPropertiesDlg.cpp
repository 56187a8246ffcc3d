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
#include "dialogs/SkinName.h"
#include "dialogs/TypingLimit.h"
#include "pictures/BoxPictures.h"
#include "pictures/GrayCopy.h"
#include "strip/ProgramArt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QCheckBox* Check(const QString& caption, const QString& accessibleName, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(accessibleName);
    return box;
}

QLineEdit* Edit(const QString& accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    return edit;
}

void ShowPlainMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon, bool onTop) {
    ExecPlainMessageBox(owner, icon, QStringLiteral("Pylarix"), text, QMessageBox::Ok, QMessageBox::NoButton,
                        onTop);
}

} // namespace

CSkinCombo::CSkinCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The editable combo box completes a typed name from the list and activates a typed name that
    // matches an item when Enter is pressed or the field is left; here typing only checks the name.
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
}

void CSkinCombo::keyPressEvent(QKeyEvent* event) {
    // Enter in the field neither activates the typed name nor reaches the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CSkinCombo::showPopup() {
    if (AboutToDropDown)
        AboutToDropDown();
    QComboBox::showPopup();
}

CBoxPropertiesDlg::CBoxPropertiesDlg(QWidget* parent) : QDialog(parent) {
    GiveOwnTaskbarButton(*this);
    setWindowTitle(QStringLiteral("Box Properties"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    TitleFont.setPixelSize(11);
    TitleFont.setWeight(QFont::DemiBold);
    SmallFont.setPixelSize(10);

    StartSound = [](const CSoundThread& sound) { StartSoundThread(sound); };
    ShowMessageText = [this](const QString& text) {
        ShowPlainMessage(this, text, QMessageBox::Information, true);
    };
    ShowMessage = [this](const QString& text) { ShowPlainMessage(this, text, QMessageBox::NoIcon, false); };
    AskYesNo = [this](const QString& text) {
        return ExecPlainMessageBox(this, QMessageBox::Question, QStringLiteral("Pylarix"), text,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    RunDialog = [](QDialog& dialog) { return ExecModalToOwner(dialog); };
    RunFile = [](const CShellCommand& command) { RunStatusFile(command); };

    // Box Design: the preview, the picture buttons, the colours and the skin.
    auto* designGroup = new QGroupBox(QStringLiteral("Box Design"), this);
    m_Preview = new CBoxPreview(this);
    m_Preview->BuildOps = [this] { return PreviewOps(); };
    m_OnLinePic = IconButton(QStringLiteral("Picture"), ArtPicture::None, QStringLiteral("Picture Up"), this);
    m_OffLinePic =
        IconButton(QStringLiteral("Picture"), ArtPicture::None, QStringLiteral("Picture Down"), this);
    m_OnLineEmpty =
        IconButton(QStringLiteral("E"), ArtPicture::None, QStringLiteral("Empty Picture Up"), this);
    m_OffLineEmpty =
        IconButton(QStringLiteral("E"), ArtPicture::None, QStringLiteral("Empty Picture Down"), this);
    // The caption is a sign; the name says what it does and still holds the caption.
    m_GrayCopy = IconButton(QStringLiteral("-Gs->"), ArtPicture::None,
                            QStringLiteral("Copy grayscale Up Picture to Down Picture -Gs->"), this);
    m_OnLineEmpty->setToolTip(QStringLiteral("Empty Picture"));
    m_OffLineEmpty->setToolTip(QStringLiteral("Empty Picture"));
    m_GrayCopy->setToolTip(QStringLiteral("Copy grayscale Up Picture to Down Picture"));
    for (QPushButton* b : {m_OnLineEmpty, m_OffLineEmpty})
        b->setMaximumWidth(32);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_OnLinePic);
    pictureRow->addWidget(m_OnLineEmpty);
    pictureRow->addWidget(m_GrayCopy);
    pictureRow->addWidget(m_OffLinePic);
    pictureRow->addWidget(m_OffLineEmpty);

    auto colourGroup = [this](const QString& title, CColorButton*& up, CColorButton*& down, QLabel*& upLabel,
                              QLabel*& downLabel) {
        auto* group = new QGroupBox(title, this);
        upLabel = new QLabel(this);
        downLabel = new QLabel(this);
        up = new CColorButton(this);
        down = new CColorButton(this);
        upLabel->setBuddy(up);
        downLabel->setBuddy(down);
        auto* grid = new QGridLayout(group);
        grid->addWidget(upLabel, 0, 0);
        grid->addWidget(up, 0, 1);
        grid->addWidget(downLabel, 1, 0);
        grid->addWidget(down, 1, 1);
        grid->setColumnStretch(1, 1);
        return group;
    };
    QGroupBox* backGroup = colourGroup(QStringLiteral("Background Color"), m_OnLineBoxColor,
                                       m_OffLineBoxColor, m_BackUpLabel, m_BackDownLabel);
    QGroupBox* textGroup = colourGroup(QStringLiteral("Text Color"), m_OnLineTextColor, m_OffLineTextColor,
                                       m_TextUpLabel, m_TextDownLabel);
    auto* colours = new QHBoxLayout;
    colours->addWidget(backGroup);
    colours->addWidget(textGroup);

    auto* skinLabel = new QLabel(QStringLiteral("Skin"), this);
    m_Skin = new CSkinCombo(this);
    m_Skin->setAccessibleName(QStringLiteral("Skin"));
    m_Skin->lineEdit()->setAccessibleName(QStringLiteral("Skin"));
    m_Skin->setMinimumContentsLength(10);
    skinLabel->setBuddy(m_Skin);
    m_AddSkin = IconButton(QStringLiteral("Add Skin"), ArtPicture::None, QStringLiteral("Add Skin"), this);
    m_DeleteSkin =
        IconButton(QStringLiteral("Delete"), ArtPicture::None, QStringLiteral("Delete Skin"), this);
    auto* skinRow = new QHBoxLayout;
    skinRow->addWidget(skinLabel);
    skinRow->addWidget(m_Skin, 1);
    skinRow->addWidget(m_AddSkin);
    skinRow->addWidget(m_DeleteSkin);

    auto* designLayout = new QVBoxLayout(designGroup);
    designLayout->addWidget(m_Preview, 0, Qt::AlignHCenter);
    designLayout->addLayout(pictureRow);
    designLayout->addLayout(colours);
    designLayout->addLayout(skinRow);

    // Net Configuration.
    auto* netGroup = new QGroupBox(QStringLiteral("Net Configuration"), this);
    auto* textLabel = new QLabel(QStringLiteral("Text"), this);
    m_Text = Edit(QStringLiteral("Text"), this);
    textLabel->setBuddy(m_Text);
    auto* methodGroup = new QGroupBox(QStringLiteral("Check Method"), this);
    m_Ping = new QRadioButton(QStringLiteral("Ping"), this);
    m_Ping->setAccessibleName(QStringLiteral("Ping"));
    m_Tcp = new QRadioButton(QStringLiteral("TCP Connect"), this);
    m_Tcp->setAccessibleName(QStringLiteral("TCP Connect"));
    m_MethodGroup = new QButtonGroup(this);
    m_MethodGroup->addButton(m_Ping);
    m_MethodGroup->addButton(m_Tcp);
    auto* portLabel = new QLabel(QStringLiteral("Port:"), this);
    m_Port = Edit(QStringLiteral("Port:"), this);
    m_PortLimit = new CTypingLimit(m_Port, 5, QRegularExpression(QStringLiteral("[0-9]*")));
    portLabel->setBuddy(m_Port);
    auto* methodLayout = new QGridLayout(methodGroup);
    methodLayout->addWidget(m_Ping, 0, 0);
    methodLayout->addWidget(m_Tcp, 1, 0);
    methodLayout->addWidget(portLabel, 1, 1);
    methodLayout->addWidget(m_Port, 1, 2);
    m_IPv4 = new QRadioButton(QStringLiteral("IPv4"), this);
    m_IPv4->setAccessibleName(QStringLiteral("IPv4"));
    m_IPv6 = new QRadioButton(QStringLiteral("IPv6"), this);
    m_IPv6->setAccessibleName(QStringLiteral("IPv6"));
    m_IPvGroup = new QButtonGroup(this);
    m_IPvGroup->addButton(m_IPv4);
    m_IPvGroup->addButton(m_IPv6);
    auto* addressLabel = new QLabel(QStringLiteral("IPv4, IPv6, Host or Comp. "), this);
    m_Address = Edit(QStringLiteral("IPv4, IPv6, Host or Comp."), this);
    m_AddressLimit = new CTypingLimit(m_Address, 99);
    addressLabel->setBuddy(m_Address);
    auto* ipvRow = new QHBoxLayout;
    ipvRow->addWidget(m_IPv4);
    ipvRow->addWidget(m_IPv6);
    ipvRow->addStretch(1);
    auto* netLayout = new QVBoxLayout(netGroup);
    netLayout->addWidget(textLabel);
    netLayout->addWidget(m_Text);
    netLayout->addWidget(methodGroup);
    netLayout->addLayout(ipvRow);
    netLayout->addWidget(addressLabel);
    netLayout->addWidget(m_Address);

    // Play Sound and Show Message Box.
    auto* soundGroup = new QGroupBox(QStringLiteral("Play Sound"), this);
    // The captions and names that follow the method come from ApplyMethodView.
    m_SoundUp = Check(QString(), QString(), this);
    m_SoundDown = Check(QString(), QString(), this);
    m_SoundClose = Check(QStringLiteral("Close"), QStringLiteral("Play Sound Close"), this);
    m_SoundSettings =
        IconButton(QStringLiteral("Settings"), ArtPicture::None, QStringLiteral("Play Sound Settings"), this);
    m_SoundTests[BoxSoundTest::Up] =
        IconButton(QString(), ArtPicture::None, QStringLiteral("Test Up(Open)"), this);
    m_SoundTests[BoxSoundTest::Down] =
        IconButton(QString(), ArtPicture::None, QStringLiteral("Test Down"), this);
    m_SoundTests[BoxSoundTest::Close] =
        IconButton(QStringLiteral("Close"), ArtPicture::None, QStringLiteral("Test Close"), this);
    m_SoundTests[BoxSoundTest::Up]->setToolTip(QStringLiteral("Test Up(Open)"));
    m_SoundTests[BoxSoundTest::Down]->setToolTip(QStringLiteral("Test Down"));
    m_SoundTests[BoxSoundTest::Close]->setToolTip(QStringLiteral("Test Close"));
    auto* soundGrid = new QGridLayout(soundGroup);
    soundGrid->addWidget(m_SoundUp, 0, 0);
    soundGrid->addWidget(m_SoundDown, 0, 1);
    soundGrid->addWidget(m_SoundClose, 0, 2);
    soundGrid->addWidget(m_SoundSettings, 0, 3);
    soundGrid->addWidget(m_SoundTests[BoxSoundTest::Up], 1, 0);
    soundGrid->addWidget(m_SoundTests[BoxSoundTest::Down], 1, 1);
    soundGrid->addWidget(m_SoundTests[BoxSoundTest::Close], 1, 2);

    auto* msgGroup = new QGroupBox(QStringLiteral("Show Message Box"), this);
    m_MsgUp = Check(QString(), QString(), this);
    m_MsgDown = Check(QStringLiteral("Down"), QStringLiteral("Show Message Box Down"), this);
    m_MsgClose = Check(QStringLiteral("Close"), QStringLiteral("Show Message Box Close"), this);
    m_MessageTest =
        IconButton(QStringLiteral("Test"), ArtPicture::None, QStringLiteral("Test Message Box"), this);
    auto* msgLayout = new QHBoxLayout(msgGroup);
    msgLayout->addWidget(m_MsgUp);
    msgLayout->addWidget(m_MsgDown);
    msgLayout->addWidget(m_MsgClose);
    msgLayout->addWidget(m_MessageTest);

    m_File = Check(QStringLiteral("File"), QStringLiteral("File"), this);
    m_FileSettings =
        IconButton(QStringLiteral("Settings..."), ArtPicture::None, QStringLiteral("File Settings..."), this);
    m_Logging = Check(QStringLiteral("Logging"), QStringLiteral("Logging"), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_File);
    fileRow->addWidget(m_FileSettings);
    fileRow->addStretch(1);
    fileRow->addWidget(m_Logging);

    auto* right = new QVBoxLayout;
    right->addWidget(netGroup);
    right->addWidget(soundGroup);
    right->addWidget(msgGroup);
    right->addLayout(fileRow);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(designGroup, 0, Qt::AlignTop);
    columns->addLayout(right, 1);

    m_Default = IconButton(QStringLiteral("Default"), ArtPicture::None, QStringLiteral("Default"), this);
    m_Ok = IconButton(QStringLiteral("OK"), ArtPicture::OkButton, QStringLiteral("OK"), this);
    m_Ok->setDefault(true);
    m_Cancel = IconButton(QStringLiteral("Cancel"), ArtPicture::CancelButton, QStringLiteral("Cancel"), this);
    m_Apply = IconButton(QStringLiteral("Apply"), ArtPicture::ApplyButton, QStringLiteral("Apply"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Default);
    buttons->addStretch(1);
    buttons->addWidget(m_Ok);
    buttons->addWidget(m_Cancel);
    buttons->addWidget(m_Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Handlers.
    connect(m_OnLinePic, &QPushButton::clicked, this, [this] { OnChoosePicture(true); });
    connect(m_OffLinePic, &QPushButton::clicked, this, [this] { OnChoosePicture(false); });
    connect(m_OnLineEmpty, &QPushButton::clicked, this, [this] { OnEmptyPicture(true); });
    connect(m_OffLineEmpty, &QPushButton::clicked, this, [this] { OnEmptyPicture(false); });
    connect(m_GrayCopy, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnGrayCopy);
    for (CColorButton* b : {m_OnLineBoxColor, m_OffLineBoxColor, m_OnLineTextColor, m_OffLineTextColor}) {
        connect(b, &CColorButton::ColorChosen, this, [this] {
            ReadControls();
            RepaintPreview();
        });
    }
    m_Skin->AboutToDropDown = [this] { ListSkins(); };
    connect(m_Skin, &QComboBox::textActivated, this, [this](const QString& name) { ApplySkin(name); });
    connect(m_Skin->lineEdit(), &QLineEdit::textEdited, this, [this] { CheckSkinName(); });
    connect(m_AddSkin, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnAddSkin);
    connect(m_DeleteSkin, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnDeleteSkin);
    connect(m_Text, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTextChanged);
    connect(m_Address, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTargetTextChanged);
    connect(m_Port, &QLineEdit::textChanged, this, &CBoxPropertiesDlg::OnTargetTextChanged);
    // Toggled rather than clicked: a screen reader's toggle action changes the state without a
    // click, and must change the fields all the same.
    const auto onChecked = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on && !m_Showing)
                handler();
        });
    };
    onChecked(m_Ping, [this] { OnMethod(MethodPing); });
    onChecked(m_Tcp, [this] { OnMethod(MethodTcp); });
    onChecked(m_IPv4, [this] { OnIPv(0); });
    onChecked(m_IPv6, [this] { OnIPv(1); });
    for (QCheckBox* box : {m_SoundUp, m_SoundDown, m_SoundClose, m_MsgUp, m_MsgDown, m_MsgClose}) {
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
    connect(m_Default, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnDefaultSkin);
    connect(m_Ok, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnOk);
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Apply, &QPushButton::clicked, this, &CBoxPropertiesDlg::OnApply);

    ApplyMethodView(BuiltMethodView());
}

CBoxPropertiesDlg::~CBoxPropertiesDlg() = default;

QLabel* CBoxPropertiesDlg::PreviewUpLabel() const {
    return m_Preview->UpLabel();
}

QLabel* CBoxPropertiesDlg::PreviewDownLabel() const {
    return m_Preview->DownLabel();
}

void CBoxPropertiesDlg::Opening() {
    // 1-2. Limits are set once; the caption by mode.
    setWindowTitle(Fields.AddMode ? QStringLiteral("Add Monitor") : QStringLiteral("Edit Monitor"));
    // 3. The preview's fonts, copies of the strip's.
    m_Preview->TitleFont = TitleFont;
    m_Preview->SmallFont = SmallFont;
    // 4-5.
    m_DeleteSkin->setEnabled(false);
    PreviewWidth = PreviewDefaultWidth;
    PreviewHeight = PreviewDefaultHeight;
    // 6-7. Method and IP version; any other value checks neither button.
    {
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
    // The colours live in the buttons.
    m_OnLineBoxColor->SetColor(Fields.OnLineBoxColor);
    m_OffLineBoxColor->SetColor(Fields.OffLineBoxColor);
    m_OnLineTextColor->SetColor(Fields.OnLineTextColor);
    m_OffLineTextColor->SetColor(Fields.OffLineTextColor);
    // 10. Skin name and picture paths.
    SetSkinText(Fields.SkinIsDefault ? DefaultSkinName : CustomSkinName);
    Fields.OnLinePicPath = DataPaths.PicturesFolder + Fields.OnLinePicFile;
    Fields.OffLinePicPath = DataPaths.PicturesFolder + Fields.OffLinePicFile;
    // 11-12.
    LoadPreviewPictures();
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
    m_SoundTests[BoxSoundTest::Up]->setText(view.TestUp);
    m_SoundTests[BoxSoundTest::Down]->setText(view.CheckDown);
    m_Port->setEnabled(view.PortAndClose);
    m_MsgClose->setEnabled(view.PortAndClose);
    m_SoundClose->setEnabled(view.PortAndClose);
    m_SoundTests[BoxSoundTest::Close]->setEnabled(view.PortAndClose);
}

void CBoxPropertiesDlg::SetMirrorsFromBits() {
    Mirrors = MirrorsFromBits(Fields.Sound, static_cast<std::uint32_t>(Fields.MsgBox));
}

void CBoxPropertiesDlg::ReadControls() {
    Fields.Text = m_Text->text();
    Fields.IPAdress = m_Address->text();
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
    Fields.ExecFileCheck = m_File->isChecked() ? 1 : 0;
    Fields.Logging = m_Logging->isChecked() ? 1 : 0;
    Fields.OnLineBoxColor = m_OnLineBoxColor->Color();
    Fields.OffLineBoxColor = m_OffLineBoxColor->Color();
    Fields.OnLineTextColor = m_OnLineTextColor->Color();
    Fields.OffLineTextColor = m_OffLineTextColor->Color();
}

void CBoxPropertiesDlg::ShowFields() {
    m_Showing = true;
    // Unchanged texts are left alone, so the cursor stays where the user types.
    if (m_Text->text() != Fields.Text)
        m_Text->setText(Fields.Text);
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
    m_Preview->update();
}

std::vector<StripDrawOp> CBoxPropertiesDlg::PreviewOps() {
    CSunkenEdgeColours edge;
    edge.Shadow = palette().color(QPalette::Dark);
    edge.Highlight = palette().color(QPalette::Light);
    return BuildPreviewOps(Fields, OnLinePicture, OffLinePicture, PreviewWidth, PreviewHeight,
                           m_Preview->Measure(), edge);
}

void CBoxPropertiesDlg::LoadPreviewPictures() {
    LoadPreviewPicture(Fields.OnLinePicPath, OnLinePicture.Type, OnLinePicture.Icon, OnLinePicture.Bitmap);
    LoadPreviewPicture(Fields.OffLinePicPath, OffLinePicture.Type, OffLinePicture.Icon,
                       OffLinePicture.Bitmap);
    RepaintPreview();
}

void CBoxPropertiesDlg::OnMethod(std::int32_t verifyMetod) {
    Fields.VerifyMetod = verifyMetod;
    ReadControls();
    ApplyMethodView(BoxMethodView(Fields.VerifyMetod));
    RepaintPreview();
}

void CBoxPropertiesDlg::OnIPv(std::int32_t ipv) {
    Fields.IPv = ipv;
    ReadControls();
}

void CBoxPropertiesDlg::OnMirrorClicked(QCheckBox* box) {
    ReadControls();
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
    Fields.Sound = static_cast<std::uint8_t>(sound);
    Fields.MsgBox = static_cast<std::int32_t>(msgBox);
}

void CBoxPropertiesDlg::OnTextChanged() {
    if (m_Showing)
        return;
    ReadControls();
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
    CPlaySoundSettings dlg(this);
    dlg.Text = Fields.Text;
    dlg.VerifyMetod = Fields.VerifyMetod;
    dlg.Paths = {Fields.UpPath, Fields.DownPath, Fields.OpenPath, Fields.ClosePath, Fields.TcpDownPath};
    dlg.Texts = {Fields.UpTextString, Fields.DownTextString, Fields.OpenTextString, Fields.CloseTextString,
                 Fields.TDownTextString};
    dlg.Checks = UnpackSoundChecks(Fields.CustomSoundCheck, Fields.SpeechTextCheck);
    dlg.ProgramFolder = DataPaths.ProgramFolder;
    dlg.StartSound = StartSound;
    dlg.OpenFileName = OpenFileName;
    dlg.Opening();
    if (!RunDialog || RunDialog(dlg) != QDialog::Accepted)
        return;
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
    Fields.ExecFileStatusCheck = PackExecChecks(
        CExecChecks{dlg.UpCheck, dlg.DownCheck, dlg.CloseCheck, dlg.IpErrorCheck, dlg.NetErrorCheck});
}

void CBoxPropertiesDlg::OnChoosePicture(bool onLine) {
    if (!OpenFileName)
        return;
    const QString chosen = OpenFileName(this, BoxPictureFilter);
    if (chosen.isEmpty())
        return;
    CLoadedPicture& picture = onLine ? OnLinePicture : OffLinePicture;
    QString& file = onLine ? Fields.OnLinePicFile : Fields.OffLinePicFile;
    QString& path = onLine ? Fields.OnLinePicPath : Fields.OffLinePicPath;
    picture.Type = PicTypeIcon;
    picture.Icon.Release();
    file = QFileInfo(chosen).fileName();
    path = DataPaths.PicturesFolder + file;
    const QString error = CopyPictureFile(chosen, path);
    if (!error.isEmpty() && ShowMessage)
        ShowMessage(error);
    const QString extension = QFileInfo(chosen).suffix().toLower();
    if (extension == QLatin1String("ico")) {
        picture.Bitmap.Detach();
        LoadIconPicture(path, picture.Icon);
        picture.Type = PicTypeIcon;
    } else if (extension == QLatin1String("bmp")) {
        picture.Type = LoadBitmapPicture(path, picture.Bitmap) ? PicTypeBitmap : PicTypeIcon;
    }
    SetSkinText(CustomSkinName);
    m_DeleteSkin->setEnabled(false);
    RepaintPreview();
}

void CBoxPropertiesDlg::OnEmptyPicture(bool onLine) {
    SetSkinText(CustomSkinName);
    m_DeleteSkin->setEnabled(false);
    CLoadedPicture& picture = onLine ? OnLinePicture : OffLinePicture;
    picture.Bitmap.Detach();
    picture.Icon.Release();
    picture.Type = PicTypeIcon;
    (onLine ? Fields.OnLinePicFile : Fields.OffLinePicFile).clear();
    (onLine ? Fields.OnLinePicPath : Fields.OffLinePicPath).clear();
    RepaintPreview();
}

void CBoxPropertiesDlg::OnGrayCopy() {
    const CGrayCopyResult copy = MakeGrayCopy(Fields.OnLinePicFile, Fields.OnLinePicPath, OnLinePicture.Type,
                                              OnLinePicture.Icon, DataPaths.PicturesFolder);
    Fields.OffLinePicFile = copy.OffLinePicFile;
    Fields.OffLinePicPath = copy.OffLinePicPath;
    LoadPreviewPictures();
}

void CBoxPropertiesDlg::SetSkinText(const QString& name) {
    const QSignalBlocker block(m_Skin);
    m_Skin->setEditText(name);
}

void CBoxPropertiesDlg::ListSkins() {
    const QString text = m_Skin->currentText();
    const QSignalBlocker block(m_Skin);
    m_Skin->clear();
    m_Skin->addItems(::ListSkins(DataPaths.SkinsFolder));
    m_Skin->setCurrentIndex(m_Skin->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_Skin->setEditText(text);
}

void CBoxPropertiesDlg::ApplySkin(const QString& name) {
    const CSkin skin = LoadSkin(SkinFile, DataPaths.SkinsFolder, name);
    ApplySkinToFields(skin, DataPaths.PicturesFolder, Fields);
    m_OnLineBoxColor->SetColor(Fields.OnLineBoxColor);
    m_OffLineBoxColor->SetColor(Fields.OffLineBoxColor);
    m_OnLineTextColor->SetColor(Fields.OnLineTextColor);
    m_OffLineTextColor->SetColor(Fields.OffLineTextColor);
    SetSkinText(name);
    m_DeleteSkin->setEnabled(DeleteEnabledAfterApply(name));
    LoadPreviewPictures();
}

void CBoxPropertiesDlg::CheckSkinName() {
    const QString name = m_Skin->currentText();
    m_DeleteSkin->setEnabled(
        DeleteEnabledWhileTyping(name, SkinExists(DataPaths.SkinsFolder, name), m_DeleteSkin->isEnabled()));
}

void CBoxPropertiesDlg::OnDefaultSkin() {
    const CSkin skin = LoadSkin(SkinFile, DataPaths.SkinsFolder, DefaultSkinName);
    ApplyBoxDefault(Fields, skin, DataPaths.PicturesFolder);
    m_OnLineBoxColor->SetColor(Fields.OnLineBoxColor);
    m_OffLineBoxColor->SetColor(Fields.OffLineBoxColor);
    m_OnLineTextColor->SetColor(Fields.OnLineTextColor);
    m_OffLineTextColor->SetColor(Fields.OffLineTextColor);
    SetSkinText(DefaultSkinName);
    m_DeleteSkin->setEnabled(false);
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
    CSkinName dlg(this);
    dlg.Opening();
    if (!RunDialog || RunDialog(dlg) != QDialog::Accepted)
        return;
    // The colours of the colour buttons, the current picture names. A refused name or a failed
    // write is not reported; the field and Delete change all the same.
    CSkin skin = SkinFromFields(Fields);
    skin.OnLineBoxColor = m_OnLineBoxColor->Color();
    skin.OffLineBoxColor = m_OffLineBoxColor->Color();
    skin.OnLineTextColor = m_OnLineTextColor->Color();
    skin.OffLineTextColor = m_OffLineTextColor->Color();
    SaveSkin(SkinFile, DataPaths.SkinsFolder, dlg.SkinName, skin);
    SetSkinText(dlg.SkinName);
    m_DeleteSkin->setEnabled(true);
}

void CBoxPropertiesDlg::OnDeleteSkin() {
    const QString name = m_Skin->currentText();
    const CSkinDeletePrompt prompt = SkinDeletePrompt(name);
    if (!prompt.Allowed) {
        if (ShowMessage)
            ShowMessage(prompt.Message);
        return;
    }
    if (!AskYesNo || !AskYesNo(prompt.Message))
        return;
    DeleteSkin(DataPaths.SkinsFolder, name);
    SetSkinText(CustomSkinName);
    m_DeleteSkin->setEnabled(false);
}

bool CBoxPropertiesDlg::ReadAndValidate() {
    ReadControls();
    const QString message = ValidateBoxFields(Fields);
    if (!message.isEmpty()) {
        if (ShowMessage)
            ShowMessage(message);
        return false;
    }
    Fields.Port = CappedPort(Fields.Port);
    return true;
}

void CBoxPropertiesDlg::OnOk() {
    if (!ReadAndValidate())
        return;
    ShowFields();
    ReadControls();
    // The framework's OK reads the controls once more.
    ReadControls();
    accept();
}

void CBoxPropertiesDlg::OnApply() {
    if (!ReadAndValidate())
        return;
    setWindowTitle(QStringLiteral("Edit Monitor"));
    ShowFields();
    ReadControls();
    if (ApplyBox)
        ApplyBox();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

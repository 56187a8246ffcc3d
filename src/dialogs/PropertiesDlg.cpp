// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PropertiesDlg.h"

#include "config/Autostart.h"
#include "dialogs/DialogControls.h"
#include "platform/AudioOutput.h"
#include "strip/ProgramArt.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The filter the error-sound browse button passes to OpenFileName.
const QString WavFilter = QStringLiteral("WAV File (*.wav)");

QCheckBox* Check(const QString& caption, QWidget* parent) {
    return new QCheckBox(caption, parent);
}

} // namespace

// The edit is read-only, so the number changes only through stepBy and SetValue. At construction,
// m_Value already equals Low, so SetValue only writes the text and raises no accessibility event.
CNumberSpin::CNumberSpin(const CSpinRange& range, QWidget* parent)
    : QAbstractSpinBox(parent), m_Range(range), m_Value(range.Low) {
    lineEdit()->setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    SetValue(range.Low);
}

// The text is rewritten on every call, but screen readers are told only when the number really
// changes.
void CNumberSpin::SetValue(std::uint32_t value) {
    const bool changed = value != m_Value;
    m_Value = value;
    lineEdit()->setText(QString::number(value));
    if (changed) {
        QAccessibleValueChangeEvent event(this, AccessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

void CNumberSpin::SetValueInRange(qint64 value) {
    // Clamped in 64 bits before narrowing, so out-of-range input cannot wrap. For example, -5 in a
    // 1..3600 range becomes 1, and 5000000000 becomes 3600.
    SetValue(static_cast<std::uint32_t>(std::clamp<qint64>(value, m_Range.Low, m_Range.High)));
}

// Applies SpinClick once per step in the sign's direction; for example, steps = -3 makes three
// down clicks. With steps = 0, the value is set again unchanged and no event is raised.
void CNumberSpin::stepBy(int steps) {
    std::uint32_t value = m_Value;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
        value = SpinClick(value, m_Range, steps > 0);
    SetValue(value);
}

QAbstractSpinBox::StepEnabled CNumberSpin::stepEnabled() const {
    // An arrow works while its click changes the number, so either arrow brings a value from
    // outside the range back into it.
    StepEnabled enabled = StepNone;
    if (SpinClick(m_Value, m_Range, true) != m_Value)
        enabled |= StepUpEnabled;
    if (SpinClick(m_Value, m_Range, false) != m_Value)
        enabled |= StepDownEnabled;
    return enabled;
}

CPropertiesDlg::CPropertiesDlg(QWidget* parent) : QDialog(parent) {
    // Working defaults for playing and browsing; the caller may replace them before showing the
    // dialog.
    StartSound = [](const CSoundThread& sound) { StartSoundThread(sound); };
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    GiveOwnTaskbarButton(*this);
    setWindowTitle(QStringLiteral("Properties"));

    // Made in tab order: the left column, the right column, the buttons.
    auto* columns = new QHBoxLayout;
    columns->addLayout(MakeLeftColumn());
    columns->addLayout(MakeRightColumn());
    QHBoxLayout* buttons = MakeButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The connections come after every control exists, because they capture the member pointers
    // built above.
    ConnectChecks();
    ConnectButtons();
}

void CPropertiesDlg::AddSpinRow(QGridLayout* grid, int row, const QString& caption, PropertiesSpin which) {
    // Each spin gets its range from SpinRangeOf. It is stored by kind so that ReadControls and
    // ShowFields can reach it by the same key.
    auto* spin = new CNumberSpin(SpinRangeOf(which), this);
    spin->setAccessibleName(caption);
    grid->addWidget(BuddyLabel(caption, spin, this), row, 0);
    grid->addWidget(spin, row, 1);
    m_Spins[which] = spin;
}

QGroupBox* CPropertiesDlg::MakeBoxWindowGroup() {
    auto* boxGroup = new QGroupBox(QStringLiteral("Box"), this);
    auto* boxGrid = new QGridLayout(boxGroup);
    AddSpinRow(boxGrid, 0, QStringLiteral("With[pixel]"), PropertiesSpin::XBox);
    AddSpinRow(boxGrid, 1, QStringLiteral("Hight[pixel]"), PropertiesSpin::YBox);

    m_Opacity = new QSlider(Qt::Horizontal, this);
    // The range 160..255 fits the uint8 Transparent field that TakeControls fills. The "Max."
    // label sits at the 160 end, the left.
    m_Opacity->setRange(160, 255);
    m_Opacity->setAccessibleName(QStringLiteral("Transparent Window"));
    QLabel* opacityLabel = BuddyLabel(QStringLiteral("Transparent Window"), m_Opacity, this);
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(QStringLiteral("Max."), this));
    opacityRow->addWidget(m_Opacity, 1);
    opacityRow->addWidget(new QLabel(QStringLiteral("Min."), this));

    m_ShowReplyTime = Check(QStringLiteral("Show Reply Time"), this);
    m_ShowStatus = Check(QStringLiteral("Show Status"), this);
    m_ShowIPandMethod = Check(QStringLiteral("Show Check Method and IP"), this);

    auto* windowGroup = new QGroupBox(QStringLiteral("Box Window"), this);
    auto* windowLayout = new QVBoxLayout(windowGroup);
    windowLayout->addWidget(boxGroup);
    windowLayout->addWidget(opacityLabel);
    windowLayout->addLayout(opacityRow);
    windowLayout->addWidget(m_ShowReplyTime);
    windowLayout->addWidget(m_ShowStatus);
    windowLayout->addWidget(m_ShowIPandMethod);
    return windowGroup;
}

QGroupBox* CPropertiesDlg::MakeVolumeGroup() {
    auto* volumeGroup = new QGroupBox(QStringLiteral("Sound Volume"), this);
    m_Mute = Check(QStringLiteral("Mute"), this);
    m_Volume = new QSlider(Qt::Horizontal, this);
    // 65536 levels: 1024 per arrow step makes 64 steps across, and 8192 per page step makes 8.
    // ShowFields and Opening clamp Fields.Volume to 65535 to fit this range.
    m_Volume->setRange(0, 65535);
    m_Volume->setSingleStep(1024);
    m_Volume->setPageStep(8192);
    m_Volume->setAccessibleName(QStringLiteral("Sound Volume"));
    // Sound test buttons are kept by test kind, and ConnectButtons wires every entry in
    // m_SoundTests the same way.
    m_SoundTests[PropertiesSoundTest::Volume] =
        IconButton(QStringLiteral("T"), ArtPicture::TestButton, QStringLiteral("Test Sound Volume"), this);
    auto* volumeLayout = new QHBoxLayout(volumeGroup);
    volumeLayout->addWidget(m_Mute);
    volumeLayout->addWidget(m_Volume, 1);
    volumeLayout->addWidget(m_SoundTests[PropertiesSoundTest::Volume]);
    return volumeGroup;
}

QVBoxLayout* CPropertiesDlg::MakeLeftColumn() {
    QGroupBox* windowGroup = MakeBoxWindowGroup();

    auto* netGroup = new QGroupBox(QStringLiteral("Net Configuration"), this);
    auto* netGrid = new QGridLayout(netGroup);
    AddSpinRow(netGrid, 0, QStringLiteral("Check Interval[s]"), PropertiesSpin::VerifyTime);
    AddSpinRow(netGrid, 1, QStringLiteral("Time Out[ms]"), PropertiesSpin::TimeOut);

    auto* logGroup = new QGroupBox(QStringLiteral("Jurnaling"), this);
    m_EnableLog = Check(QStringLiteral("Logging all Monitors"), this);
    (new QVBoxLayout(logGroup))->addWidget(m_EnableLog);

    QGroupBox* volumeGroup = MakeVolumeGroup();
    m_HideTaskBarButton = Check(QStringLiteral("Hide Taskbar Button"), this);
    m_StartWithWindows = Check(QStringLiteral("Start Pylarix at login"), this);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(windowGroup);
    leftColumn->addWidget(netGroup);
    leftColumn->addWidget(logGroup);
    leftColumn->addWidget(volumeGroup);
    leftColumn->addWidget(m_HideTaskBarButton);
    leftColumn->addWidget(m_StartWithWindows);
    leftColumn->addStretch(1);
    return leftColumn;
}

QGroupBox* CPropertiesDlg::MakeCommandGroup() {
    auto* commandGroup =
        new QGroupBox(QStringLiteral("Left Mouse Button Double Click on Box- Execute File"), this);
    // The path, parameters and browse button under this box follow Enables.DoubleClickCommand in
    // ApplyEnables.
    m_DCOBEFE = Check(QStringLiteral("Enable"), this);
    m_DCOBEFPath = NamedEdit(QStringLiteral("Custom Application:"), this);
    m_BrowseApplication = IconButton(QStringLiteral("..."), ArtPicture::None,
                                     QStringLiteral("Choose Custom Application..."), this);
    m_DCOBEFParameters = NamedEdit(QStringLiteral("Parameters:"), this,
                                   {.Placeholder = QStringLiteral("Use %ip,%status,%method,%port,%text")});
    auto* commandGrid = new QGridLayout(commandGroup);
    commandGrid->addWidget(m_DCOBEFE, 0, 0, 1, 3);
    commandGrid->addWidget(BuddyLabel(QStringLiteral("Custom Application:"), m_DCOBEFPath, this), 1, 0);
    commandGrid->addWidget(m_DCOBEFPath, 1, 1);
    commandGrid->addWidget(m_BrowseApplication, 1, 2);
    commandGrid->addWidget(BuddyLabel(QStringLiteral("Parameters:"), m_DCOBEFParameters, this), 2, 0);
    commandGrid->addWidget(m_DCOBEFParameters, 2, 1, 1, 2);
    return commandGroup;
}

QGroupBox* CPropertiesDlg::MakeErrorSoundGroup() {
    auto* soundGroup = new QGroupBox(QStringLiteral("Error Sound"), this);
    m_ErrorDefaultSound = Check(QStringLiteral("Custom Sound"), this);
    m_PlayErrorDefSoundPath = NamedEdit(QStringLiteral("Custom Sound File"), this);
    m_BrowseSound =
        IconButton(QStringLiteral("..."), ArtPicture::None, QStringLiteral("Choose Custom Sound..."), this);
    m_SoundTests[PropertiesSoundTest::ErrorSoundFile] =
        IconButton(QStringLiteral("T"), ArtPicture::TestButton, QStringLiteral("Test Custom Sound"), this);
    m_ErrorTextSpeechSound = Check(QStringLiteral("Text Speak "), this);
    m_ErrorTextSpeechText = NamedEdit(QStringLiteral("Text Speak Text"), this,
                                      {.Placeholder = QStringLiteral("Use %text as Box Text")});
    m_SoundTests[PropertiesSoundTest::ErrorSpeech] =
        IconButton(QStringLiteral("T"), ArtPicture::TestButton, QStringLiteral("Test Text Speak"), this);
    auto* soundGrid = new QGridLayout(soundGroup);
    soundGrid->addWidget(m_ErrorDefaultSound, 0, 0, 1, 3);
    soundGrid->addWidget(m_PlayErrorDefSoundPath, 1, 0);
    soundGrid->addWidget(m_BrowseSound, 1, 1);
    soundGrid->addWidget(m_SoundTests[PropertiesSoundTest::ErrorSoundFile], 1, 2);
    soundGrid->addWidget(m_ErrorTextSpeechSound, 2, 0, 1, 3);
    soundGrid->addWidget(m_ErrorTextSpeechText, 3, 0, 1, 2);
    soundGrid->addWidget(m_SoundTests[PropertiesSoundTest::ErrorSpeech], 3, 2);
    return soundGroup;
}

QGroupBox* CPropertiesDlg::MakeNotificationGroup() {
    auto* notifyGroup = new QGroupBox(QStringLiteral("Notifications"), this);
    m_ErrorSound = Check(QStringLiteral("IP and NET ERROR Play Error Sound"), this);
    m_SoundTests[PropertiesSoundTest::ErrorNotification] =
        IconButton(QStringLiteral("T"), ArtPicture::TestButton,
                   QStringLiteral("Test IP and NET ERROR Play Error Sound"), this);
    m_ErrorMsgBox = Check(QStringLiteral("IP and NET ERROR Show Message Box"), this);
    m_MessageTest = IconButton(QStringLiteral("Test"), ArtPicture::TestButton,
                               QStringLiteral("Test IP and NET ERROR Show Message Box"), this);
    auto* notifyGrid = new QGridLayout(notifyGroup);
    notifyGrid->addWidget(m_ErrorSound, 0, 0);
    notifyGrid->addWidget(m_SoundTests[PropertiesSoundTest::ErrorNotification], 0, 1);
    notifyGrid->addWidget(m_ErrorMsgBox, 1, 0);
    notifyGrid->addWidget(m_MessageTest, 1, 1);
    return notifyGroup;
}

QVBoxLayout* CPropertiesDlg::MakeRightColumn() {
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(MakeCommandGroup());
    rightColumn->addWidget(MakeErrorSoundGroup());
    rightColumn->addWidget(MakeNotificationGroup());
    rightColumn->addStretch(1);
    return rightColumn;
}

QHBoxLayout* CPropertiesDlg::MakeButtonRow() {
    m_Buttons = ButtonRow(this, {.Default = true, .Apply = true});
    return m_Buttons.Layout;
}

void CPropertiesDlg::ConnectChecks() {
    // Only these five check boxes run rules on click; the others are just read back by
    // ReadControls. They use clicked, which a programmatic setChecked in ShowFields does not emit,
    // so the rules do not re-run while the fields are shown.
    const std::pair<QCheckBox*, PropertiesCheck> rules[] = {
        {m_DCOBEFE, PropertiesCheck::Enable},
        {m_ErrorDefaultSound, PropertiesCheck::CustomSound},
        {m_ErrorTextSpeechSound, PropertiesCheck::TextSpeak},
        {m_ShowReplyTime, PropertiesCheck::ShowReplyTime},
        {m_ShowStatus, PropertiesCheck::ShowStatus},
    };
    for (const auto& [box, check] : rules)
        connect(box, &QCheckBox::clicked, this, [this, check = check] { OnCheckClicked(check); });
    connect(m_Mute, &QCheckBox::clicked, this, &CPropertiesDlg::OnMute);
    // valueChanged also fires for programmatic moves; Opening and ShowFields block it while they
    // place the thumb.
    connect(m_Volume, &QSlider::valueChanged, this, &CPropertiesDlg::OnVolumeMoved);
    // Opacity goes to the owner live while the thumb moves. Fields.Transparent is set only in
    // TakeControls.
    connect(m_Opacity, &QSlider::valueChanged, this, [this](int position) {
        if (OpacityChanged)
            OpacityChanged(position);
    });
}

void CPropertiesDlg::ConnectButtons() {
    // Wires one browse button to its edit and filter. A cancelled chooser gives an empty string,
    // which keeps the edit's text.
    const auto browse = [this](QPushButton* button, QLineEdit* edit, const QString& filter) {
        connect(button, &QPushButton::clicked, this, [this, edit, filter] {
            const QString path = OpenFileName(this, filter);
            if (!path.isEmpty())
                edit->setText(path);
        });
    };
    browse(m_BrowseApplication, m_DCOBEFPath, ProgramFileFilter);
    browse(m_BrowseSound, m_PlayErrorDefSoundPath, WavFilter);
    // Every sound test reads the controls first, so the test sound is built from what is on screen
    // at the moment of the click.
    for (const auto& [test, button] : m_SoundTests) {
        connect(button, &QPushButton::clicked, this, [this, test = test] {
            ReadControls();
            if (StartSound)
                StartSound(PropertiesTestSound(test, Fields, ProgramFolder));
        });
    }
    // The test message is built from the current date and time.
    connect(m_MessageTest, &QPushButton::clicked, this, [this] {
        if (ShowMessageText)
            ShowMessageText(ErrorMessageTestText(QDateTime::currentDateTime()));
    });
    connect(m_Buttons.Default, &QPushButton::clicked, this, &CPropertiesDlg::OnDefault);
    connect(m_Buttons.Ok, &QPushButton::clicked, this, &CPropertiesDlg::OnOk);
    connect(m_Buttons.Apply, &QPushButton::clicked, this, &CPropertiesDlg::OnApply);
}

// Thumbs are placed with signals blocked, then the stored volume and mute go to the process. The
// opening rules fix Fields and Enables before the enables are applied. The autostart entry, when
// it can be read, overrides StartWithWindows; then everything is shown.
void CPropertiesDlg::Opening() {
    setWindowIcon(ArtIcon(ArtPicture::Program));
    {
        // Placing the thumbs is not a move of the user's: the strip keeps its opacity.
        const QSignalBlocker opacity(m_Opacity);
        const QSignalBlocker volume(m_Volume);
        m_Opacity->setValue(Fields.Transparent);
        // Clamped to the slider's maximum; for example, a stored 70000 shows as 65535.
        m_Volume->setValue(static_cast<int>(std::min<std::uint32_t>(Fields.Volume, 65535)));
    }
    SystemAudioOutput().SetProcessVolume(Fields.Volume, Fields.VolumeMute != 0);
    ApplyOpeningRules(Fields, Enables);
    ApplyEnables();
    if (const std::optional<bool> on = ReadStartAtLogin(AutostartEntryPath, ProgramFilePath))
        Fields.StartWithWindows = *on ? 1 : 0;
    ShowFields();
}

void CPropertiesDlg::ReadControls() {
    // Reads every control except the opacity slider, which only TakeControls stores.
    Fields.XBox = m_Spins[PropertiesSpin::XBox]->Value();
    Fields.YBox = m_Spins[PropertiesSpin::YBox]->Value();
    Fields.VerifyTime = m_Spins[PropertiesSpin::VerifyTime]->Value();
    Fields.TimeOut = m_Spins[PropertiesSpin::TimeOut]->Value();
    // Check boxes map to the 1/0 integers the fields use.
    const auto checked = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    Fields.ShowReplyTime = checked(m_ShowReplyTime);
    Fields.ShowStatus = checked(m_ShowStatus);
    Fields.ShowIPandMethod = checked(m_ShowIPandMethod);
    Fields.StartWithWindows = checked(m_StartWithWindows);
    Fields.HideTaskBarButton = checked(m_HideTaskBarButton);
    Fields.EnableLog = checked(m_EnableLog);
    Fields.DCOBEFE = checked(m_DCOBEFE);
    Fields.DCOBEFPath = m_DCOBEFPath->text();
    Fields.DCOBEFParameters = m_DCOBEFParameters->text();
    Fields.ErrorDefaultSound = checked(m_ErrorDefaultSound);
    Fields.PlayErrorDefSoundPath = m_PlayErrorDefSoundPath->text();
    Fields.ErrorTextSpeechSound = checked(m_ErrorTextSpeechSound);
    Fields.ErrorTextSpeechText = m_ErrorTextSpeechText->text();
    Fields.ErrorSound = checked(m_ErrorSound);
    Fields.ErrorMsgBox = checked(m_ErrorMsgBox);
    Fields.VolumeMute = checked(m_Mute);
    Fields.Volume = static_cast<std::uint32_t>(m_Volume->value());
}

void CPropertiesDlg::ShowFields() {
    m_Spins[PropertiesSpin::XBox]->SetValue(Fields.XBox);
    m_Spins[PropertiesSpin::YBox]->SetValue(Fields.YBox);
    m_Spins[PropertiesSpin::VerifyTime]->SetValue(Fields.VerifyTime);
    m_Spins[PropertiesSpin::TimeOut]->SetValue(Fields.TimeOut);
    m_ShowReplyTime->setChecked(Fields.ShowReplyTime != 0);
    m_ShowStatus->setChecked(Fields.ShowStatus != 0);
    m_ShowIPandMethod->setChecked(Fields.ShowIPandMethod != 0);
    m_StartWithWindows->setChecked(Fields.StartWithWindows != 0);
    m_HideTaskBarButton->setChecked(Fields.HideTaskBarButton != 0);
    m_EnableLog->setChecked(Fields.EnableLog != 0);
    m_DCOBEFE->setChecked(Fields.DCOBEFE != 0);
    m_DCOBEFPath->setText(Fields.DCOBEFPath);
    m_DCOBEFParameters->setText(Fields.DCOBEFParameters);
    m_ErrorDefaultSound->setChecked(Fields.ErrorDefaultSound != 0);
    m_PlayErrorDefSoundPath->setText(Fields.PlayErrorDefSoundPath);
    m_ErrorTextSpeechSound->setChecked(Fields.ErrorTextSpeechSound != 0);
    m_ErrorTextSpeechText->setText(Fields.ErrorTextSpeechText);
    m_ErrorSound->setChecked(Fields.ErrorSound != 0);
    m_ErrorMsgBox->setChecked(Fields.ErrorMsgBox != 0);
    m_Mute->setChecked(Fields.VolumeMute != 0);
    // The blocker lasts to the end of the function, so showing the volume does not reach
    // OnVolumeMoved and set the process volume again.
    const QSignalBlocker volume(m_Volume);
    m_Volume->setValue(static_cast<int>(std::min<std::uint32_t>(Fields.Volume, 65535)));
}

void CPropertiesDlg::ApplyEnables() {
    // All three double-click command controls follow the same enable flag.
    for (QWidget* w : {static_cast<QWidget*>(m_DCOBEFPath), static_cast<QWidget*>(m_DCOBEFParameters),
                       static_cast<QWidget*>(m_BrowseApplication)})
        w->setEnabled(Enables.DoubleClickCommand);
    m_PlayErrorDefSoundPath->setEnabled(Enables.ErrorSoundPath);
    m_BrowseSound->setEnabled(Enables.ErrorSoundBrowse);
    m_ErrorTextSpeechText->setEnabled(Enables.ErrorSpeechText);
    m_ShowStatus->setEnabled(Enables.ShowStatus);
    m_ShowIPandMethod->setEnabled(Enables.ShowIPandMethod);
}

void CPropertiesDlg::OnCheckClicked(PropertiesCheck check) {
    // Read, apply the rule, enable, show: the rule sees every control as it stands, and ShowFields
    // then shows what the rule changed.
    ReadControls();
    ApplyCheckClick(check, Fields, Enables);
    ApplyEnables();
    ShowFields();
}

void CPropertiesDlg::OnMute() {
    // ReadControls picks up both the mute box and the slider, so the process gets the volume and
    // mute together.
    ReadControls();
    SystemAudioOutput().SetProcessVolume(Fields.Volume, Fields.VolumeMute != 0);
}

void CPropertiesDlg::OnVolumeMoved(int position) {
    // The volume is always stored, but it reaches the process only while unmuted. Moving the thumb
    // while muted leaves the audio silent.
    Fields.Volume = static_cast<std::uint32_t>(position);
    if (!Fields.VolumeMute)
        SystemAudioOutput().SetProcessVolume(Fields.Volume, false);
}

void CPropertiesDlg::OnDefault() {
    // ApplyDefault resets Fields and Enables. The opacity thumb goes to 255 silently, and
    // OpacityChanged is then told once. The default volume is applied unmuted before the controls
    // show the defaults.
    ApplyDefault(Fields, Enables);
    {
        const QSignalBlocker opacity(m_Opacity);
        m_Opacity->setValue(255);
    }
    if (OpacityChanged)
        OpacityChanged(255);
    ApplyEnables();
    SystemAudioOutput().SetProcessVolume(Fields.Volume, false);
    ShowFields();
}

// Shared by OK and Apply. ReadControls must run first so that StartWithWindows holds the box's
// state before the autostart entry is written.
void CPropertiesDlg::TakeControls() {
    ReadControls();
    WriteStartAtLogin(AutostartEntryPath, Fields.StartWithWindows != 0, ProgramFilePath);
    Fields.Transparent = static_cast<std::uint8_t>(m_Opacity->value());
}

void CPropertiesDlg::OnOk() {
    TakeControls();
    accept();
}

// Apply leaves the dialog open and lets the owner use the fields at once through ApplyProperties,
// when that is set.
void CPropertiesDlg::OnApply() {
    TakeControls();
    if (ApplyProperties)
        ApplyProperties();
}

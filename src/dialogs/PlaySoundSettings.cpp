// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PlaySoundSettings.h"

#include "dialogs/DialogControls.h"
#include "strip/ProgramArt.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Texts for one sound case: the captions of its two check boxes and the word that starts each of
// the row's accessible names.
struct CaseText {
    const char* Custom; // check box caption
    const char* Speech; // check box caption
    const char* Name;   // accessible names: "<Name> ..." with the group
};
// Indexed by SoundCase value, so the order must stay Up, Down, Open, Close, TCP Down. The fifth
// entry reuses the second's captions, so only the accessible names ("Ping Down" and "TCP Down")
// tell those two rows apart.
const CaseText CaseTexts[SoundCaseCount] = {
    {"Up Custom Sound", "Up Text Speak ", "Ping Up"},
    {"Down Custom Sound", "Down Text Speak ", "Ping Down"},
    {"Open Custom Sound", "Open Text Speak ", "TCP Open"},
    {"Close Custom Sound", "Close Text Speak ", "TCP Close"},
    {"Down Custom Sound", "Down Text Speak ", "TCP Down"},
};

} // namespace

// StartSound and OpenFileName get working defaults here, and the caller may replace them. The test
// and browse handlers call them only through these members.
CPlaySoundSettings::CPlaySoundSettings(QWidget* parent) : QDialog(parent) {
    StartSound = [](const CSoundThread& sound) { StartSoundThread(sound); };
    OpenFileName = [](QWidget* owner, const QString& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    setWindowTitle(QStringLiteral("Play Sound Settings"));
    setWindowIcon(ArtIcon(ArtPicture::Program));

    auto* pingGroup = new QGroupBox(QStringLiteral("Ping Method"), this);
    auto* tcpGroup = new QGroupBox(QStringLiteral("TCP Connect Method"), this);
    auto* pingGrid = new QGridLayout(pingGroup);
    auto* tcpGrid = new QGridLayout(tcpGroup);
    // Each case takes two grid rows. Up (0) and Down (1) go to ping rows 0 and 2. Open (2), Close
    // (3) and TCP Down (4) go to TCP rows 0, 2 and 4, because i - 2 restarts the count in the
    // second group.
    for (int i = 0; i < SoundCaseCount; ++i) {
        const auto c = static_cast<SoundCase>(i);
        const bool ping = c == SoundCase::Up || c == SoundCase::Down;
        MakeCaseRow(c, ping ? pingGrid : tcpGrid, (ping ? i : i - 2) * 2);
        ConnectCaseRow(c);
    }
    QHBoxLayout* buttons = MakeButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pingGroup);
    layout->addWidget(tcpGroup);
    layout->addLayout(buttons);
}

// The file line goes on grid row `row` and the speech line on `row + 1`. The speech text edit
// spans columns 1 and 2, so it lines up with the file edit plus its browse button.
void CPlaySoundSettings::MakeCaseRow(SoundCase c, QGridLayout* grid, int row) {
    const CaseText& texts = CaseTexts[Index(c)];
    const QString name = QString::fromLatin1(texts.Name);
    Row& r = m_Rows[Index(c)];
    r.Custom = new QCheckBox(QString::fromLatin1(texts.Custom), this);
    r.Custom->setAccessibleName(name + QStringLiteral(" Custom Sound"));
    r.File = NamedEdit(name + QStringLiteral(" Sound File"), this);
    r.Browse = IconButton(QStringLiteral("..."), ArtPicture::None,
                          QStringLiteral("Choose ") + name + QStringLiteral(" Sound File..."), this);
    r.FileTest = IconButton(QStringLiteral("T"), ArtPicture::TestButton,
                            QStringLiteral("Test ") + name + QStringLiteral(" Custom Sound"), this);
    r.Speech = new QCheckBox(QString::fromLatin1(texts.Speech), this);
    r.Speech->setAccessibleName(name + QStringLiteral(" Text Speak"));
    r.TextEdit = NamedEdit(name + QStringLiteral(" Speech Text"), this);
    r.SpeechTest = IconButton(QStringLiteral("T"), ArtPicture::TestButton,
                              QStringLiteral("Test ") + name + QStringLiteral(" Text Speak"), this);
    grid->addWidget(r.Custom, row, 0);
    grid->addWidget(r.File, row, 1);
    grid->addWidget(r.Browse, row, 2);
    grid->addWidget(r.FileTest, row, 3);
    grid->addWidget(r.Speech, row + 1, 0);
    grid->addWidget(r.TextEdit, row + 1, 1, 1, 2);
    grid->addWidget(r.SpeechTest, row + 1, 3);
    // Only the edit column takes extra width when the dialog grows.
    grid->setColumnStretch(1, 1);
}

void CPlaySoundSettings::ConnectCaseRow(SoundCase c) {
    const int i = Index(c);
    const Row& r = m_Rows[i];
    // Toggled rather than clicked, so a screen reader's toggle action follows the rules too.
    connect(r.Custom, &QCheckBox::toggled, this, [this, c] {
        // ShowFields sets the check states, and each change emits toggled. Without the m_Showing
        // guard, every ShowFields would re-run the click rules from inside a click rule.
        if (!m_Showing)
            OnCustomClicked(c);
    });
    connect(r.Speech, &QCheckBox::toggled, this, [this, c] {
        if (!m_Showing)
            OnSpeechClicked(c);
    });
    // A cancelled chooser returns an empty string, which leaves the typed path untouched.
    connect(r.Browse, &QPushButton::clicked, this, [this, i] {
        if (!OpenFileName)
            return;
        const QString path = OpenFileName(this, BoxWavFilter);
        if (!path.isEmpty())
            m_Rows[i].File->setText(path);
    });
    connect(r.FileTest, &QPushButton::clicked, this, [this, i] {
        // The controls are read first so that the test plays the path as typed, not as last read.
        // This also overwrites Paths, Texts and Checks.
        ReadControls();
        CSoundThread sound;
        sound.SoundPath = Paths[i];
        sound.UseSoundPath = 1;
        TestSound(sound);
    });
    connect(r.SpeechTest, &QPushButton::clicked, this, [this, i] {
        ReadControls();
        CSoundThread sound;
        sound.Speak = 1;
        sound.SpeechText = Texts[i];
        // The box text goes along with the spoken text, for the "%text" that the note in the
        // button row offers.
        sound.BoxText = Text;
        TestSound(sound);
    });
}

// The sound is taken by value so that the program folder can be filled in on this copy. When
// StartSound is empty, nothing plays.
void CPlaySoundSettings::TestSound(CSoundThread sound) const {
    sound.ProgramFolder = ProgramFolder;
    if (StartSound)
        StartSound(sound);
}

QHBoxLayout* CPlaySoundSettings::MakeButtonRow() {
    auto* note = new QLabel(QStringLiteral("Use %text as Box Text"), this);
    m_Fill = IconButton(QStringLiteral("Fill Text Speak"), ArtPicture::None, QString(), this);
    // The note and the Fill button ride in the button row as extra widgets; only Ok and Cancel are
    // kept from the returned row.
    const CButtonRow row = ButtonRow(this, {}, {note, m_Fill});
    m_Ok = row.Ok;
    m_Cancel = row.Cancel;
    connect(m_Fill, &QPushButton::clicked, this, [this] {
        // The other fields are shown as they were last read: typing since is set back.
        Texts = FillTextSpeakTexts();
        ShowFields();
    });
    // OK reads the controls before accept, so the caller finds the fields filled when the dialog
    // ends.
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        ReadControls();
        accept();
    });
    return row.Layout;
}

// The opening rule fixes Checks first, because the enables are computed from them; then the
// controls show the result.
void CPlaySoundSettings::Opening() {
    ApplySoundOpeningRule(Checks);
    ApplyEnables();
    ShowFields();
}

void CPlaySoundSettings::ApplyEnables() {
    for (int i = 0; i < SoundCaseCount; ++i) {
        // Which parts of a row are usable depends on its checks and on VerifyMetod. The check
        // boxes, the file line and the speech line are enabled separately.
        const CSoundCaseEnables e = SoundCaseEnables(Checks, static_cast<SoundCase>(i), VerifyMetod);
        Row& r = m_Rows[i];
        r.Custom->setEnabled(e.Checks);
        r.Speech->setEnabled(e.Checks);
        r.File->setEnabled(e.File);
        r.Browse->setEnabled(e.File);
        r.FileTest->setEnabled(e.File);
        r.TextEdit->setEnabled(e.Speech);
        r.SpeechTest->setEnabled(e.Speech);
    }
}

void CPlaySoundSettings::OnCustomClicked(SoundCase c) {
    // The controls are read before the rule runs, so the rule sees the box just toggled. Text
    // typed in other rows also survives the ShowFields that follows.
    ReadControls();
    ApplySoundCustomClick(Checks, c);
    ApplyEnables();
    ShowFields();
}

void CPlaySoundSettings::OnSpeechClicked(SoundCase c) {
    ReadControls();
    ApplySoundSpeechClick(Checks, c);
    ApplyEnables();
    ShowFields();
}

// Copies every row's controls into the public fields. It is the only path from the controls back
// to Paths, Texts and Checks.
void CPlaySoundSettings::ReadControls() {
    for (int i = 0; i < SoundCaseCount; ++i) {
        Paths[i] = m_Rows[i].File->text();
        Texts[i] = m_Rows[i].TextEdit->text();
        Checks.Custom[i] = m_Rows[i].Custom->isChecked();
        Checks.Speech[i] = m_Rows[i].Speech->isChecked();
    }
}

void CPlaySoundSettings::ShowFields() {
    // Raised around the writes so that the toggled handlers ignore the check changes made here.
    m_Showing = true;
    for (int i = 0; i < SoundCaseCount; ++i) {
        m_Rows[i].File->setText(Paths[i]);
        m_Rows[i].TextEdit->setText(Texts[i]);
        m_Rows[i].Custom->setChecked(Checks.Custom[i]);
        m_Rows[i].Speech->setChecked(Checks.Speech[i]);
    }
    m_Showing = false;
}

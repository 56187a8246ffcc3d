// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/BoxPropertiesRules.h"
#include "notify/SoundThread.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// "Play Sound Settings": how each of the five cases sounds, a custom WAV file or a
// spoken text. The caller fills the fields, runs it and takes them back after OK.
class CPlaySoundSettings : public QDialog {
public:
    explicit CPlaySoundSettings(QWidget* parent = nullptr);

    QString Text;
    std::int32_t VerifyMetod = 1;
    // Per case (SoundCase order: Up, Down, Open, Close, TCP Down): the WAV file, the spoken text.
    std::array<QString, SoundCaseCount> Paths; // UpPath, DownPath, OpenPath, ClosePath, TcpDownPath
    std::array<QString, SoundCaseCount> Texts; // UpTextString ... TDownTextString
    CSoundChecks Checks;                       // the ten check boxes
    QString ProgramFolder;

    std::function<void(const CSoundThread&)> StartSound;
    std::function<QString(QWidget*, const QString&)> OpenFileName;

    // Dialog initialisation: the groups by method, the invariant, the enables, the fields shown.
    void Opening();
    void ReadControls();
    void ShowFields();

    QCheckBox* CustomBox(SoundCase c) const { return m_Rows[Index(c)].Custom; }
    QCheckBox* SpeechBox(SoundCase c) const { return m_Rows[Index(c)].Speech; }
    QLineEdit* FileEdit(SoundCase c) const { return m_Rows[Index(c)].File; }
    QLineEdit* TextEdit(SoundCase c) const { return m_Rows[Index(c)].TextEdit; }
    QPushButton* BrowseButton(SoundCase c) const { return m_Rows[Index(c)].Browse; }
    QPushButton* FileTestButton(SoundCase c) const { return m_Rows[Index(c)].FileTest; }
    QPushButton* SpeechTestButton(SoundCase c) const { return m_Rows[Index(c)].SpeechTest; }
    QPushButton* FillTextSpeakButton() const { return m_Fill; }
    QPushButton* OkButton() const { return m_Ok; }
    QPushButton* CancelButton() const { return m_Cancel; }

private:
    struct Row {
        QCheckBox* Custom = nullptr;
        QLineEdit* File = nullptr;
        QPushButton* Browse = nullptr;
        QPushButton* FileTest = nullptr;
        QCheckBox* Speech = nullptr;
        QLineEdit* TextEdit = nullptr;
        QPushButton* SpeechTest = nullptr;
    };
    static int Index(SoundCase c) { return static_cast<int>(c); }
    // The parts of the dialog, made in tab order: a case's two lines, its wiring, the buttons.
    void MakeCaseRow(SoundCase c, QGridLayout* grid, int row);
    void ConnectCaseRow(SoundCase c);
    QHBoxLayout* MakeButtonRow();
    // Starts a test sound with the program's folder filled in.
    void TestSound(CSoundThread sound) const;
    void ApplyEnables();
    void OnCustomClicked(SoundCase c);
    void OnSpeechClicked(SoundCase c);

    std::array<Row, SoundCaseCount> m_Rows;
    QPushButton* m_Fill = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Cancel = nullptr;
    // Set while the fields are put into the controls: the check boxes' handlers stay quiet.
    bool m_Showing = false;
};

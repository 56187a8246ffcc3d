// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SkinName.h"

#include "dialogs/BoxPropertiesRules.h"
#include "dialogs/DialogControls.h"
#include "strip/ProgramArt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

CSkinName::CSkinName(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add Skin"));
    setWindowIcon(ArtIcon(ArtPicture::Program));
    auto* label = new QLabel(QStringLiteral("Skin Name:"), this);
    m_Name = new QLineEdit(this);
    m_Name->setAccessibleName(QStringLiteral("Skin Name:"));
    label->setBuddy(m_Name);
    std::tie(m_Ok, m_Cancel) = OkCancelButtons(this);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_Name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_Ok);
    buttons->addWidget(m_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(m_Name, &QLineEdit::textChanged, this, &CSkinName::OnNameChanged);
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        ReadControls();
        accept();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSkinName::Opening() {
    ShowFields();
    m_Ok->setEnabled(false);
}

void CSkinName::ReadControls() {
    SkinName = m_Name->text();
}

void CSkinName::ShowFields() {
    m_Showing = true;
    if (m_Name->text() != SkinName)
        m_Name->setText(SkinName);
    m_Showing = false;
}

void CSkinName::OnNameChanged() {
    if (m_Showing)
        return;
    ReadControls();
    const CSkinNameState state = SkinNameRule(SkinName);
    SkinName = state.SkinName;
    m_Ok->setEnabled(state.OkEnabled);
    ShowFields();
}

/*
 * Builds the widget form of a register row and its red alarm line from texts the caller has
 * already made. RegisterAlarmLine puts a warning symbol beside a wrapped caption label.
 * RegisterRowWidget stacks four parts: a head line of title and status, the facts in secondary
 * colour, the version line with its buttons, and the alarm line when there is alarm text. The
 * buttons' clicks are forwarded as the widget's own signals, so holders connect to historyClicked
 * and reassessClicked.
 */
#include "RegisterRowWidget.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterRowDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

RegisterAlarmLine::RegisterAlarmLine(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    const QColor red = enterpriseSystemRed();
    line->addWidget(new EnterpriseSymbolView("exclamationmark.triangle.fill", 12, red, this));
    // Kept in m_text so textLabel() can hand it out.
    m_text = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_text->setWordWrap(true);
    setTextColor(m_text, red);
    // Stretch 1 gives the text all spare width, while the symbol keeps its size.
    line->addWidget(m_text, 1);
}

RegisterRowWidget::RegisterRowWidget(const Content &content, QWidget *parent)
    : QWidget(parent)
{
    auto *lines = new QVBoxLayout(this);
    lines->setSpacing(6);
    lines->setContentsMargins(0, 6, 0, 6);

    auto *head = new QHBoxLayout();
    // Stretch 1 lets the title take the spare width, which pushes the status to the right edge.
    head->addWidget(plainLabel(content.title, enterpriseFont(EnterpriseTextStyle::Headline), this), 1);
    head->addWidget(
        plainLabel(content.status, enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), this));
    lines->addLayout(head);

    auto *facts = plainLabel(content.facts, enterpriseFont(EnterpriseTextStyle::Caption), this);
    setTextColor(facts, enterpriseSecondaryText(palette()));
    lines->addWidget(facts);

    auto *versionLine = new QHBoxLayout();
    auto *version = plainLabel(content.versionLine, registerRowFont(RegisterRowFont::SmallCaption), this);
    setTextColor(version, enterpriseSecondaryText(palette()));
    versionLine->addWidget(version);
    // The stretch pushes the buttons to the right end, after the version text.
    versionLine->addStretch(1);
    m_history = new QPushButton(QStringLiteral("历史"), this);
    connect(m_history, &QPushButton::clicked, this, &RegisterRowWidget::historyClicked);
    versionLine->addWidget(m_history);
    // With an empty label m_reassess stays null, so reassessButton() returns null; alarmLine()
    // does the same when alarmText is empty.
    if (!content.reassessLabel.isEmpty()) {
        m_reassess = new QPushButton(content.reassessLabel, this);
        connect(m_reassess, &QPushButton::clicked, this, &RegisterRowWidget::reassessClicked);
        versionLine->addWidget(m_reassess);
    }
    lines->addLayout(versionLine);

    if (!content.alarmText.isEmpty()) {
        m_alarm = new RegisterAlarmLine(content.alarmText, this);
        lines->addWidget(m_alarm);
    }
}

} // namespace calderwick

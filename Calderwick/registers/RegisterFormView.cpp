/*
 * Builds a column of group boxes, one per form section, each holding a row per field, and keeps
 * those inputs and a shared text state in step. User edits go through write, which stores the
 * field's text, runs the form's userChanged hook, and then either reads every input again or only
 * reapplies visibility and enablement. Reading from the state sets m_reading, so inputs whose
 * change signals also fire on programmatic updates do not write back. Link pickers take their
 * options from the LinkSource on every full reload, and through refreshLinks only when a list
 * differs from the one last filled.
 */
#include "RegisterFormView.h"

#include "Calderwick/kit/EnterpriseElidingPicker.h"
#include "Calderwick/kit/EnterpriseLabelColumn.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePickerPopup.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace calderwick {

namespace {

/// A multi-line field between `minimum` and `maximum` lines of text high (no upper bound when
/// `maximum` is 0).
QPlainTextEdit *linesEdit(int minimum, int maximum, QWidget *parent)
{
    // Height is the line count times the font's line spacing plus a frame allowance. With minimum
    // 3, a 16-pixel spacing and a 1-pixel frame, the field is at least 3 × 16 + 2 + 8 = 58 pixels
    // high.
    auto *edit = new QPlainTextEdit(parent);
    const int line = QFontMetrics(edit->font()).lineSpacing();
    const int frame = 2 * edit->frameWidth() + 8;
    edit->setMinimumHeight(minimum * line + frame);
    if (maximum > 0)
        edit->setMaximumHeight(maximum * line + frame);
    return edit;
}

int clampedInt(std::int64_t value)
{
    // Narrows a 64-bit bound to the spin box's int range, so 5000000000 becomes 2147483647 instead
    // of wrapping.
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

RegisterFormView::RegisterFormView(const RegisterForm &form, RegisterEditorMode mode, std::string kind,
                                   RegisterFormState &state, LinkSource links, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_mode(mode)
    , m_kind(std::move(kind))
    , m_state(state)
    , m_links(std::move(links))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    std::vector<QFormLayout *> sections;
    for (const RegisterFormSection &section : m_form.sections) {
        auto *group = new QGroupBox(utf8Text(section.header), this);
        auto *rows = new QFormLayout(group);
        sections.push_back(rows);
        rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const RegisterField &field : section.fields) {
            // The input is made with the view as parent and then moved into the group box that
            // shows it; the label stays null for text-only rows.
            Row row{&field, nullptr, makeInput(field)};
            row.input->setParent(group);
            // A check box carries its own label.
            const bool textOnly = field.type == RegisterFieldType::Notice ||
                                  field.type == RegisterFieldType::Caption ||
                                  field.type == RegisterFieldType::Toggle;
            if (textOnly) {
                rows->addRow(row.input);
            } else {
                auto *label =
                    plainLabel(utf8Text(field.label), enterpriseFont(EnterpriseTextStyle::Body), group);
                row.label = label;
                rows->addRow(label, row.input);
                // Each input is named by its own label; unnamed, every input of a group would be
                // read out under the group's title.
                row.input->setAccessibleName(utf8Text(field.label));
            }
            m_rows.push_back(row);
        }
        column->addWidget(group);
    }
    // The sections' fields start on one line, as in one form.
    shareLabelColumn(sections);
    // Fills every input from the state and applies visibility before the view is shown.
    reloadFromState();
}

QWidget *RegisterFormView::makeInput(const RegisterField &field)
{
    const std::string key = field.key;
    switch (field.type) {
    case RegisterFieldType::Line: {
        auto *edit = new QLineEdit(this);
        edit->setPlaceholderText(utf8Text(field.label));
        // In Reassess mode, a field locked for reassessment can be read but not edited; in other
        // modes it stays editable.
        edit->setReadOnly(field.lockedWhenReassessing && m_mode == RegisterEditorMode::Reassess);
        // textEdited fires only when the user types, not on setText during a reload, so this
        // handler needs no m_reading check.
        connect(edit, &QLineEdit::textEdited, this,
                [this, key](const QString &text) { write(key, text.toStdString()); });
        if (field.monospaced)
            edit->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Body));
        return edit;
    }
    case RegisterFieldType::Lines: {
        auto *edit = linesEdit(field.minimumLines, field.maximumLines, this);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, key, edit] {
            // textChanged also fires when reloadFromState calls setPlainText; the guard keeps that
            // from writing the same text back.
            if (!m_reading)
                write(key, edit->toPlainText().toStdString());
        });
        return edit;
    }
    case RegisterFieldType::CodePicker:
    case RegisterFieldType::LinkPicker:
        return makePicker(field);
    case RegisterFieldType::Stepper: {
        auto *stepper = new QSpinBox(this);
        stepper->setRange(clampedInt(field.minimum), clampedInt(field.maximum));
        stepper->setPrefix(utf8Text(field.prefix));
        stepper->setSuffix(utf8Text(field.suffix));
        // valueChanged fires on setValue too, hence the same guard; the state holds the number as
        // decimal text, such as "42".
        connect(stepper, &QSpinBox::valueChanged, this, [this, key](int value) {
            if (!m_reading)
                write(key, std::to_string(value));
        });
        return stepper;
    }
    case RegisterFieldType::DateTime: {
        auto *picker = new QDateTimeEdit(this);
        picker->setCalendarPopup(true);
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, key](const QDateTime &value) {
            if (!m_reading)
                write(key, value.toUTC().toString(Qt::ISODate).toStdString());
        });
        return picker;
    }
    case RegisterFieldType::Toggle: {
        auto *box = new QCheckBox(utf8Text(field.label), this);
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            if (!m_reading)
                write(key, on ? "true" : "false");
        });
        return box;
    }
    case RegisterFieldType::Notice:
        return registerNoticeLabel(utf8Text(field.label), this);
    case RegisterFieldType::Caption: {
        auto *label = plainLabel(utf8Text(field.label), enterpriseFont(EnterpriseTextStyle::Caption), this);
        label->setWordWrap(true);
        setTextColor(label, enterpriseSecondaryText(label->palette()));
        return label;
    }
    }
    // Reached only for a type value outside the listed cases; an empty widget keeps the row
    // present.
    return new QWidget(this);
}

QComboBox *RegisterFormView::makePicker(const RegisterField &field)
{
    QComboBox *picker = nullptr;
    if (field.type == RegisterFieldType::CodePicker) {
        picker = new QComboBox(this);
        keepPopupOnScreen(picker);
    } else {
        // A link's options name records (a long reference among them): its picker never widens
        // the form to its longest option, and keeps its list on screen itself.
        picker = new EnterpriseElidingPicker(this);
    }
    picker->setAccessibleName(utf8Text(field.label));
    const std::string key = field.key;
    // Only a choice of the user writes the state: rebuilding the rows never changes it.
    connect(picker, &QComboBox::activated, this,
            [this, key, picker](int index) { write(key, picker->itemData(index).toString().toStdString()); });
    return picker;
}

void RegisterFormView::fillPicker(const Row &row)
{
    const RegisterField &field = *row.field;
    // Called only for CodePicker and LinkPicker rows, whose input makePicker made as a QComboBox.
    auto *picker = static_cast<QComboBox *>(row.input);
    picker->clear();
    // The empty option carries empty text as its data, so it is selected when the field's text is
    // empty.
    if (field.emptyOption)
        picker->addItem(utf8Text(*field.emptyOption), QString());
    if (field.type == RegisterFieldType::CodePicker) {
        for (const std::string &code : field.codes) {
            picker->addItem(utf8Text(labelOf(field.codeLabels, code)), utf8Text(code));
        }
    } else {
        for (const RegisterLink &link : row.links)
            picker->addItem(utf8Text(link.label), utf8Text(link.id));
    }
    // Selects by stored value, not by label. When no option carries the value, findData gives -1,
    // so the picker shows no row while the state keeps the value.
    picker->setCurrentIndex(picker->findData(utf8Text(m_state.text(field.key))));
}

void RegisterFormView::readInput(Row &row)
{
    const RegisterField &field = *row.field;
    const QString value = utf8Text(m_state.text(field.key));
    switch (field.type) {
    case RegisterFieldType::Line:
        static_cast<QLineEdit *>(row.input)->setText(value);
        break;
    case RegisterFieldType::Lines:
        static_cast<QPlainTextEdit *>(row.input)->setPlainText(value);
        break;
    case RegisterFieldType::CodePicker:
        fillPicker(row);
        break;
    case RegisterFieldType::LinkPicker:
        // Each full reload fetches the link list again and stores it, so refreshLinks compares
        // against what was last shown.
        row.links = m_links(field.linkSource);
        fillPicker(row);
        break;
    case RegisterFieldType::Stepper:
        // Empty or non-numeric text gives 0, which the spin box then keeps within its range.
        static_cast<QSpinBox *>(row.input)->setValue(value.toInt());
        break;
    case RegisterFieldType::DateTime: {
        const QDateTime parsed = QDateTime::fromString(value, Qt::ISODate);
        // Text that does not parse leaves the picker at its current moment.
        if (parsed.isValid())
            static_cast<QDateTimeEdit *>(row.input)->setDateTime(parsed.toLocalTime());
        break;
    }
    case RegisterFieldType::Toggle:
        static_cast<QCheckBox *>(row.input)->setChecked(value == QStringLiteral("true"));
        break;
    case RegisterFieldType::Notice:
    case RegisterFieldType::Caption:
        break;
    }
}

void RegisterFormView::reloadFromState()
{
    // Set around the reads so guarded handlers ignore the change signals those reads cause;
    // visibility is applied afterwards, once for the whole form.
    m_reading = true;
    for (Row &row : m_rows)
        readInput(row);
    m_reading = false;
    applyVisibility();
}

void RegisterFormView::refreshLinks()
{
    m_reading = true;
    for (Row &row : m_rows) {
        if (row.field->type != RegisterFieldType::LinkPicker)
            continue;
        std::vector<RegisterLink> links = m_links(row.field->linkSource);
        // An unchanged list leaves its picker alone. A changed one is refilled and reselects by
        // the state's value, so the selection survives while its record is still listed.
        if (links == row.links)
            continue;
        row.links = std::move(links);
        fillPicker(row);
    }
    m_reading = false;
}

QWidget *RegisterFormView::input(const std::string &key) const
{
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &row) { return row.field->key == key; });
    return found == m_rows.end() ? nullptr : found->input;
}

bool RegisterFormView::isFieldShown(const std::string &key) const
{
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &row) { return row.field->key == key; });
    // A key with no row counts as not shown; isHidden reports the input's own hidden flag, which
    // applyVisibility sets.
    return found != m_rows.end() && !found->input->isHidden();
}

void RegisterFormView::applyVisibility()
{
    for (const Row &row : m_rows) {
        // The free function decides from mode, kind and state; the label and input are hidden
        // together.
        const bool shown = calderwick::isFieldShown(*row.field, m_mode, m_kind, m_state);
        row.input->setHidden(!shown);
        const auto &enabledWhen = row.field->enabledWhen;
        // A field is enabled only when every enabledWhen condition holds on the state; a field
        // with no conditions is always enabled.
        row.input->setEnabled(std::all_of(enabledWhen.begin(), enabledWhen.end(),
                                          [&](const auto &condition) { return condition.holds(m_state); }));
        if (row.label != nullptr)
            row.label->setHidden(!shown);
    }
}

void RegisterFormView::write(const std::string &key, std::string value)
{
    m_state.set(key, std::move(value));
    if (m_form.userChanged) {
        // A copy of the state taken before the hook runs lets the view tell whether the hook
        // changed any value.
        const RegisterFormState before = m_state;
        m_form.userChanged(key, m_state);
        // Inputs are read again only when the hook wrote something, so the one being typed
        // in keeps its cursor.
        if (!(m_state == before)) {
            // reloadFromState also applies visibility, so this branch returns without doing it
            // again.
            reloadFromState();
            emit edited();
            return;
        }
    }
    // Only visibility and enablement are updated, so the input being typed in is not reset.
    applyVisibility();
    emit edited();
}

void RegisterFormView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A date-time picker offers no moment before the one the form is shown at.
    const QDateTime now = QDateTime::currentDateTime();
    for (const Row &row : m_rows) {
        if (row.field->type == RegisterFieldType::DateTime && !row.field->anyMoment)
            static_cast<QDateTimeEdit *>(row.input)->setMinimumDateTime(now);
    }
}

} // namespace calderwick

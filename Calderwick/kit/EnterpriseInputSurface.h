#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <string>

class QLineEdit;

namespace calderwick {

class EnterpriseSymbolView;

/// The decoration of one text or password field: a symbol before the borderless field on a
/// translucent rounded surface, edged in seafoam while the caller marks it focused. The caller
/// decides what counts as focused (a field may never show as focused). Changes of focus ease
/// over 0.16 s, also with reduced motion.
class EnterpriseInputSurface final : public QWidget
{
    Q_OBJECT

public:
    /// Takes the field as its child.
    EnterpriseInputSurface(std::string symbol, QLineEdit *field, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] bool isFocused() const { return m_focused; }
    void setFocused(bool focused);

    struct Border
    {
        QColor color;
        qreal width;
        bool operator==(const Border &) const = default;
    };
    /// The edge drawn for a focus and contrast state.
    static Border border(bool isFocused, bool increasedContrast);
    /// The symbol's colour for a focus state, in the given palette.
    static QColor symbolColor(bool isFocused, const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field;
    EnterpriseSymbolView *m_symbol;
    bool m_focused = false;
    qreal m_focusAmount = 0.0;
    QVariantAnimation m_focus;
};

} // namespace calderwick

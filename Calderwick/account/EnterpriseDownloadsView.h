#pragma once

#include <QWidget>

namespace calderwick {

class EnterpriseContentUnavailableView;

/// The screen of the client downloads: a fixed notice that the service offers no list of
/// client releases. It reads nothing and sends nothing, and shows no version or address.
class EnterpriseDownloadsView final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseDownloadsView(QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseContentUnavailableView *notice() const { return m_notice; }

private:
    EnterpriseContentUnavailableView *m_notice;
};

} // namespace calderwick

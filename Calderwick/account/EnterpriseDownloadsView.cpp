/*
 * Builds the downloads screen as one fixed notice inside a vertical layout. It makes no request
 * and keeps no state besides the notice, which the header hands out through notice().
 */
#include "EnterpriseDownloadsView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseSection.h"

#include <QVBoxLayout>

namespace calderwick {

EnterpriseDownloadsView::EnterpriseDownloadsView(QWidget *parent)
    : QWidget(parent)
    , m_notice(new EnterpriseContentUnavailableView(
          "arrow.down.circle", QStringLiteral("客户端发布状态"),
          QStringLiteral(
              "当前企业 Web 端没有可读取的服务端下载清单接口。客户端不伪造版本、下载地址或更新数据；"
              "本次 Linux 构建以本地构建校验清单为准。"),
          this))
{
    // The name joins the shared screen prefix with the section, the same way the profile screen
    // names itself.
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::Downloads));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
}

} // namespace calderwick

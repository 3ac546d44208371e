#include "reports/ui/BillingOptions.h"

#include <QCheckBox>
#include <QSettings>

namespace kv::reports {

BillingOptions::BillingOptions(QWidget* parent, QSettings* profile, const QString& section)
    : m_profile(profile)
    , m_section(section)
    , m_sales(new QCheckBox(QStringLiteral("明細のある顧客"), parent))
    , m_amount(new QCheckBox(QStringLiteral("請求額のある顧客"), parent))
{
    m_sales->setChecked(profile && profile->value(section + QStringLiteral("/Meisai"), 0).toInt() != 0);
    m_amount->setChecked(!profile || profile->value(section + QStringLiteral("/Seikyu"), 1).toInt() != 0);
}

BillingInclusion BillingOptions::inclusion() const
{
    return {m_sales->isChecked(), m_amount->isChecked()};
}

void BillingOptions::setVisible(bool visible)
{
    m_sales->setVisible(visible);
    m_amount->setVisible(visible);
}

void BillingOptions::remember() const
{
    if (!m_profile)
        return;
    m_profile->setValue(m_section + QStringLiteral("/Meisai"), m_sales->isChecked() ? 1 : 0);
    m_profile->setValue(m_section + QStringLiteral("/Seikyu"), m_amount->isChecked() ? 1 : 0);
}

} // namespace kv::reports

#include "reports/ui/LedgerReportDialog.h"

#include "reports/ui/LedgerPeriodGroup.h"
#include "reports/ui/ReportRangeGroups.h"

#include <QVBoxLayout>

namespace kv::reports {

LedgerReportDialog::LedgerReportDialog(Setup setup, int kind, const QString& title)
    : ListReportDialog(std::move(setup), kind, title)
    , m_customers(new CustomerRangeGroup(this))
    , m_period(new LedgerPeriodGroup(this))
{
    fieldsLayout()->addWidget(m_customers);
    fieldsLayout()->addWidget(m_period);
}

bool LedgerReportDialog::checkFields()
{
    const auto selection = m_customers->checkedSelection();
    if (!selection)
        return false;
    const auto period = m_period->checked();
    if (!period || !pageRange()->check())
        return false;
    m_selection = *selection;
    m_selection.closingDay = period->closingDay;
    m_checkedPeriod = period->period;
    return true;
}

} // namespace kv::reports

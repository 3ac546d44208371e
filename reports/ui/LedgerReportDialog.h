#pragma once

#include "reports/core/ClosingPeriod.h"
#include "reports/core/CustomerSelection.h"
#include "reports/ui/ListReportDialog.h"

namespace kv::reports {

class CustomerRangeGroup;
class LedgerPeriodGroup;

// A list of the ledger of a customer range: the range, then the closing
// date or the period with the closing day that picks the customers, then
// the pages, checked in that order.
class LedgerReportDialog : public ListReportDialog {
    Q_OBJECT
public:
    LedgerReportDialog(Setup setup, int kind, const QString& title);

    CustomerRangeGroup* customers() const { return m_customers; }
    LedgerPeriodGroup* period() const { return m_period; }

protected:
    bool checkFields() override;
    // What the last checks passed: the customers with their closing day,
    // and the days.
    const CustomerSelection& selection() const { return m_selection; }
    const ReportPeriod& checkedPeriod() const { return m_checkedPeriod; }

private:
    CustomerRangeGroup* m_customers;
    LedgerPeriodGroup* m_period;
    CustomerSelection m_selection;
    ReportPeriod m_checkedPeriod;
};

} // namespace kv::reports

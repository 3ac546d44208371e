#include "reports/ui/CDPrintSeikyu.h"

#include "common/MessageGateway.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "reports/core/LedgerTables.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace kv::reports {

CDPrintSeikyu::CDPrintSeikyu(Setup setup, QSettings* profile)
    : LedgerReportDialog(std::move(setup), kKind, QStringLiteral("請求一覧"))
    , m_options(this, profile, QStringLiteral("PrintSeikyu"))
{
    fieldsLayout()->addWidget(m_options.sales());
    fieldsLayout()->addWidget(m_options.amount());
}

bool CDPrintSeikyu::checkFields()
{
    if (!LedgerReportDialog::checkFields())
        return false;
    m_options.remember();
    return true;
}

std::unique_ptr<ListReport> CDPrintSeikyu::makeList()
{
    BillingRequest asked;
    asked.customers = selection();
    asked.period = checkedPeriod();
    asked.inclusion = m_options.inclusion();
    const BillingOutcome billed = BillingStatements::run(document()->store(), asked);
    if (!billed.ok) {
        showMessage(billed.message);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->table = LedgerTables::billing(billed, selection(), checkedPeriod());
    // A page holds 19 rows with the totals' row counted on the last.
    list->rowsPerPage = BillingOutcome::kRowsPerPage;
    list->totalsTakeARow = true;
    return list;
}

} // namespace kv::reports

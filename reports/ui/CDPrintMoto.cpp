#include "reports/ui/CDPrintMoto.h"

#include "common/MessageGateway.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "reports/core/LedgerTables.h"

namespace kv::reports {

CDPrintMoto::CDPrintMoto(Setup setup)
    : LedgerReportDialog(std::move(setup), kKind, QStringLiteral("元帳"))
{
}

std::unique_ptr<ListReport> CDPrintMoto::makeList()
{
    LedgerList listed = LedgerList::build(document()->store(), selection(), checkedPeriod());
    if (!listed.ok) {
        showMessage(listed.message);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->table = LedgerTables::ledger(std::move(listed), selection(), checkedPeriod());
    list->rowsPerPage = LedgerList::kLinesPerPage;
    return list;
}

} // namespace kv::reports

#pragma once

#include "reports/core/BillingStatements.h"
#include "reports/core/LedgerList.h"
#include "reports/core/ReceivablesList.h"
#include "reports/core/ReportTable.h"

#include <memory>

namespace kv::reports {

// The ledger reports as tables, the same for their printout and their CSV
// file, with the selection in the heading and the totals under the rows.
namespace LedgerTables {

std::unique_ptr<ReportTable> billing(const BillingOutcome& billed, const CustomerSelection& selection,
                                     const ReportPeriod& period);
// 元帳: a customer's block starts with the balance carried into the period,
// then each row with its date, slip, category, description, sales,
// receipts and the balance after it; the totals sum the period's sales and
// receipts and the balances the customers end with. Every line carries its
// customer, so that a block going on over a page, or a line of the CSV
// file, still reads whose it is.
std::unique_ptr<ReportTable> ledger(LedgerList list, const CustomerSelection& selection, const ReportPeriod& period);
std::unique_ptr<ReportTable> receivables(const ReceivablesList& owed, CustomerSelection::Order order,
                                         const QDate& lastDay);

// The selection in words for a heading line.
QString customerHeading(const CustomerSelection& selection);
QString periodHeading(const ReportPeriod& period);

} // namespace LedgerTables

} // namespace kv::reports

#pragma once

#include "data/tables/TableRows.h"
#include "reports/core/BillingStatements.h"
#include "slips/core/InvoiceAmounts.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kv::data {
class DataStore;
}

namespace kv::reports {

// One line of a billing statement: a sale of the period (a delivery note,
// or a sale typed into the ledger) or a payment, in ledger order.
struct StatementLine {
    QDate date;
    // The delivery note's number; 0 for a row typed into the ledger.
    int slipNumber = 0;
    // The job category's name, with a typed row's description after it.
    QString text;
    // What the row sold apart from its consumption tax, and that tax.
    qint64 amount = 0;
    qint64 tax = 0;
    // Nyu + NyuCho.
    qint64 received = 0;
    // The sale by rate: a delivery note's own figures, a typed row's from
    // its ledger columns.
    slips::InvoiceAmounts byRate;
};

// A customer's monthly billing statement (請求書): the billing list's
// figures for the period and the lines they come from. Its per-rate totals
// are the sums of its lines, so that the statement and the delivery notes
// it names agree to the yen.
struct BillingStatement {
    ListedCustomer customer;
    // The billing customer as addressed: 〒, address and name.
    data::KokRow recipient;
    ReportPeriod period;
    BillingFigures figures;
    std::vector<StatementLine> lines;
    slips::InvoiceAmounts totals;
    // A statement of this customer and closing date was issued before
    // from other figures.
    bool corrected = false;

    // 繰越額: what was billed before less what came in.
    qint64 carried() const { return figures.carryOver - figures.receipts; }
    // 今回お買上額: the period's sales without their tax.
    qint64 purchases() const { return figures.periodAmount - totals.tax; }
    // What the statement shows, so that a reissue with other figures is
    // told from one printed again.
    QString fingerprint() const;
};

struct StatementsOutcome {
    bool ok = false;
    // The billing's message, or the engine's.
    QString message;
    std::vector<BillingStatement> statements;
};

// The statements of the customers a billing request takes, one each, with
// the rows of their period read from the ledger and the delivery notes
// from the slips. Reads the store and shows nothing.
namespace BillingStatementSource {

StatementsOutcome make(data::DataStore& store, BillingRequest request);

// The line of one ledger row of the period. slip: the delivery note the
// row is linked to, when it still exists; it gives the rates only when it
// adds up to what the row sold.
StatementLine lineOf(const data::ToriJnlRow& row, const data::SyaheadRow* slip, const QString& category);

} // namespace BillingStatementSource

} // namespace kv::reports

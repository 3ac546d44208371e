#include "reports/core/BillingStatements.h"

#include "data/engine/ColumnReader.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "reports/core/ReportPages.h"

namespace kv::reports {

BillingFigures BillingOutcome::totals() const
{
    BillingFigures sum;
    for (const CustomerBilling& billing : customers) {
        sum.carryOver += billing.figures.carryOver;
        sum.receipts += billing.figures.receipts;
        sum.periodAmount += billing.figures.periodAmount;
        sum.billingAmount += billing.figures.billingAmount;
        sum.periodSales += billing.figures.periodSales;
    }
    return sum;
}

int BillingOutcome::pageCount() const
{
    return customers.empty() ? 0 : ReportPages::ofUnits(int(customers.size()) + 1, kRowsPerPage);
}

namespace {

// The billing with each customer's rows, walked by customer and date: for
// a statement, which lists the rows.
BillingOutcome withRows(data::DataStore& store, const BillingRequest& request)
{
    // Figures by the customer's place in the selection, filled as the
    // ledger walk reaches each customer.
    std::vector<std::optional<CustomerBilling>> billed;
    const double first = request.period.firstDayNumber();
    auto visit = [&](size_t index, qint64 carried,
                     const std::vector<data::ToriJnlRow>& rows) -> std::optional<QString> {
        const auto figures = BillingRule::compute(carried, rows, request.period);
        if (!figures)
            return BillingRule::overflowMessage();
        if (!request.inclusion.includes(*figures))
            return std::nullopt;
        if (billed.size() <= index)
            billed.resize(index + 1);
        CustomerBilling billing{{}, *figures, {}};
        for (const data::ToriJnlRow& row : rows) {
            if (row.m_Date >= first)
                billing.transactions.push_back(row);
        }
        billed[index] = std::move(billing);
        return std::nullopt;
    };
    CustomerLedgers::Outcome walked =
        CustomerLedgers::walk(store, request.customers, request.period.last, visit);

    BillingOutcome outcome;
    outcome.ok = walked.ok;
    outcome.message = walked.message;
    if (!walked.ok)
        return outcome;
    for (size_t i = 0; i < billed.size(); ++i) {
        if (!billed[i])
            continue;
        billed[i]->customer = std::move(walked.customers[i]);
        outcome.customers.push_back(std::move(*billed[i]));
    }
    return outcome;
}

// The figures of one customer from its rows by date, for a customer whose
// sums leave its bounds undecided.
std::optional<BillingFigures> fromRows(data::Connection& connection, int code, qint64 carried,
                                       const ReportPeriod& period, QString* error)
{
    CDaoToriJnlSet ledger(connection);
    if (!ledger.OpenWhere(QStringLiteral("(KokCode = %1) AND (%2)").arg(code).arg(period.ledgerFilter()),
                          QStringLiteral("Date"))) {
        *error = ledger.lastError().description;
        return std::nullopt;
    }
    std::vector<data::ToriJnlRow> rows;
    for (; !ledger.IsEOF(); ledger.MoveNext())
        rows.push_back(ledger.row());
    const auto figures = BillingRule::compute(carried, rows, period);
    if (!figures)
        *error = BillingRule::overflowMessage();
    return figures;
}

// The billing from the rule's sums: the ledger read once in storage order,
// only the columns the rule takes, into each customer's sums. A list of
// every customer then costs one pass over the table rather than a sorted
// walk of every row whole.
BillingOutcome fromLedgerSums(data::DataStore& store, const BillingRequest& request)
{
    BillingOutcome outcome;
    data::Connection& connection = store.mainConnection();
    data::ReadSnapshot snapshot(connection);
    CustomerLedgers::Selected selected = CustomerLedgers::select(connection, request.customers);
    if (!selected.ok) {
        outcome.message = selected.message;
        return outcome;
    }

    std::vector<BillingSums> sums(selected.customers.size());
    {
        data::ColumnReader ledger(connection, CDaoToriJnlSet::tableDef());
        // The filter admits nearly every row: reading the table whole beats
        // looking each row up from an index.
        if (!ledger.open({"KokCode", "Date", "ToriKbn", "GTot", "Nyu", "NyuCho"},
                         CustomerLedgers::ledgerFilter(request.customers, request.period.last), {},
                         data::ColumnReader::Path::WholeTable)) {
            outcome.message = ledger.lastError().description;
            return outcome;
        }
        const double first = request.period.firstDayNumber();
        const double last = request.period.lastDayNumber();
        data::ToriJnlRow row;
        while (ledger.next()) {
            const auto found = selected.indexOf.constFind(ledger.integer(0));
            if (found == selected.indexOf.cend())
                continue;
            row.m_Date = ledger.date(1);
            row.m_ToriKbn = ledger.integer(2);
            row.m_GTot = ledger.integer(3);
            row.m_Nyu = ledger.integer(4);
            row.m_NyuCho = ledger.integer(5);
            sums[*found].add(row, first, last);
        }
        if (ledger.lastError().isError()) {
            outcome.message = ledger.lastError().description;
            return outcome;
        }
    }

    std::vector<CustomerBilling> billed;
    for (size_t i = 0; i < selected.customers.size(); ++i) {
        const SummedBilling summed = BillingRule::fromSums(selected.carried[i], sums[i]);
        std::optional<BillingFigures> figures;
        if (summed.verdict == SummedBilling::Verdict::Figures)
            figures = summed.figures;
        else if (summed.verdict == SummedBilling::Verdict::NeedsRows)
            figures = fromRows(connection, selected.customers[i].code, selected.carried[i], request.period,
                               &outcome.message);
        else
            outcome.message = BillingRule::overflowMessage();
        if (!figures)
            return outcome;
        if (request.inclusion.includes(*figures))
            billed.push_back({std::move(selected.customers[i]), *figures, {}});
    }
    outcome.ok = true;
    outcome.customers = std::move(billed);
    return outcome;
}

} // namespace

namespace BillingStatements {

BillingOutcome run(data::DataStore& store, const BillingRequest& request)
{
    return request.keepTransactions ? withRows(store, request) : fromLedgerSums(store, request);
}

} // namespace BillingStatements

} // namespace kv::reports

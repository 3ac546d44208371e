#include "reports/core/SalesAnalysis.h"

#include "data/engine/DayNumber.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "reports/core/FilterText.h"

#include <algorithm>

namespace kv::reports {

namespace {

const QString kDayFormat = QStringLiteral("yyyy/MM/dd");

QString periodBounds(const ReportPeriod& period)
{
    return QStringLiteral("Date Between #%1 00:00:00# And #%2 23:59:59#")
        .arg(period.first.toString(kDayFormat), period.last.toString(kDayFormat));
}

// What one ledger row adds: its sales as the graph counts them, or for an
// entry of receipts the money received. Each column is 32-bit; their sums
// are taken in 64 bits.
SalesMeasures measuresOf(const data::ToriJnlRow& row, bool receipts)
{
    SalesMeasures m;
    m.count = 1;
    if (receipts) {
        m.total = qint64(row.m_Nyu) + qint64(row.m_NyuCho);
        return m;
    }
    m.parts = row.m_Buhin;
    m.labour = row.m_Koutin;
    m.other = row.m_Sonota;
    m.sales = m.parts + m.labour + m.other;
    m.expenses = qint64(row.m_HikaSyohi) + qint64(row.m_KaSyohi);
    m.tax = qint64(row.m_Zei) + qint64(row.m_SyoZei);
    m.total = row.m_Tot;
    return m;
}

// The names of the customers the rows list, read in one pass over the
// span of their codes.
bool readNames(data::Connection& connection, SalesAnalysisDetail& detail)
{
    if (detail.rows.empty())
        return true;
    const auto [low, high] = std::minmax_element(
        detail.rows.begin(), detail.rows.end(),
        [](const SalesAnalysisDetail::Row& a, const SalesAnalysisDetail::Row& b) { return a.customer < b.customer; });
    CDaoKokSet customers(connection);
    if (!customers.OpenWhere(
            QStringLiteral("KokCode >= %1 AND KokCode <= %2").arg(low->customer).arg(high->customer),
            QStringLiteral("KokCode"))) {
        detail.message = customers.lastError().description;
        return false;
    }
    for (; !customers.IsEOF(); customers.MoveNext()) {
        // One being entered on some computer has no name yet.
        if (customers.m_UserName1 != FilterText::placeholder())
            detail.names.insert(customers.m_KokCode, ListedCustomer::nameOf(customers));
    }
    return true;
}

} // namespace

std::vector<SalesCategory> SalesAnalysis::entries(const std::vector<SalesCategory>& categories)
{
    std::vector<SalesCategory> listed(categories.begin(),
                                      categories.begin() + std::min<ptrdiff_t>(ptrdiff_t(categories.size()),
                                                                               kListedCategories));
    listed.push_back({0, kPaidWithSaleName, kPaidWithSaleKind});
    listed.push_back({0, kAllPaymentsName, kAllPaymentsKind});
    return listed;
}

bool SalesAnalysis::countsReceipts(const SalesCategory& entry)
{
    return entry.kind == SalesByCategory::kPaymentKind || entry.kind == kPaidWithSaleKind
        || entry.kind == kAllPaymentsKind;
}

SalesAnalysisSummary SalesAnalysisSummary::build(data::DataStore& store,
                                                 const std::vector<SalesCategory>& categories,
                                                 const ReportPeriod& period)
{
    SalesAnalysisSummary summary;
    summary.slotted = SalesByCategory::slotCategories(categories);
    const auto figures = SalesByCategory::byCategory(store.mainConnection(), summary.slotted, period.first,
                                                     period.last, SalesByCategory::Sources::Ledger,
                                                     &summary.message);
    if (!figures)
        return summary;
    summary.figures = *figures;
    if (!figures->ok()) {
        summary.message = figures->message();
        return summary;
    }
    summary.ok = true;
    return summary;
}

QString SalesAnalysisDetail::filter(const SalesCategory& entry, const ReportPeriod& period)
{
    switch (entry.kind) {
    case SalesAnalysis::kPaidWithSaleKind:
        return QStringLiteral("ToriKbn = 0 And ") + periodBounds(period);
    case SalesAnalysis::kAllPaymentsKind:
        return QStringLiteral("ToriKbn <> 1 And ") + periodBounds(period);
    default:
        return QStringLiteral("NyuukoKbnCode = %1 And ").arg(entry.code) + periodBounds(period);
    }
}

SalesAnalysisDetail SalesAnalysisDetail::build(data::DataStore& store, const SalesCategory& entry,
                                               const ReportPeriod& period)
{
    SalesAnalysisDetail detail;
    detail.entry = entry;
    detail.receipts = SalesAnalysis::countsReceipts(entry);
    data::Connection& connection = store.mainConnection();
    data::ReadSnapshot snapshot(connection);

    CDaoToriJnlSet ledger(connection);
    // Rows of one moment keep the order they were written in, alike on
    // paper and in the CSV file.
    if (!ledger.OpenWhere(filter(entry, period), QStringLiteral("Date, ID"))) {
        detail.message = ledger.lastError().description;
        return detail;
    }
    for (; !ledger.IsEOF(); ledger.MoveNext()) {
        Row row;
        row.date = data::fromDayNumber(ledger.m_Date).date();
        row.slip = ledger.m_DenNo;
        row.customer = ledger.m_KokCode;
        row.note = ledger.m_Tekiyo;
        row.amounts = measuresOf(ledger, detail.receipts);
        row.received = ledger.m_Nyu;
        row.adjustment = ledger.m_NyuCho;
        if (!detail.figures.add(0, row.amounts)) {
            detail.message = detail.figures.message();
            return detail;
        }
        detail.rows.push_back(std::move(row));
    }
    ledger.Close();
    if (!detail.figures.finish()) {
        detail.message = detail.figures.message();
        return detail;
    }
    if (!readNames(connection, detail))
        return detail;
    detail.ok = true;
    return detail;
}

} // namespace kv::reports

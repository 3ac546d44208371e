#include "reports/core/SalesAnalysis.h"

#include "data/engine/DayNumber.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/StatementScope.h"
#include "data/tables/DataStore.h"
#include "reports/core/FilterText.h"
#include "reports/core/QualifiedTable.h"

#include <sqlite3.h>

#include <algorithm>

namespace kv::reports {

namespace {

// The rows of an entry by date, each with its customer's name, in one
// statement: the list reads a year of every receipt, and only the columns
// it shows.
QByteArray detailSql(const QByteArray& ledger, const QByteArray& customers, int kind)
{
    const QByteArray which = kind == SalesAnalysis::kPaidWithSaleKind ? "t.ToriKbn = 0"
        : kind == SalesAnalysis::kAllPaymentsKind                      ? "t.ToriKbn <> 1"
                                                                       : "t.NyuukoKbnCode = ?1";
    // The first record of a code names it, as a look-up finds it; one
    // being entered on some computer has no name yet.
    return "SELECT t.Date, t.DenNo, t.KokCode, t.Tekiyo, t.Buhin, t.Koutin, t.Sonota, t.HikaSyohi, t.KaSyohi, "
           "t.Zei, t.SyoZei, t.Tot, t.Nyu, t.NyuCho, "
           "(SELECT CASE WHEN coalesce(k.UserName2, '') = '' THEN k.UserName1 "
           "ELSE k.UserName1 || ' ' || k.UserName2 END FROM " + customers
        + " AS k WHERE k.KokCode = t.KokCode AND k.UserName1 <> ?4 ORDER BY k.rowid LIMIT 1) "
          "FROM " + ledger + " AS t WHERE " + which + " AND t.Date BETWEEN ?2 AND ?3 ORDER BY t.Date, t.ID";
}

// What one ledger row adds: its sales as the graph counts them, or for an
// entry of receipts the money received. Each column is 32-bit; their sums
// are taken in 64 bits.
SalesMeasures measuresOf(sqlite3_stmt* row, bool receipts)
{
    const auto column = [row](int index) { return sqlite3_column_int64(row, index); };
    SalesMeasures m;
    m.count = 1;
    if (receipts) {
        m.total = column(12) + column(13);
        return m;
    }
    m.parts = column(4);
    m.labour = column(5);
    m.other = column(6);
    m.sales = m.parts + m.labour + m.other;
    m.expenses = column(7) + column(8);
    m.tax = column(9) + column(10);
    m.total = column(11);
    return m;
}

QString textOf(sqlite3_stmt* row, int index)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, index));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(row, index)) : QString();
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

SalesAnalysisDetail SalesAnalysisDetail::build(data::DataStore& store, const SalesCategory& entry,
                                               const ReportPeriod& period)
{
    SalesAnalysisDetail detail;
    detail.entry = entry;
    detail.receipts = SalesAnalysis::countsReceipts(entry);
    data::Connection& connection = store.mainConnection();
    data::ReadSnapshot snapshot(connection);

    const QByteArray ledger = qualifiedTable(connection, "013.mdb", "ToriJnl");
    const QByteArray customers = qualifiedTable(connection, "010.mdb", "Kok");
    if (ledger.isEmpty() || customers.isEmpty()) {
        detail.message = QStringLiteral("%1 が開かれていません！")
                             .arg(ledger.isEmpty() ? QStringLiteral("013.mdb") : QStringLiteral("010.mdb"));
        return detail;
    }
    sqlite3_stmt* rows = connection.prepareCached(detailSql(ledger, customers, entry.kind));
    if (!rows) {
        detail.message = connection.lastError().description;
        return detail;
    }
    data::StatementScope scope(rows);
    // The payment entries' statements leave the code unused.
    sqlite3_bind_int(rows, 1, entry.code);
    sqlite3_bind_double(rows, 2, period.firstDayNumber());
    sqlite3_bind_double(rows, 3, period.lastDayNumber());
    const QByteArray placeholder = FilterText::placeholder().toUtf8();
    sqlite3_bind_text(rows, 4, placeholder.constData(), int(placeholder.size()), SQLITE_TRANSIENT);

    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        Row row;
        row.date = data::dateOfDayNumber(sqlite3_column_double(rows, 0));
        row.slip = sqlite3_column_int(rows, 1);
        row.customer = sqlite3_column_int(rows, 2);
        row.note = textOf(rows, 3);
        row.amounts = measuresOf(rows, detail.receipts);
        row.received = sqlite3_column_int64(rows, 12);
        row.adjustment = sqlite3_column_int64(rows, 13);
        if (!detail.figures.add(0, row.amounts)) {
            detail.message = detail.figures.message();
            return detail;
        }
        if (sqlite3_column_type(rows, 14) != SQLITE_NULL && !detail.names.contains(row.customer))
            detail.names.insert(row.customer, textOf(rows, 14));
        detail.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        detail.message = connection.fail(rc, QStringLiteral("ToriJnl")).description;
        return detail;
    }
    if (!detail.figures.finish()) {
        detail.message = detail.figures.message();
        return detail;
    }
    detail.ok = true;
    return detail;
}

} // namespace kv::reports
